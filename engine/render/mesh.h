#pragma once

#include <memory>
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "engine/scene/class_info.h"

namespace engine {

// Geometry as far as the game touches it: vertex positions and texture coordinates.
// Authored as resources/<path>.mesh.json or inline: {"vertices": [[x, y, z], ...],
// "uv": [[u, v], ...]}. Main thread only.
struct Mesh {
  std::string name;
  std::vector<glm::vec3> vertices;
  std::vector<glm::vec2> uv;

  // Shared per content folder; empty (and an error line) when missing or malformed.
  static std::shared_ptr<Mesh> load(const std::string& path);
  // Empties the cache; the install and every test reset call it.
  static void resetStatics();
  static std::shared_ptr<Mesh> fromValue(const Value& v, const std::string& name,
                                         std::string* error);

  static constexpr const char* kSuffix = ".mesh.json";
};

using MeshRef = std::shared_ptr<Mesh>;

template <> struct FieldCodec<MeshRef> {
  static void read(MeshRef& out, const Value& v, LoadContext& ctx);
};

} // namespace engine
