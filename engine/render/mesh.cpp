/*
 * Turns mesh descriptions, read from a resource file or written inline in a field, into Mesh
 * objects. A path goes through Mesh::load, which looks in a process-wide cache before it reads and
 * parses the file; an inline value goes straight to fromValue and is not cached. Callers that load
 * the same path under the same content root receive the same object, so a change made through one
 * handle shows in the others.
 */
#include "engine/render/mesh.h"

#include <map>

#include "engine/animation/descriptor_file.h"
#include "engine/content/content.h"
#include "engine/core/log.h"
#include "engine/scene/world.h"

namespace engine {

namespace {

std::map<std::string, MeshRef>& meshCache() {
  static std::map<std::string, MeshRef> cache;
  return cache;
}

// A missing list is accepted and leaves `out` empty. For N = 3, [[0, 1, 2]] adds one vertex, while
// [[0, 1]] fails; entries before a bad one have already been appended, so callers discard the mesh
// on false.
template <int N> bool readList(const Value* v, std::vector<glm::vec<N, float>>& out) {
  if (!v) return true;
  if (!v->isArray()) return false;
  for (size_t i = 0; i < v->size(); ++i) {
    const Value& e = v->at(i);
    if (!e.isArray() || e.size() != N) return false;
    glm::vec<N, float> p;
    for (int k = 0; k < N; ++k) {
      auto d = e.at(k).asNumber();
      if (!d) return false;
      p[k] = static_cast<float>(*d);
    }
    out.push_back(p);
  }
  return true;
}

} // namespace

void Mesh::resetStatics() {
  meshCache().clear();
}

std::shared_ptr<Mesh> Mesh::fromValue(const Value& v, const std::string& name, std::string* error) {
  auto m = std::make_shared<Mesh>();
  m->name = v["name"].stringOr(name);
  if (!v.isObject() || !readList<3>(v.find("vertices"), m->vertices) ||
      !readList<2>(v.find("uv"), m->uv)) {
    if (error) *error = "a mesh needs \"vertices\" of three numbers and \"uv\" of two";
    return nullptr;
  }
  return m;
}

MeshRef Mesh::load(const std::string& path) {
  Content* content = World::get().content();
  // The content root is part of the key, so the same path under two roots gives two entries.
  std::string key = (content ? content->root() : std::string()) + "|" + path;
  auto& cache = meshCache();
  if (auto it = cache.find(key); it != cache.end()) return it->second;
  auto v = readDescriptor(path, kSuffix, "mesh");
  // Failures are not cached: the next load of this path tries again.
  if (!v) return nullptr;
  std::string error;
  auto m = fromValue(*v, lastPathSegment(path), &error);
  if (!m) {
    log::error("mesh \"" + path + "\": " + error);
    return nullptr;
  }
  cache[key] = m;
  return m;
}

void FieldCodec<MeshRef>::read(MeshRef& out, const Value& v, LoadContext& ctx) {
  if (v.isNull()) return;
  if (auto path = v.asString()) {
    // Null and "" leave `out` as it was; a path that fails to load sets it to null.
    if (path->empty()) return;
    out = Mesh::load(*path);
    if (!out) ctx.error("unknown mesh \"" + *path + "\"");
    return;
  }
  std::string error;
  auto m = Mesh::fromValue(v, "", &error);
  if (!m)
    ctx.error(error);
  else
    out = m;
}

} // namespace engine
