#pragma once

#include <vector>

#include "engine/physics/collider.h"

namespace engine {

// A triangle mesh in the object's local space: `vertices` and `triangles` (three vertex
// indices per triangle, front faces counter-clockwise seen from outside). Without a rigid body
// it is a static mesh that rays hit on front faces only; under a rigid body, or with `convex`,
// it stands for the convex hull of its vertices.
class MeshCollider : public Collider {
public:
  using Base = Collider;

  Shape shape() const override { return Shape::Mesh; }
  const std::vector<glm::vec3>& vertices() const { return m_vertices; }
  const std::vector<int>& triangles() const { return m_triangles; }
  // Triangles with an index out of range are dropped with a logged error.
  void setMesh(std::vector<glm::vec3> vertices, std::vector<int> triangles);
  bool convex() const { return m_convex; }
  void setConvex(bool convex);
  // Always false for a mesh that is not convex: a closed mesh has no inside for queries.
  bool containsPoint(glm::vec3 world) const override;
  // Indices that are in range, whole triangles only.
  std::vector<int> validTriangles() const;

  static void describe(ClassBuilder<MeshCollider>& c);

private:
  std::vector<glm::vec3> m_vertices;
  std::vector<int> m_triangles;
  bool m_convex = false;
};

} // namespace engine
