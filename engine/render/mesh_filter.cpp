/*
 * Gives an object its mesh, shared until mesh() first swaps in a private copy; after that
 * sharedMesh() returns the copy too.
 */
#include "engine/render/mesh_filter.h"

#include "engine/scene/world.h"

namespace engine {

void MeshFilter::describe(ClassBuilder<MeshFilter>& c) {
  c.field("mesh", &MeshFilter::m_mesh);
}

void MeshFilter::setSharedMesh(MeshRef mesh) {
  m_mesh = std::move(mesh);
  // The new mesh belongs to others, so the next mesh() call must copy again.
  m_own = false;
}

MeshRef MeshFilter::mesh() {
  if (!m_own) {
    m_mesh = m_mesh ? std::make_shared<Mesh>(*m_mesh) : std::make_shared<Mesh>();
    m_own = true;
  }
  return m_mesh;
}

} // namespace engine
