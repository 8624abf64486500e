#pragma once

#include "engine/render/mesh.h"
#include "engine/scene/component.h"

namespace engine {

// Holds an object's mesh. `sharedMesh` is the authored one; `mesh()` makes the object's own
// copy on first use, so texture-coordinate changes stay on this object.
// Authored field: "mesh". Main thread only.
class MeshFilter : public Component {
public:
  static void describe(ClassBuilder<MeshFilter>& c);

  const MeshRef& sharedMesh() const { return m_mesh; }
  void setSharedMesh(MeshRef mesh);
  // The own copy (an empty mesh when there was none).
  MeshRef mesh();

private:
  MeshRef m_mesh;
  bool m_own = false;
};

} // namespace engine
