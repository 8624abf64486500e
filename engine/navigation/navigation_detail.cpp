/*
 * Holds the live Detour objects and moves the agents over them. adopt turns a block of mesh data
 * into a mesh, a query and a crowd; nearest, straight and pathLength read from them, and place and
 * unplace add agents to the crowd or take them out. Each update first brings the crowd in line
 * with the transforms, then steps it, then writes positions and rotations back. An agent's m_index
 * is its slot in the crowd, with -1 for none, and m_written is the position that tells a move made
 * elsewhere from the crowd's own.
 */
#include "engine/navigation/navigation_detail.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <limits>

#include <glm/gtc/quaternion.hpp>

#include "DetourAlloc.h"
#include "DetourCommon.h"

#include "engine/core/library_timer.h"
#include "engine/core/log.h"
#include "engine/navigation/nav_mesh_agent.h"
#include "engine/scene/game_object.h"

namespace engine::navigation_detail {

namespace {
constexpr int kMaxAgents = 256;
// Corner limit of one straight path; a path with more corners is cut there.
constexpr int kMaxStraight = 256;
constexpr float kArriveDistance = 0.05f;
} // namespace

// The crowd and the query point into the mesh, so they go first. The agents lose their slots
// without a removeAgent each, as the whole crowd goes; their destinations stay, so that place can
// ask for them again.
void Impl::clearMesh() {
  for (auto* a : agents) a->m_index = -1;
  crowd.reset();
  query.reset();
  mesh.reset();
  source = NavigationWorld::MeshSource::None;
}

// Detour frees the data it is given, so it gets its own block from dtAlloc and the caller's bytes
// stay usable for later loads.
bool Impl::adoptCopy(const MeshBytes& bytes, const NavMeshBuildSettings& s) {
  if (bytes.empty()) return false;
  auto* data = static_cast<unsigned char*>(dtAlloc(bytes.size(), DT_ALLOC_PERM));
  if (!data) return false;
  std::memcpy(data, bytes.data(), bytes.size());
  return adopt(data, static_cast<int>(bytes.size()), s);
}

// Takes over `data` whatever the result: on success the mesh frees it, on failure it is freed here
// or along with the mesh. Call it with the old mesh cleared, since an old query and crowd would
// still point to the mesh replaced on the first line.
bool Impl::adopt(unsigned char* data, int size, const NavMeshBuildSettings& s) {
  mesh.reset(dtAllocNavMesh());
  if (!mesh || dtStatusFailed(mesh->init(data, size, DT_TILE_FREE_DATA))) {
    // Detour takes the data only when it succeeds.
    dtFree(data);
    mesh.reset();
    return false;
  }
  query.reset(dtAllocNavMeshQuery());
  crowd.reset(dtAllocCrowd());
  // The 4096 is the number of search nodes a query may use. The crowd gets the largest agent
  // radius to expect: 0.4 gives 2.0 (1.6 is below the minimum), 0.6 gives 2.4.
  if (!query || dtStatusFailed(query->init(mesh.get(), 4096)) || !crowd ||
      !crowd->init(kMaxAgents, std::max(2.0f, s.agentRadius * 4), mesh.get())) {
    clearMesh();
    return false;
  }
  // Light avoidance: enough to keep agents apart at crowd sizes of a map.
  dtObstacleAvoidanceParams avoid = *crowd->getObstacleAvoidanceParams(0);
  avoid.velBias = 0.5f;
  avoid.adaptiveDivs = 5;
  avoid.adaptiveRings = 2;
  avoid.adaptiveDepth = 1;
  crowd->setObstacleAvoidanceParams(0, &avoid);
  // A polygon passes when it shares a bit with the include flags, so one with flags 0 is shut out
  // even by 0xffff.
  filter.setIncludeFlags(0xffff);
  filter.setExcludeFlags(0);
  settings = s;
  return true;
}

// Looks in a box of half extents around the point. Detour also reports success when the box holds
// no polygon, leaving `ref` at 0, so both are checked.
std::optional<std::pair<dtPolyRef, glm::vec3>> Impl::nearest(glm::vec3 p, glm::vec3 extents) const {
  if (!query) return std::nullopt;
  float c[3] = {p.x, p.y, p.z}, e[3] = {extents.x, extents.y, extents.z}, out[3];
  dtPolyRef ref = 0;
  dtStatus status;
  {
    LibraryTimer timer(librarySeconds);
    status = query->findNearestPoly(c, e, &filter, &ref, out);
  }
  if (dtStatusFailed(status) || !ref) return std::nullopt;
  return std::make_pair(ref, glm::vec3(out[0], out[1], out[2]));
}

// Pulls the corridor of polygons tight into corner points, start and end included. When Detour
// fails, `n` stays 0 and the result is empty.
std::vector<glm::vec3> Impl::straight(glm::vec3 from, glm::vec3 to, const dtPolyRef* path,
                                      int count) const {
  std::vector<glm::vec3> out;
  if (!query || count <= 0) return out;
  float a[3] = {from.x, from.y, from.z}, b[3] = {to.x, to.y, to.z};
  float pts[kMaxStraight * 3];
  int n = 0;
  {
    LibraryTimer timer(librarySeconds);
    query->findStraightPath(a, b, path, count, pts, nullptr, nullptr, &n, kMaxStraight);
  }
  for (int i = 0; i < n; ++i) out.emplace_back(pts[i * 3], pts[i * 3 + 1], pts[i * 3 + 2]);
  return out;
}

// Adds up the corner distances: from (0,0,0) over (3,0,0) to (3,0,4) gives 3 + 4 = 7. No points
// give 0.
float Impl::pathLength(glm::vec3 from, glm::vec3 to, const dtPolyRef* path, int count) const {
  auto pts = straight(from, to, path, count);
  float len = 0;
  glm::vec3 prev = from;
  for (auto p : pts) {
    len += glm::length(p - prev);
    prev = p;
  }
  return len;
}

dtCrowdAgentParams Impl::paramsOf(const NavMeshAgent& a) const {
  dtCrowdAgentParams p{};
  p.radius = a.m_radius;
  p.height = a.m_height;
  p.maxAcceleration = a.m_acceleration;
  // A stopped agent stays in the crowd with its target but a top speed of 0, so others still steer
  // round it and it can go on later.
  p.maxSpeed = a.m_stopped ? 0.0f : a.m_speed;
  // Both ranges grow with the agent: a radius of 0.5 looks 6 units around for neighbours and 15
  // ahead for shortcuts.
  p.collisionQueryRange = a.m_radius * 12.0f;
  p.pathOptimizationRange = a.m_radius * 30.0f;
  p.separationWeight = 2.0f;
  p.updateFlags = DT_CROWD_ANTICIPATE_TURNS | DT_CROWD_OPTIMIZE_VIS | DT_CROWD_OPTIMIZE_TOPO |
                  DT_CROWD_OBSTACLE_AVOIDANCE | DT_CROWD_SEPARATION;
  p.obstacleAvoidanceType = 0;
  p.queryFilterType = 0;
  return p;
}

void Impl::place(NavMeshAgent& a) {
  if (!crowd || a.m_index >= 0 || !a.gameObject()) return;
  // The transform sits m_baseOffset above the mesh, so the offset is taken off before the search;
  // update adds it again when writing back.
  glm::vec3 at = a.transform().position() - glm::vec3(0, a.m_baseOffset, 0);
  auto snapped = nearest(at, kSnapExtents);
  if (!snapped) {
    // update tries again each frame for an agent without a slot, so the flag keeps this to one
    // warning until the agent has been on the mesh again.
    if (!a.m_offMeshLogged)
      log::warning("navigation: agent \"" + a.gameObject()->path() +
                   "\" is not near the navigation mesh");
    a.m_offMeshLogged = true;
    return;
  }
  a.m_offMeshLogged = false;
  dtCrowdAgentParams p = paramsOf(a);
  float pos[3] = {snapped->second.x, snapped->second.y, snapped->second.z};
  int idx;
  {
    LibraryTimer timer(librarySeconds);
    idx = crowd->addAgent(pos, &p);
  }
  if (idx < 0) {
    log::error("navigation: the crowd is full; agent \"" + a.gameObject()->path() +
               "\" stands still");
    return;
  }
  a.m_index = idx;
  // The transform's own position, not the snapped one: update compares the two, and a difference
  // would make it remove and add the agent again.
  a.m_written = a.transform().position();
  // A new slot has no target, so a journey under way is requested again after a rebuild or a move.
  // An agent that has arrived stays where it was put.
  if (a.m_hasDestination && !a.m_arrived) {
    if (auto t = nearest(a.m_destination, kSnapExtents)) {
      float tp[3] = {t->second.x, t->second.y, t->second.z};
      LibraryTimer timer(librarySeconds);
      crowd->requestMoveTarget(idx, t->first, tp);
    }
  }
}

void Impl::unplace(NavMeshAgent& a) {
  if (crowd && a.m_index >= 0) {
    LibraryTimer timer(librarySeconds);
    crowd->removeAgent(a.m_index);
  }
  // Cleared even without a crowd; an old index could later name another agent's slot.
  a.m_index = -1;
}

void Impl::update(float dt) {
  if (!crowd) return;
  // An agent whose transform was moved from elsewhere is carried to the new place.
  for (auto* a : agents) {
    if (a->m_index < 0) {
      place(*a);
      continue;
    }
    if (a->transform().position() != a->m_written) {
      unplace(*a);
      place(*a);
    }
  }
  {
    LibraryTimer timer(librarySeconds);
    crowd->update(dt, nullptr);
  }
  for (auto* a : agents) {
    if (a->m_index < 0) continue;
    dtCrowdAgent* ag = crowd->getEditableAgent(a->m_index);
    if (!ag || !ag->active) continue;
    // Only a valid target has a finished path whose length can be measured.
    if (a->m_hasDestination && !a->m_arrived && ag->targetState == DT_CROWDAGENT_TARGET_VALID) {
      glm::vec3 pos(ag->npos[0], ag->npos[1], ag->npos[2]);
      // A stopping distance of 0 would hardly ever be met exactly, so 0.05 is the least that
      // counts.
      float threshold = std::max(a->m_stoppingDistance, kArriveDistance);
      // The crowd's corners give a lower bound of the path left; only near the end is the
      // whole path measured.
      float bound = 0;
      glm::vec3 prev = pos;
      for (int i = 0; i < ag->ncorners; ++i) {
        glm::vec3 c(ag->cornerVerts[i * 3], ag->cornerVerts[i * 3 + 1], ag->cornerVerts[i * 3 + 2]);
        bound += glm::length(c - prev);
        prev = c;
      }
      // With a threshold of 1.5, corners adding up to 3 settle it without a query; 1.2 has the
      // whole path measured, as it may go on past the last known corner. No corners give 0 and
      // also a full measure.
      float left =
          bound > threshold
              ? bound
              : pathLength(pos, glm::vec3(ag->targetPos[0], ag->targetPos[1], ag->targetPos[2]),
                           ag->corridor.getPath(), ag->corridor.getPathCount());
      if (left <= threshold) {
        // With a tiny stopping distance the agent is put exactly on the target; with a larger one
        // it stays where it is and the rest is kept in m_stopRemaining.
        if (a->m_stoppingDistance <= kArriveDistance) {
          dtVcopy(ag->npos, ag->targetPos);
          left = 0;
        }
        // Dropping the target alone would let the agent brake over the next frames. Zero velocity
        // halts it now and also keeps its facing below.
        dtVset(ag->vel, 0, 0, 0);
        dtVset(ag->dvel, 0, 0, 0);
        dtVset(ag->nvel, 0, 0, 0);
        {
          LibraryTimer timer(librarySeconds);
          crowd->resetMoveTarget(a->m_index);
        }
        a->m_arrived = true;
        a->m_stopRemaining = left;
      }
    }
    Transform& t = a->transform();
    t.setPosition(glm::vec3(ag->npos[0], ag->npos[1] + a->m_baseOffset, ag->npos[2]));
    // Read back rather than reusing the value just set, because the test at the top of update is
    // exact and a rounding in the transform would look like a move.
    a->m_written = t.position();
    glm::vec3 v(ag->vel[0], 0.0f, ag->vel[2]);
    // Height is left out so that slopes do not tilt the agent. Near standstill the direction means
    // little, so the rotation is kept, as it is with an angular speed of 0.
    if (a->m_angularSpeed > 0 && glm::length(v) > 0.01f) {
      // Yaw 0 faces +z, and a velocity along +x gives 90 degrees.
      float yaw = std::atan2(v.x, v.z);
      glm::quat target = glm::angleAxis(yaw, glm::vec3(0, 1, 0));
      glm::quat now = t.rotation();
      // A quaternion and its negative are the same rotation, hence fabs for the shorter way. The
      // clamp keeps rounding above 1 from making acos return NaN.
      float cosHalf = std::clamp(std::fabs(glm::dot(now, target)), 0.0f, 1.0f);
      float angle = glm::degrees(2.0f * std::acos(cosHalf));
      float step = a->m_angularSpeed * dt;
      // Turns by at most `step` degrees: with 60 to go and a step of 6, slerp goes a tenth of the
      // way. The small-angle test avoids dividing by almost 0.
      t.setRotation(angle <= step || angle < 1e-4f ? target
                                                   : glm::slerp(now, target, step / angle));
    }
  }
}

} // namespace engine::navigation_detail
