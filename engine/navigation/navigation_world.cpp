/*
 * Turns static colliders or given triangles into a navigation mesh, and answers position and path
 * queries and moves agents on it. Both build functions meet in the one taking triangles, which
 * tries the memory cache, then the disk cache, and only then runs Recast. A dirty flag, set by
 * scene load and reset, makes ensureMesh build on first use. Each build clears it at the start,
 * even one that fails, so a scene without a usable mesh is not tried again on every query.
 * Detour's objects and the list of agents live in Impl.
 */
#include "engine/navigation/navigation_world.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <limits>

#include "DetourCrowd.h"
#include "DetourNavMesh.h"
#include "DetourNavMeshBuilder.h"
#include "DetourNavMeshQuery.h"
#include "Recast.h"

#include "engine/core/library_timer.h"
#include "engine/core/log.h"
#include "engine/navigation/nav_mesh_agent.h"
#include "engine/navigation/nav_mesh_settings.h"
#include "engine/navigation/navigation_detail.h"
#include "engine/physics/box_collider.h"
#include "engine/physics/collider.h"
#include "engine/physics/mesh_collider.h"
#include "engine/scene/game_object.h"

namespace engine {

namespace {

// Polygon limit of one path. A longer route comes back cut short of its goal, and findPath then
// returns nothing.
constexpr int kMaxPathPolys = 256;
// The polygon flag that lets Detour's filter accept a polygon; its include mask needs at least one
// bit set.
constexpr unsigned short kWalkable = 1;

// Triangles of a box, counter-clockwise seen from outside (Recast only keeps up-facing ones).
void appendBox(const glm::mat4& m, glm::vec3 centre, glm::vec3 half, std::vector<glm::vec3>& v,
               std::vector<int>& t) {
  // Indices count from the vertices already in the list, so a second box starts at 8.
  int base = static_cast<int>(v.size());
  for (int i = 0; i < 8; ++i) {
    // Bits 0, 1 and 2 of `i` choose the side on x, y and z: corner 5 is +x, -y, +z.
    glm::vec3 c(i & 1 ? half.x : -half.x, i & 2 ? half.y : -half.y, i & 4 ? half.z : -half.z);
    v.push_back(glm::vec3(m * glm::vec4(centre + c, 1.0f)));
  }
  static constexpr int kFaces[6][4] = {{0, 4, 6, 2}, {1, 3, 7, 5}, {0, 1, 5, 4},
                                       {2, 6, 7, 3}, {0, 2, 3, 1}, {4, 5, 7, 6}};
  // Splits each face into two triangles that keep its winding: {2, 6, 7, 3}, the top, gives 2, 6,
  // 7 and 2, 7, 3.
  for (auto& f : kFaces)
    for (int k : {f[0], f[1], f[2], f[0], f[2], f[3]}) t.push_back(base + k);
}

} // namespace

NavigationWorld::NavigationWorld() : m_impl(std::make_unique<navigation_detail::Impl>()) {}
// Defined here, where Impl is a complete type, because unique_ptr needs that to delete it.
NavigationWorld::~NavigationWorld() = default;

bool NavigationWorld::hasMesh() const {
  return m_impl->mesh != nullptr;
}

int NavigationWorld::polygonCount() const {
  if (!m_impl->mesh) return 0;
  int n = 0;
  const dtNavMesh* mesh = m_impl->mesh.get();
  for (int i = 0; i < mesh->getMaxTiles(); ++i) {
    const dtMeshTile* tile = mesh->getTile(i);
    // Tile slots without a header are empty.
    if (tile && tile->header) n += tile->header->polyCount;
  }
  return n;
}

NavigationWorld::MeshSource NavigationWorld::meshSource() const {
  return m_impl->source;
}

// Gathers world-space triangles from the enabled static colliders that are not triggers, and hands
// them to the other build. Only boxes and meshes add any; other shapes are passed over.
bool NavigationWorld::build() {
  m_impl->dirty = false;
  std::vector<glm::vec3> vertices;
  std::vector<int> triangles;
  NavMeshBuildSettings settings;
  if (auto* s = World::get().findFirst<NavMeshSettings>()) settings = s->settings();
  for (auto* c : World::get().findAll<Collider>()) {
    if (!c->enabled() || !c->isStatic() || c->isTrigger()) continue;
    glm::mat4 m = c->transform().localToWorldMatrix();
    if (auto* box = dynamic_cast<BoxCollider*>(c)) {
      // A negative size would mirror the corners and turn the faces inside out, hence abs. A size
      // of (4, 1, 2) gives half extents of (2, 0.5, 1).
      appendBox(m, c->center(), glm::abs(box->size()) * 0.5f, vertices, triangles);
    } else if (auto* mesh = dynamic_cast<MeshCollider*>(c)) {
      int base = static_cast<int>(vertices.size());
      for (auto v : mesh->vertices())
        vertices.push_back(glm::vec3(m * glm::vec4(v + c->center(), 1.0f)));
      // Shifted past the vertices of earlier colliders: after one box, index 2 becomes 10.
      for (int i : mesh->validTriangles()) triangles.push_back(base + i);
    }
  }
  if (triangles.empty()) {
    // Without this, agents would go on walking on the mesh of the earlier geometry.
    m_impl->clearMesh();
    log::warning("navigation: the scene has no static colliders to build a navigation mesh from");
    return false;
  }
  return build(vertices, triangles, settings);
}

// Replaces the mesh. The old one is cleared before any check, so after a false return there is
// none and the agents have no crowd slot.
bool NavigationWorld::build(const std::vector<glm::vec3>& vertices,
                            const std::vector<int>& triangles, const NavMeshBuildSettings& s) {
  m_impl->dirty = false;
  m_impl->clearMesh();
  int nverts = static_cast<int>(vertices.size());
  // One or two indices left over at the end are ignored: 7 indices make 2 triangles.
  int ntris = static_cast<int>(triangles.size() / 3);
  // Recast reads vertices by these indices without checking them, so a bad one has to stop the
  // build here.
  for (int i : triangles)
    if (i < 0 || i >= nverts) {
      log::error("navigation: a triangle index is outside the vertex list");
      return false;
    }
  // The cell sizes are divisors further down.
  if (ntris == 0 || s.cellSize <= 0 || s.cellHeight <= 0) {
    log::error("navigation: nothing to build (no triangles or a cell size of 0)");
    return false;
  }
  const uint64_t key = navigation_detail::meshKey(vertices, triangles, s);
  // The last step of each successful way through. clearMesh took the agents off the old crowd, so
  // they are placed on the new one, which adopt must have set up by now.
  auto adopted = [&](MeshSource source) {
    m_impl->source = source;
    for (auto* a : m_impl->agents) m_impl->place(*a);
    return true;
  };
  // Only a copy goes to Detour, so the kept bytes serve the next load too. If Detour refuses them,
  // the search goes on with the disk.
  if (const auto* kept = m_impl->cache.find(key)) {
    if (m_impl->adoptCopy(*kept, s)) return adopted(MeshSource::Memory);
  }
  if (auto stored = navigation_detail::readCacheFile(key)) {
    if (m_impl->adoptCopy(*stored, s)) {
      // Kept in memory only once Detour has accepted it, so the next load of this map needs no
      // file.
      m_impl->cache.put(key, std::move(*stored));
      return adopted(MeshSource::Disk);
    }
    log::warning("navigation: Detour refused the cached mesh; building it again");
  }
  std::vector<float> verts;
  verts.reserve(vertices.size() * 3);
  for (auto v : vertices) verts.insert(verts.end(), {v.x, v.y, v.z});

  rcContext ctx(false);
  rcConfig cfg{};
  cfg.cs = s.cellSize;
  cfg.ch = s.cellHeight;
  cfg.walkableSlopeAngle = s.agentMaxSlope;
  // Recast counts in cells, and the rounding goes to the strict side: with cells 0.25 high, a
  // height of 1.8 needs 8 of them (7.2 rounded up) and a climb of 0.4 allows 1 (1.6 rounded down).
  // The radius is rounded up, so that agents do not get closer to walls than asked.
  cfg.walkableHeight = static_cast<int>(std::ceil(s.agentHeight / cfg.ch));
  cfg.walkableClimb = static_cast<int>(std::floor(s.agentMaxClimb / cfg.ch));
  cfg.walkableRadius = static_cast<int>(std::ceil(s.agentRadius / cfg.cs));
  cfg.maxEdgeLen = static_cast<int>(s.edgeMaxLength / cfg.cs);
  cfg.maxSimplificationError = s.edgeMaxError;
  // The settings give the side of a square in cells and Recast wants its area: 8 becomes 64.
  cfg.minRegionArea = s.regionMinSize * s.regionMinSize;
  cfg.mergeRegionArea = s.regionMergeSize * s.regionMergeSize;
  // Fewer than 3 corners make no polygon, and Detour's tiles have room for no more than
  // DT_VERTS_PER_POLYGON.
  cfg.maxVertsPerPoly = std::clamp(s.vertsPerPoly, 3, DT_VERTS_PER_POLYGON);
  // Recast fails on a sample distance of 0, so a detail mesh is always sampled.
  cfg.detailSampleDist = cfg.cs * std::max(1.0f, s.detailSampleDistance);
  cfg.detailSampleMaxError = cfg.ch * s.detailSampleMaxError;
  rcCalcBounds(verts.data(), nverts, cfg.bmin, cfg.bmax);
  rcCalcGridSize(cfg.bmin, cfg.bmax, cfg.cs, &cfg.width, &cfg.height);
  // Multiplied as long long, since 50000 by 50000 cells would overflow an int before the
  // comparison. The limit is 16 million cells; 900 by 900 units with cells of 0.3 make about 9
  // million.
  if (static_cast<long long>(cfg.width) * cfg.height > 4000LL * 4000LL) {
    log::error("navigation: the map is too large for cell size " + std::to_string(cfg.cs));
    return false;
  }

  auto fail = [&](const char* what) {
    log::error(std::string("navigation: building the mesh failed at ") + what);
    return false;
  };
  // Frees whatever was allocated so far on each return below, failures included.
  navigation_detail::RecastData rd;
  rd.solid = rcAllocHeightfield();
  if (!rd.solid || !rcCreateHeightfield(&ctx, *rd.solid, cfg.width, cfg.height, cfg.bmin, cfg.bmax,
                                        cfg.cs, cfg.ch))
    return fail("the height field");
  // Area 0 is not walkable. Recast marks just the triangles within the slope limit; steep ones
  // keep the 0 but are still rasterised, so they block the way as walls.
  std::vector<unsigned char> areas(static_cast<size_t>(ntris), 0);
  rcMarkWalkableTriangles(&ctx, cfg.walkableSlopeAngle, verts.data(), nverts, triangles.data(),
                          ntris, areas.data());
  if (!rcRasterizeTriangles(&ctx, verts.data(), nverts, triangles.data(), areas.data(), ntris,
                            *rd.solid, cfg.walkableClimb))
    return fail("rasterising");
  // The order matters. This first filter makes low steps walkable, and could undo the work of the
  // ledge filter if it ran after it. All three must run before the compact field is built from the
  // spans.
  rcFilterLowHangingWalkableObstacles(&ctx, cfg.walkableClimb, *rd.solid);
  rcFilterLedgeSpans(&ctx, cfg.walkableHeight, cfg.walkableClimb, *rd.solid);
  rcFilterWalkableLowHeightSpans(&ctx, cfg.walkableHeight, *rd.solid);
  rd.chf = rcAllocCompactHeightfield();
  if (!rd.chf ||
      !rcBuildCompactHeightfield(&ctx, cfg.walkableHeight, cfg.walkableClimb, *rd.solid, *rd.chf))
    return fail("the compact height field");
  // Shrinks the area by the agent's radius, so that paths can treat the agent as a point and its
  // body still clears the walls.
  if (!rcErodeWalkableArea(&ctx, cfg.walkableRadius, *rd.chf)) return fail("erosion");
  // rcBuildRegions works from these distances, so they have to be there first.
  if (!rcBuildDistanceField(&ctx, *rd.chf)) return fail("the distance field");
  if (!rcBuildRegions(&ctx, *rd.chf, 0, cfg.minRegionArea, cfg.mergeRegionArea))
    return fail("regions");
  rd.cset = rcAllocContourSet();
  if (!rd.cset ||
      !rcBuildContours(&ctx, *rd.chf, cfg.maxSimplificationError, cfg.maxEdgeLen, *rd.cset))
    return fail("contours");
  rd.pmesh = rcAllocPolyMesh();
  if (!rd.pmesh || !rcBuildPolyMesh(&ctx, *rd.cset, cfg.maxVertsPerPoly, *rd.pmesh))
    return fail("polygons");
  rd.dmesh = rcAllocPolyMeshDetail();
  if (!rd.dmesh || !rcBuildPolyMeshDetail(&ctx, *rd.pmesh, *rd.chf, cfg.detailSampleDist,
                                          cfg.detailSampleMaxError, *rd.dmesh))
    return fail("detail polygons");
  // Geometry that is all too steep, too low or too narrow ends here, before anything is cached.
  if (rd.pmesh->npolys == 0) {
    log::warning("navigation: the scene has no walkable area");
    return false;
  }
  // Recast leaves the flags at 0, and the query filter would then reject every polygon.
  for (int i = 0; i < rd.pmesh->npolys; ++i)
    rd.pmesh->flags[i] = rd.pmesh->areas[i] == RC_WALKABLE_AREA ? kWalkable : 0;

  dtNavMeshCreateParams params{};
  params.verts = rd.pmesh->verts;
  params.vertCount = rd.pmesh->nverts;
  params.polys = rd.pmesh->polys;
  params.polyAreas = rd.pmesh->areas;
  params.polyFlags = rd.pmesh->flags;
  params.polyCount = rd.pmesh->npolys;
  params.nvp = rd.pmesh->nvp;
  params.detailMeshes = rd.dmesh->meshes;
  params.detailVerts = rd.dmesh->verts;
  params.detailVertsCount = rd.dmesh->nverts;
  params.detailTris = rd.dmesh->tris;
  params.detailTriCount = rd.dmesh->ntris;
  // These three are in world units, unlike the cell counts in cfg.
  params.walkableHeight = s.agentHeight;
  params.walkableRadius = s.agentRadius;
  params.walkableClimb = s.agentMaxClimb;
  std::memcpy(params.bmin, rd.pmesh->bmin, sizeof(params.bmin));
  std::memcpy(params.bmax, rd.pmesh->bmax, sizeof(params.bmax));
  params.cs = cfg.cs;
  params.ch = cfg.ch;
  // The tree speeds up the nearest-polygon search.
  params.buildBvTree = true;
  unsigned char* data = nullptr;
  int dataSize = 0;
  if (!dtCreateNavMeshData(&params, &data, &dataSize)) return fail("the Detour data");
  // Copied before adopt, which hands the buffer to Detour or frees it; afterwards it is no longer
  // ours to read.
  navigation_detail::MeshBytes built(data, data + dataSize);
  if (!m_impl->adopt(data, dataSize, s)) return fail("the Detour mesh");
  navigation_detail::writeCacheFile(key, built);
  // The move empties `built`, so the file is written first.
  m_impl->cache.put(key, std::move(built));
  return adopted(MeshSource::Built);
}

// The result is read from the mesh and not from build(), as the mesh may already be there. After a
// failed build this stays false until a scene load, a reset or a direct build.
bool NavigationWorld::ensureMesh() {
  if (m_impl->dirty) build();
  return m_impl->mesh != nullptr;
}

std::optional<glm::vec3> NavigationWorld::samplePosition(glm::vec3 point, float maxDistance) {
  // Written as a negated comparison so that NaN is refused too.
  if (!ensureMesh() || !(maxDistance >= 0)) return std::nullopt;
  // The cap keeps an infinite distance out of Detour's box.
  float ext = std::min(maxDistance, 1e4f);
  auto snapped = m_impl->nearest(point, glm::vec3(ext, ext, ext));
  // The search covers a box, not a sphere: with a distance of 1 its corner is about 1.73 away, so
  // the real distance is checked again.
  if (!snapped || glm::length(snapped->second - point) > maxDistance) return std::nullopt;
  return snapped->second;
}

// Both ends are first snapped to the mesh, so the path starts and ends at the snapped points.
// Either one too far from the mesh gives an empty result.
std::vector<glm::vec3> NavigationWorld::findPath(glm::vec3 from, glm::vec3 to) {
  std::vector<glm::vec3> out;
  if (!ensureMesh()) return out;
  auto a = m_impl->nearest(from, navigation_detail::kSnapExtents);
  auto b = m_impl->nearest(to, navigation_detail::kSnapExtents);
  if (!a || !b) return out;
  dtPolyRef path[kMaxPathPolys];
  int count = 0;
  float sa[3] = {a->second.x, a->second.y, a->second.z};
  float sb[3] = {b->second.x, b->second.y, b->second.z};
  {
    LibraryTimer timer(m_impl->librarySeconds);
    m_impl->query->findPath(a->first, b->first, sa, sb, &m_impl->filter, path, &count,
                            kMaxPathPolys);
  }
  // For a goal it cannot reach, Detour still returns a path to the closest polygon it found.
  // Comparing the last polygon with the goal's tells such a partial path from a full one.
  if (count == 0 || path[count - 1] != b->first) return out;
  return m_impl->straight(a->second, b->second, path, count);
}

void NavigationWorld::animate(double dt) {
  // Without agents no mesh is built just for the frame; a query can still ask for one.
  if (!(dt > 0) || m_impl->agents.empty()) return;
  if (!ensureMesh()) return;
  m_impl->update(float(dt));
}

void NavigationWorld::sceneLoaded() {
  // Stays set when no collider qualifies below, so geometry added after the load is built on first
  // use.
  m_impl->dirty = true;
  // Menus and other scenes without level geometry get no mesh, and no warning about it.
  for (auto* c : World::get().findAll<Collider>())
    if (c->enabled() && c->isStatic() && !c->isTrigger()) {
      // One match is enough, because build() gathers all colliders itself.
      build();
      return;
    }
}

double NavigationWorld::librarySeconds() const {
  return m_impl->librarySeconds;
}

void NavigationWorld::reset() {
  m_impl->librarySeconds = 0;
  m_impl->agents.clear();
  m_impl->clearMesh();
  m_impl->cache.clear();
  // Without it, ensureMesh would take the missing mesh as final and not build again.
  m_impl->dirty = true;
}

// Adding an agent twice has no effect. Before there is a mesh it only joins the list, and the next
// successful build places it.
void NavigationWorld::addAgent(NavMeshAgent& agent) {
  auto& v = m_impl->agents;
  if (std::find(v.begin(), v.end(), &agent) != v.end()) return;
  v.push_back(&agent);
  if (m_impl->mesh) m_impl->place(agent);
}

// The list holds plain pointers, so an agent has to be removed before it is destroyed. One that is
// not listed or has no slot does no harm here.
void NavigationWorld::removeAgent(NavMeshAgent& agent) {
  std::erase(m_impl->agents, &agent);
  m_impl->unplace(agent);
}

} // namespace engine
