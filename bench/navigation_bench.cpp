/*
 * Times navigation on the shared map scene, once through the engine and once straight on Recast
 * and Detour, so the engine's overhead shows. The mesh benchmarks cover a build from nothing and
 * repeat loads from the memory or disk cache, and afterwards check where the last mesh came from.
 * The agent benchmarks walk thirty agents between the same goal points in the same order, handing
 * out a new goal on arrival so that nobody stands idle. The engine side works on the one global
 * world, so each benchmark resets it before it starts.
 */
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <memory>
#include <random>
#include <vector>

#include <benchmark/benchmark.h>

#include "DetourCrowd.h"
#include "DetourNavMesh.h"
#include "DetourNavMeshBuilder.h"
#include "DetourNavMeshQuery.h"
#include "Recast.h"

#include "bench/map_scene.h"
#include "engine/navigation/nav_mesh_agent.h"
#include "engine/navigation/navigation_world.h"
#include "engine/physics/box_collider.h"
#include "engine/platform/app_folders.h"
#include "engine/scene/game_object.h"
#include "engine/scene/world.h"

namespace {

constexpr int kAgents = 30;
constexpr float kFrame = 1.0f / 60.0f;

// Made on first use and then shared, so both sides read identical boxes.
const bench::MapScene& scene() {
  static const bench::MapScene s = bench::makeMapScene();
  return s;
}

// Regroups the flat floats into the vectors the engine takes. The indices count from the first box
// made here, so v must come in empty.
void mapTriangles(std::vector<glm::vec3>& v, std::vector<int>& t) {
  std::vector<float> flat;
  for (auto& b : scene().boxes) bench::appendBoxTriangles(b, flat, t);
  for (size_t i = 0; i < flat.size(); i += 3) v.emplace_back(flat[i], flat[i + 1], flat[i + 2]);
}

// A cache folder of the bench's own, emptied before each first build.
const std::string& benchDataFolder() {
  // Runs once per process. mkdtemp writes the final name into the pattern itself, which is why the
  // string is not const; if it fails, a fixed folder is used.
  static const std::string folder = [] {
    std::string pattern =
        (std::filesystem::temp_directory_path() / "vantorel-navbench-XXXXXX").string();
    return ::mkdtemp(pattern.data()) ? pattern : std::string("/tmp/vantorel-navbench");
  }();
  return folder;
}

// Benchmarks also call this at their end, to drop the objects they made.
void freshWorld() {
  engine::World::get().resetForTest();
  engine::AppFolders::setDataFolder(benchDataFolder());
}

// The error_code overload reports failure without throwing, and a missing folder counts as nothing
// to remove.
void clearDiskCache() {
  std::error_code ec;
  std::filesystem::remove_all(engine::AppFolders::temporaryCachePath(), ec);
}

// Gives the engine the same boxes as scene objects. They are marked static because the
// scene-loaded pass builds its mesh from static colliders.
void addMapObjects() {
  engine::World& w = engine::World::get();
  int i = 0;
  for (auto& b : scene().boxes) {
    engine::GameObject* o = w.createObject("Box" + std::to_string(i++));
    o->transform().setPosition(b.centre);
    auto* c = o->add<engine::BoxCollider>();
    c->setSize(b.size);
    c->setStatic(true);
  }
}

// A map's first load: neither cache has the mesh, so it is built (and stored in both).
void BM_NavMeshBuildEngine(benchmark::State& state) {
  freshWorld();
  std::vector<glm::vec3> v;
  std::vector<int> t;
  mapTriangles(v, t);
  auto& nav = *engine::World::get().system<engine::NavigationWorld>();
  for (auto _ : state) {
    // Both caches are emptied off the clock: reset drops the mesh in memory, clearDiskCache the
    // stored one. Without either step, later iterations would time a cache load instead of a
    // build.
    state.PauseTiming();
    nav.reset();
    clearDiskCache();
    state.ResumeTiming();
    benchmark::DoNotOptimize(nav.build(v, t, {}));
  }
  // Looks at the last iteration's mesh only.
  if (nav.meshSource() != engine::NavigationWorld::MeshSource::Built)
    state.SkipWithError("the mesh was not built");
  // Three indices make a triangle: 501 boxes of 12 triangles give 6012.
  state.counters["triangles"] = double(t.size() / 3);
  state.counters["polygons"] = nav.polygonCount();
  freshWorld();
}
BENCHMARK(BM_NavMeshBuildEngine)->Unit(benchmark::kMillisecond);

// What a repeat load of the map spends on navigation: the scene-loaded pass over the map's
// static colliders, the key of their geometry, and the mesh taken from memory or from the disk.
void navMeshSceneLoad(benchmark::State& state, bool fromDisk) {
  freshWorld();
  clearDiskCache();
  addMapObjects();
  auto& nav = *engine::World::get().system<engine::NavigationWorld>();
  // This untimed first pass builds the mesh and fills both caches, so the timed passes are repeat
  // loads.
  nav.sceneLoaded();
  for (auto _ : state) {
    // Dropping only the mesh in memory leaves the stored copy, which the next pass then has to
    // read.
    if (fromDisk) {
      state.PauseTiming();
      nav.reset();
      state.ResumeTiming();
    }
    nav.sceneLoaded();
    benchmark::DoNotOptimize(nav.hasMesh());
  }
  auto expected = fromDisk ? engine::NavigationWorld::MeshSource::Disk
                           : engine::NavigationWorld::MeshSource::Memory;
  if (nav.meshSource() != expected) state.SkipWithError("the mesh did not come from the cache");
  state.counters["polygons"] = nav.polygonCount();
  freshWorld();
}

void BM_NavMeshRepeatLoadFromMemory(benchmark::State& state) {
  navMeshSceneLoad(state, false);
}
BENCHMARK(BM_NavMeshRepeatLoadFromMemory)->Unit(benchmark::kMillisecond);

void BM_NavMeshLoadFromDiskCache(benchmark::State& state) {
  navMeshSceneLoad(state, true);
}
BENCHMARK(BM_NavMeshLoadFromDiskCache)->Unit(benchmark::kMillisecond);

// The same build straight on Recast and Detour, with the engine's default settings.
struct BareMesh {
  dtNavMesh* mesh = nullptr;
  // dtFreeNavMesh accepts null, so a BareMesh that was never built is fine to destroy.
  ~BareMesh() { dtFreeNavMesh(mesh); }
};

// Runs the Recast stages in order, each feeding the next: triangles, solid heightfield, compact
// heightfield, regions, contours, polygons and detail mesh. Detour then packs the result into one
// tile. A successful build replaces the mesh already in out; if packing fails, out keeps its old
// one.
bool bareBuild(BareMesh& out) {
  std::vector<float> verts;
  std::vector<int> tris;
  for (auto& b : scene().boxes) bench::appendBoxTriangles(b, verts, tris);
  int nv = int(verts.size() / 3), nt = int(tris.size() / 3);
  rcContext ctx(false);
  rcConfig cfg{};
  // Cells are 0.3 m across and 0.2 m high, and the integer sizes below count cells: a
  // walkableHeight of 10 is 2 m, a climb of 2 is 0.4 m, an edge of 40 is 12 m. The radius of 0.4 m
  // is rounded up to 2 cells, or 0.6 m. Region areas count cells too, so 64 is a patch of 8 by 8.
  cfg.cs = 0.3f;
  cfg.ch = 0.2f;
  cfg.walkableSlopeAngle = 45;
  cfg.walkableHeight = 10;
  cfg.walkableClimb = 2;
  cfg.walkableRadius = 2;
  cfg.maxEdgeLen = 40;
  cfg.maxSimplificationError = 1.3f;
  cfg.minRegionArea = 64;
  cfg.mergeRegionArea = 400;
  cfg.maxVertsPerPoly = 6;
  cfg.detailSampleDist = 1.8f;
  cfg.detailSampleMaxError = 0.2f;
  rcCalcBounds(verts.data(), nv, cfg.bmin, cfg.bmax);
  // The floor sets the bounds, as no box reaches past it: 100 m at 0.3 m a cell gives a grid of
  // 333 by 333.
  rcCalcGridSize(cfg.bmin, cfg.bmax, cfg.cs, &cfg.width, &cfg.height);
  rcHeightfield* solid = rcAllocHeightfield();
  rcCreateHeightfield(&ctx, *solid, cfg.width, cfg.height, cfg.bmin, cfg.bmax, cfg.cs, cfg.ch);
  // Zero means not walkable. The marking call only sets triangles that face up within the slope
  // limit, so the sides and undersides of boxes stay zero.
  std::vector<unsigned char> areas(size_t(nt), 0);
  rcMarkWalkableTriangles(&ctx, cfg.walkableSlopeAngle, verts.data(), nv, tris.data(), nt,
                          areas.data());
  rcRasterizeTriangles(&ctx, verts.data(), nv, tris.data(), areas.data(), nt, *solid,
                       cfg.walkableClimb);
  // The filters change the walkable marks of the solid heightfield, so they must run before it is
  // compacted, which keeps only walkable spans.
  rcFilterLowHangingWalkableObstacles(&ctx, cfg.walkableClimb, *solid);
  rcFilterLedgeSpans(&ctx, cfg.walkableHeight, cfg.walkableClimb, *solid);
  rcFilterWalkableLowHeightSpans(&ctx, cfg.walkableHeight, *solid);
  rcCompactHeightfield* chf = rcAllocCompactHeightfield();
  rcBuildCompactHeightfield(&ctx, cfg.walkableHeight, cfg.walkableClimb, *solid, *chf);
  // Pulls the walkable area back from walls and edges by the agent's radius, since paths are later
  // found for a point.
  rcErodeWalkableArea(&ctx, cfg.walkableRadius, *chf);
  // rcBuildRegions grows its regions from this distance field, so it has to exist first.
  rcBuildDistanceField(&ctx, *chf);
  rcBuildRegions(&ctx, *chf, 0, cfg.minRegionArea, cfg.mergeRegionArea);
  rcContourSet* cset = rcAllocContourSet();
  rcBuildContours(&ctx, *chf, cfg.maxSimplificationError, cfg.maxEdgeLen, *cset);
  rcPolyMesh* pmesh = rcAllocPolyMesh();
  rcBuildPolyMesh(&ctx, *cset, cfg.maxVertsPerPoly, *pmesh);
  rcPolyMeshDetail* dmesh = rcAllocPolyMeshDetail();
  rcBuildPolyMeshDetail(&ctx, *pmesh, *chf, cfg.detailSampleDist, cfg.detailSampleMaxError, *dmesh);
  // Recast leaves the polygon flags at zero, and Detour's default filter passes only polygons with
  // at least one flag set. Without this loop every query would come back empty.
  for (int i = 0; i < pmesh->npolys; ++i) pmesh->flags[i] = 1;
  dtNavMeshCreateParams p{};
  p.verts = pmesh->verts;
  p.vertCount = pmesh->nverts;
  p.polys = pmesh->polys;
  p.polyAreas = pmesh->areas;
  p.polyFlags = pmesh->flags;
  p.polyCount = pmesh->npolys;
  p.nvp = pmesh->nvp;
  p.detailMeshes = dmesh->meshes;
  p.detailVerts = dmesh->verts;
  p.detailVertsCount = dmesh->nverts;
  p.detailTris = dmesh->tris;
  p.detailTriCount = dmesh->ntris;
  // Detour takes these three in metres, not in cells.
  p.walkableHeight = 2;
  p.walkableRadius = 0.4f;
  p.walkableClimb = 0.4f;
  std::memcpy(p.bmin, pmesh->bmin, sizeof(p.bmin));
  std::memcpy(p.bmax, pmesh->bmax, sizeof(p.bmax));
  p.cs = cfg.cs;
  p.ch = cfg.ch;
  p.buildBvTree = true;
  unsigned char* data = nullptr;
  int size = 0;
  bool ok = dtCreateNavMeshData(&p, &data, &size);
  // The tile data is a separate block holding its own copy, so the Recast stages can go whether or
  // not packing worked.
  rcFreeHeightField(solid);
  rcFreeCompactHeightfield(chf);
  rcFreeContourSet(cset);
  rcFreePolyMesh(pmesh);
  rcFreePolyMeshDetail(dmesh);
  if (!ok) return false;
  // The benchmark builds into the same BareMesh again and again, so the previous mesh is released
  // here.
  dtFreeNavMesh(out.mesh);
  out.mesh = dtAllocNavMesh();
  // DT_TILE_FREE_DATA hands the data block to the mesh, which frees it along with itself.
  return dtStatusSucceed(out.mesh->init(data, size, DT_TILE_FREE_DATA));
}

// The box triangles are made anew inside each timed build.
void BM_NavMeshBuildBareRecast(benchmark::State& state) {
  BareMesh m;
  for (auto _ : state) benchmark::DoNotOptimize(bareBuild(m));
}
BENCHMARK(BM_NavMeshBuildBareRecast)->Unit(benchmark::kMillisecond);

// Walk targets, the same for both sides: random points, snapped to the mesh by each side.
std::vector<glm::vec3> targets() {
  std::mt19937 rng(11);
  std::uniform_real_distribution<float> across(-45.0f, 45.0f);
  std::vector<glm::vec3> t;
  for (int i = 0; i < 512; ++i) t.emplace_back(across(rng), 0.0f, across(rng));
  return t;
}

// Each agent takes two goals in turn, one as its start and one as its destination, so setup uses
// the first 60 of the 512 points. A start with no mesh within 5 m falls back to the origin.
void BM_AgentFrame30Engine(benchmark::State& state) {
  engine::World& w = engine::World::get();
  freshWorld();
  addMapObjects();
  auto& nav = *engine::World::get().system<engine::NavigationWorld>();
  nav.build();
  auto goals = targets();
  std::vector<engine::NavMeshAgent*> agents;
  size_t next = 0;
  for (int a = 0; a < kAgents; ++a) {
    auto start = nav.samplePosition(goals[next++ % goals.size()], 5.0f);
    engine::GameObject* o = w.createObject("Agent");
    o->transform().setPosition(start.value_or(glm::vec3(0.0f)));
    agents.push_back(o->add<engine::NavMeshAgent>());
    agents.back()->setDestination(goals[next++ % goals.size()]);
  }
  nav.animate(kFrame);
  for (auto _ : state) {
    // An agent within half a metre of its destination gets the next goal; the index wraps round
    // after 512.
    for (auto* a : agents)
      if (glm::length(a->transform().position() - a->destination()) < 0.5f)
        a->setDestination(goals[next++ % goals.size()]);
    nav.animate(kFrame);
  }
  // One item is one agent moved for one frame.
  state.SetItemsProcessed(state.iterations() * kAgents);
  w.resetForTest();
}
BENCHMARK(BM_AgentFrame30Engine)->Unit(benchmark::kMicrosecond);

// The same walk on a bare Detour crowd, with the goals taken in the same order as on the engine
// side.
void BM_AgentFrame30BareDetour(benchmark::State& state) {
  BareMesh m;
  bareBuild(m);
  dtNavMeshQuery* query = dtAllocNavMeshQuery();
  query->init(m.mesh, 4096);
  dtCrowd* crowd = dtAllocCrowd();
  crowd->init(256, 2.0f, m.mesh);
  // The crowd hands out its settings as const, so slot 0 is copied, changed and written back. The
  // agents use that slot because their zeroed parameters select type 0.
  dtObstacleAvoidanceParams avoid = *crowd->getObstacleAvoidanceParams(0);
  avoid.velBias = 0.5f;
  avoid.adaptiveDivs = 5;
  avoid.adaptiveRings = 2;
  avoid.adaptiveDepth = 1;
  crowd->setObstacleAvoidanceParams(0, &avoid);
  dtQueryFilter filter;
  // Half extents: the search reaches 2 m to each side and 4 m up and down.
  const float ext[3] = {2, 4, 2};
  auto snap = [&](glm::vec3 p, float* out, dtPolyRef& ref) {
    float c[3] = {p.x, p.y, p.z};
    query->findNearestPoly(c, ext, &filter, &ref, out);
  };
  auto goals = targets();
  size_t next = 0;
  std::vector<int> ids;
  std::vector<glm::vec3> dest(kAgents), placed(kAgents);
  dtCrowdAgentParams p{};
  p.radius = 0.5f;
  p.height = 2.0f;
  p.maxAcceleration = 8;
  p.maxSpeed = 3.5f;
  p.collisionQueryRange = 6;
  p.pathOptimizationRange = 15;
  p.separationWeight = 2;
  p.updateFlags = DT_CROWD_ANTICIPATE_TURNS | DT_CROWD_OPTIMIZE_VIS | DT_CROWD_OPTIMIZE_TOPO |
                  DT_CROWD_OBSTACLE_AVOIDANCE | DT_CROWD_SEPARATION;
  for (int a = 0; a < kAgents; ++a) {
    float pos[3];
    dtPolyRef ref = 0;
    snap(goals[next++ % goals.size()], pos, ref);
    ids.push_back(crowd->addAgent(pos, &p));
    float t[3];
    snap(goals[next++ % goals.size()], t, ref);
    crowd->requestMoveTarget(ids.back(), ref, t);
    // Keeps the snapped goal rather than the raw point, so the arrival test measures to a place on
    // the mesh.
    dest[size_t(a)] = glm::vec3(t[0], t[1], t[2]);
  }
  crowd->update(kFrame, nullptr);
  for (auto _ : state) {
    for (int a = 0; a < kAgents; ++a) {
      const dtCrowdAgent* ag = crowd->getAgent(ids[size_t(a)]);
      glm::vec3 at(ag->npos[0], ag->npos[1], ag->npos[2]);
      if (glm::length(at - dest[size_t(a)]) < 0.5f) {
        float t[3];
        dtPolyRef ref = 0;
        snap(goals[next++ % goals.size()], t, ref);
        crowd->requestMoveTarget(ids[size_t(a)], ref, t);
        dest[size_t(a)] = glm::vec3(t[0], t[1], t[2]);
      }
    }
    crowd->update(kFrame, nullptr);
    // Reading the new positions back out of the crowd is part of the timed frame.
    for (int a = 0; a < kAgents; ++a) {
      const dtCrowdAgent* ag = crowd->getAgent(ids[size_t(a)]);
      placed[size_t(a)] = glm::vec3(ag->npos[0], ag->npos[1], ag->npos[2]);
    }
    benchmark::DoNotOptimize(placed.data());
  }
  state.SetItemsProcessed(state.iterations() * kAgents);
  // Crowd and query both point into the mesh, so they go before m releases it at the end of the
  // scope.
  dtFreeCrowd(crowd);
  dtFreeNavMeshQuery(query);
}
BENCHMARK(BM_AgentFrame30BareDetour)->Unit(benchmark::kMicrosecond);

} // namespace
