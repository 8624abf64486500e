/*
 * Stores built navigation meshes as bytes under a 64-bit key, in a short in-memory list and in one
 * file per key. The key hashes the geometry, the build settings and the format versions, so a
 * change in any of them leads to another entry instead of a stale mesh. The reader and the writer
 * share one layout by fixed offsets and must be changed together. Nothing here locks.
 */
#include "engine/navigation/nav_mesh_cache.h"

#include <algorithm>
#include <cstring>

#include "DetourNavMesh.h"

#include "engine/core/log.h"
#include "engine/platform/app_folders.h"
#include "engine/platform/files.h"

namespace engine::navigation_detail {

namespace {

constexpr size_t kMemoryMeshes = 4;
// Exactly eight characters with no terminating zero, so it is compared and copied by size, never
// as a string.
constexpr char kMagic[8] = {'V', 'N', 'A', 'V', 'M', 'E', 'S', 'H'};
// Raised whenever the file layout or the way the mesh is built changes.
constexpr uint32_t kFormatVersion = 1;
// Magic, format version, Detour's data version, key, payload size; the payload; a hash of all
// that precedes it.
constexpr size_t kHeaderSize = 8 + 4 + 4 + 8 + 8;
constexpr size_t kTrailerSize = 8;
constexpr size_t kMaxFileBytes = size_t(256) << 20;

static_assert(sizeof(glm::vec3) == 3 * sizeof(float), "vertices are hashed as packed floats");

// A word-at-a-time 64-bit hash: not for security, only to tell meshes and damaged files apart.
class Hasher {
public:
  // Whole words are copied out, so the data needs no alignment. The last 0 to 7 bytes are mixed
  // with their count in the top byte: 12 bytes make one word, then four bytes tagged 4. The
  // closing mix runs on every call, so splitting the same bytes over several calls gives another
  // hash.
  void add(const void* data, size_t n) {
    const auto* p = static_cast<const unsigned char*>(data);
    for (; n >= 8; p += 8, n -= 8) {
      uint64_t w;
      std::memcpy(&w, p, 8);
      mix(w);
    }
    uint64_t tail = 0;
    std::memcpy(&tail, p, n);
    mix(tail ^ (uint64_t(n) << 56));
  }
  template <typename T> void addValue(T v) { add(&v, sizeof(v)); }
  uint64_t finish() const {
    uint64_t h = m_h;
    h ^= h >> 33;
    h *= 0xff51afd7ed558ccdULL;
    h ^= h >> 33;
    h *= 0xc4ceb9fe1a85ec53ULL;
    h ^= h >> 33;
    return h;
  }

private:
  // The rotation between the two multiplications makes the result depend on the order of the
  // words.
  void mix(uint64_t w) {
    m_h ^= w * 0x9fb21c651e98df25ULL;
    m_h = ((m_h << 29) | (m_h >> 35)) * 0xbf58476d1ce4e5b9ULL;
  }
  uint64_t m_h = 0x243f6a8885a308d3ULL;
};

uint64_t hashBytes(const unsigned char* data, size_t n) {
  Hasher h;
  h.add(data, n);
  return h.finish();
}

// Copies bytes because a field may be unaligned, as the trailer is after a payload of odd length.
// Values keep the machine's byte order.
template <typename T> void putValue(unsigned char* p, T v) {
  std::memcpy(p, &v, sizeof(v));
}

template <typename T> T getValue(const unsigned char* p) {
  T v;
  std::memcpy(&v, p, sizeof(v));
  return v;
}

} // namespace

uint64_t meshKey(const std::vector<glm::vec3>& vertices, const std::vector<int>& triangles,
                 const NavMeshBuildSettings& s) {
  Hasher h;
  h.addValue(kFormatVersion);
  h.addValue(int32_t(DT_NAVMESH_VERSION));
  // Together with the three integers below, this covers every field of the settings. A field added
  // there must be added here, or meshes built with different values of it would share a key.
  for (float f :
       {s.cellSize, s.cellHeight, s.agentHeight, s.agentRadius, s.agentMaxClimb, s.agentMaxSlope,
        s.edgeMaxLength, s.edgeMaxError, s.detailSampleDistance, s.detailSampleMaxError})
    h.addValue(f);
  for (int i : {s.regionMinSize, s.regionMergeSize, s.vertsPerPoly}) h.addValue(int32_t(i));
  // The counts go in ahead of the data, so that the border between vertices and triangles is part
  // of the key.
  h.addValue(uint64_t(vertices.size()));
  h.add(vertices.data(), vertices.size() * sizeof(glm::vec3));
  h.addValue(uint64_t(triangles.size()));
  h.add(triangles.data(), triangles.size() * sizeof(int));
  return h.finish();
}

// A hit moves to the front and the entries before it shift back by one: A B C becomes C A B when C
// is found. The pointer is good only until the next find or put, which may reorder the list.
const MeshBytes* MemoryMeshCache::find(uint64_t key) {
  auto it = std::find_if(m_entries.begin(), m_entries.end(),
                         [key](const Entry& e) { return e.key == key; });
  if (it == m_entries.end()) return nullptr;
  std::rotate(m_entries.begin(), it, it + 1);
  return &m_entries.front().bytes;
}

void MemoryMeshCache::put(uint64_t key, MeshBytes bytes) {
  // A successful find has already moved the entry to the front, so that is the one to overwrite.
  if (find(key)) {
    m_entries.front().bytes = std::move(bytes);
    return;
  }
  // The list is ordered by last use, so the back entry is the one unused for longest.
  if (m_entries.size() >= kMemoryMeshes) m_entries.pop_back();
  m_entries.insert(m_entries.begin(), Entry{key, std::move(bytes)});
}

std::string cacheFileName(uint64_t key) {
  static constexpr char kHex[] = "0123456789abcdef";
  std::string name = "navmesh-";
  // Takes four bits at a time from the top and keeps leading zeros, so names have equal length:
  // key 0x2a gives navmesh-000000000000002a.bin.
  for (int shift = 60; shift >= 0; shift -= 4) name += kHex[(key >> shift) & 0xf];
  return name + ".bin";
}

std::optional<MeshBytes> readCacheFile(uint64_t key) {
  auto path = AppFolders::cacheFile(cacheFileName(key));
  if (!path || !Files::exists(*path)) return std::nullopt;
  auto file = Files::readAllBytes(*path, kMaxFileBytes);
  if (!file) return std::nullopt;
  auto reject = [&](const char* why) -> std::optional<MeshBytes> {
    log::warning("navigation: ignoring the cached mesh " + *path + " (" + why +
                 "); building it again");
    return std::nullopt;
  };
  const MeshBytes& f = *file;
  // Must come first: the field reads below rely on it, and so does the payload size subtraction,
  // which would wrap around on a shorter file.
  if (f.size() < kHeaderSize + kTrailerSize) return reject("too short");
  const unsigned char* p = f.data();
  if (std::memcmp(p, kMagic, sizeof(kMagic)) != 0) return reject("not a mesh file");
  if (getValue<uint32_t>(p + 8) != kFormatVersion ||
      getValue<int32_t>(p + 12) != int32_t(DT_NAVMESH_VERSION))
    return reject("another version");
  if (getValue<uint64_t>(p + 16) != key) return reject("another mesh");
  uint64_t payload = getValue<uint64_t>(p + 24);
  if (payload != f.size() - kHeaderSize - kTrailerSize) return reject("wrong size");
  size_t body = f.size() - kTrailerSize;
  // The hash covers header and payload but not itself. With a 100-byte payload the file has 140
  // bytes and the hash covers the first 132.
  if (hashBytes(p, body) != getValue<uint64_t>(p + body)) return reject("damaged");
  return MeshBytes(p + kHeaderSize, p + body);
}

void writeCacheFile(uint64_t key, const MeshBytes& bytes) {
  auto path = AppFolders::cacheFile(cacheFileName(key));
  if (!path) return;
  Files::Bytes f(kHeaderSize + bytes.size() + kTrailerSize);
  unsigned char* p = f.data();
  std::memcpy(p, kMagic, sizeof(kMagic));
  putValue(p + 8, kFormatVersion);
  putValue(p + 12, int32_t(DT_NAVMESH_VERSION));
  putValue(p + 16, key);
  putValue(p + 24, uint64_t(bytes.size()));
  if (!bytes.empty()) std::memcpy(p + kHeaderSize, bytes.data(), bytes.size());
  const size_t body = kHeaderSize + bytes.size();
  // Written last, since it covers all the bytes put in place above.
  putValue(p + body, hashBytes(p, body));
  Files::writeAllBytes(*path, f);
}

} // namespace engine::navigation_detail
