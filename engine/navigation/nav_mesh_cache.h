#pragma once

// Private to engine/navigation: built meshes kept for the next load of the same geometry, in
// memory for this process and in the data folder's cache for later ones.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "engine/navigation/nav_mesh_build_settings.h"

namespace engine::navigation_detail {

using MeshBytes = std::vector<unsigned char>;

// Names the mesh that the geometry and settings build; any change of either gives another key.
uint64_t meshKey(const std::vector<glm::vec3>& vertices, const std::vector<int>& triangles,
                 const NavMeshBuildSettings& settings);

// The few meshes built last in this process, the most recent first. Bounded, so that a long
// run through many maps holds no more than a handful of them.
class MemoryMeshCache {
public:
  const MeshBytes* find(uint64_t key);
  void put(uint64_t key, MeshBytes bytes);
  void clear() { m_entries.clear(); }

private:
  struct Entry {
    uint64_t key = 0;
    MeshBytes bytes;
  };
  std::vector<Entry> m_entries;
};

// "navmesh-<key>.bin" in the cache folder.
std::string cacheFileName(uint64_t key);
// The Detour data of the cache file for `key`, or nothing when there is none or it fails the
// checks (its size, header, key and a hash of the whole file), so Detour never reads a stale,
// cut or foreign file.
std::optional<MeshBytes> readCacheFile(uint64_t key);
// Best effort: a cache that cannot be written only costs the next process a build.
void writeCacheFile(uint64_t key, const MeshBytes& bytes);

} // namespace engine::navigation_detail
