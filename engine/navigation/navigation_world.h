#pragma once

#include <memory>
#include <optional>
#include <vector>

#include <glm/glm.hpp>

#include "engine/navigation/nav_mesh_build_settings.h"
#include "engine/scene/world.h"

namespace engine {

class NavMeshAgent;
namespace navigation_detail {
struct Impl;
}

// The navigation mesh of the loaded scene and the crowd of agents walking on it (Recast builds
// the mesh, Detour finds paths and steers). The mesh is built from the scene's static
// colliders (those flagged `isStatic`, engine/physics/collider.h) with the scene's
// NavMeshSettings: at scene load, or on first use when the objects were made another way;
// build() rebuilds it after geometry changed at run time.
//
// A mesh is built once per geometry and settings: the result is kept in memory for the next load
// of the same map in this process and in the data folder's cache for later processes, both keyed
// by a hash of the input, so a changed map or setting builds anew. The cached data is the built
// data itself, so paths are the same either way.
//
// Agents move in step 8 of the frame (animate) by scaled frame time, so never at time scale 0.
// One per process (a built-in system). Main thread only.
class NavigationWorld : public System {
public:
  // Where the current mesh came from.
  enum class MeshSource { None, Built, Memory, Disk };

  NavigationWorld();
  ~NavigationWorld() override;

  // From the static colliders of the scene; false (and a logged line) when there is nothing
  // walkable or Recast fails.
  bool build();
  // From world-space triangles (three indices each).
  bool build(const std::vector<glm::vec3>& vertices, const std::vector<int>& triangles,
             const NavMeshBuildSettings& settings);
  bool hasMesh() const;
  MeshSource meshSource() const;
  int polygonCount() const;
  // Wall seconds spent inside Detour since the last reset: the crowd's update and agent changes,
  // nearest-polygon and path queries, so that a bench can tell the library's part of a frame
  // from ours.
  double librarySeconds() const;

  // The nearest point of the mesh within `maxDistance` (spawn points).
  std::optional<glm::vec3> samplePosition(glm::vec3 point, float maxDistance);
  // Corner points of the shortest path, start and end included; empty when unreachable.
  std::vector<glm::vec3> findPath(glm::vec3 from, glm::vec3 to);

  void animate(double dt) override;
  void sceneLoaded() override;
  // Also forgets the meshes kept in memory (the disk cache stays), as a new process would.
  void reset() override;

  // Engine-internal, called by the agents.
  void addAgent(NavMeshAgent& agent);
  void removeAgent(NavMeshAgent& agent);
  navigation_detail::Impl& impl() { return *m_impl; }
  // Builds the mesh now if the scene has not got one yet.
  bool ensureMesh();

private:
  std::unique_ptr<navigation_detail::Impl> m_impl;
};

} // namespace engine
