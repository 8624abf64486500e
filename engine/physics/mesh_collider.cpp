/*
 * Stores a triangle mesh and filters its indices. The lists are kept as given, and
 * validTriangles() does the filtering afresh on each call, so callers that need safe indices must
 * use it rather than triangles().
 */
#include "engine/physics/mesh_collider.h"

#include "engine/core/log.h"
#include "engine/scene/game_object.h"
#include "engine/scene/world.h"

namespace engine {

void MeshCollider::describe(ClassBuilder<MeshCollider>& c) {
  c.field("vertices", &MeshCollider::m_vertices)
      .field("triangles", &MeshCollider::m_triangles)
      .field("convex", &MeshCollider::m_convex);
}

void MeshCollider::setMesh(std::vector<glm::vec3> vertices, std::vector<int> triangles) {
  m_vertices = std::move(vertices);
  m_triangles = std::move(triangles);
  // The sizes also differ when the index count is not a multiple of three: seven good indices
  // yield six.
  if (validTriangles().size() != m_triangles.size())
    log::error("physics: mesh collider on \"" + (gameObject() ? gameObject()->path() : "") +
               "\" has triangles outside its vertex list; they are left out");
  changed();
}

void MeshCollider::setConvex(bool convex) {
  m_convex = convex;
  changed();
}

std::vector<int> MeshCollider::validTriangles() const {
  std::vector<int> out;
  int n = static_cast<int>(m_vertices.size());
  // Written as i + 2 < size because size - 2 would wrap around for an empty list.
  for (size_t i = 0; i + 2 < m_triangles.size(); i += 3) {
    int a = m_triangles[i], b = m_triangles[i + 1], c = m_triangles[i + 2];
    // One bad index drops the whole triangle.
    if (a < 0 || b < 0 || c < 0 || a >= n || b >= n || c >= n) continue;
    out.insert(out.end(), {a, b, c});
  }
  return out;
}

bool MeshCollider::containsPoint(glm::vec3) const {
  return false;
}

} // namespace engine
