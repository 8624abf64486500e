#pragma once

// Private to engine/navigation: the Detour side of the navigation world.

#include <memory>
#include <optional>
#include <utility>
#include <vector>

#include <glm/glm.hpp>

#include "DetourCrowd.h"
#include "DetourNavMesh.h"
#include "DetourNavMeshQuery.h"
#include "Recast.h"

#include "engine/navigation/nav_mesh_build_settings.h"
#include "engine/navigation/nav_mesh_cache.h"
#include "engine/navigation/navigation_world.h"

namespace engine {
class NavMeshAgent;
}

namespace engine::navigation_detail {

// How far from the mesh a point may be to snap onto it (half extents).
inline const glm::vec3 kSnapExtents{2.0f, 4.0f, 2.0f};

// Recast's intermediate results, freed together.
struct RecastData {
  rcHeightfield* solid = nullptr;
  rcCompactHeightfield* chf = nullptr;
  rcContourSet* cset = nullptr;
  rcPolyMesh* pmesh = nullptr;
  rcPolyMeshDetail* dmesh = nullptr;
  ~RecastData() {
    rcFreeHeightField(solid);
    rcFreeCompactHeightfield(chf);
    rcFreeContourSet(cset);
    rcFreePolyMesh(pmesh);
    rcFreePolyMeshDetail(dmesh);
  }
};

struct MeshDeleter {
  void operator()(dtNavMesh* m) const { dtFreeNavMesh(m); }
};
struct QueryDeleter {
  void operator()(dtNavMeshQuery* q) const { dtFreeNavMeshQuery(q); }
};
struct CrowdDeleter {
  void operator()(dtCrowd* c) const { dtFreeCrowd(c); }
};

struct Impl {
  std::unique_ptr<dtNavMesh, MeshDeleter> mesh;
  std::unique_ptr<dtNavMeshQuery, QueryDeleter> query;
  std::unique_ptr<dtCrowd, CrowdDeleter> crowd;
  dtQueryFilter filter;
  NavMeshBuildSettings settings;
  std::vector<NavMeshAgent*> agents;
  bool dirty = true;
  // Wall seconds inside Detour's calls (see NavigationWorld::librarySeconds).
  mutable double librarySeconds = 0;
  MemoryMeshCache cache;
  NavigationWorld::MeshSource source = NavigationWorld::MeshSource::None;

  void clearMesh();
  bool adopt(unsigned char* data, int size, const NavMeshBuildSettings& s);
  // Adopts a copy of Detour data kept elsewhere.
  bool adoptCopy(const MeshBytes& bytes, const NavMeshBuildSettings& s);
  std::optional<std::pair<dtPolyRef, glm::vec3>> nearest(glm::vec3 p, glm::vec3 extents) const;
  std::vector<glm::vec3> straight(glm::vec3 from, glm::vec3 to, const dtPolyRef* path,
                                  int count) const;
  float pathLength(glm::vec3 from, glm::vec3 to, const dtPolyRef* path, int count) const;
  dtCrowdAgentParams paramsOf(const NavMeshAgent& a) const;
  void place(NavMeshAgent& a);
  void unplace(NavMeshAgent& a);
  void update(float dt);
};

} // namespace engine::navigation_detail
