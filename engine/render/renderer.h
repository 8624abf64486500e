#pragma once

#include <vector>

#include "engine/render/material.h"
#include "engine/scene/component.h"

namespace engine {

// What an object is drawn with: its materials. Nothing is drawn; `enabled` (the component's
// flag) says whether it would show. `sharedMaterials` are the authored, shared ones;
// `material()` / `materials()` make this renderer's own copies on first use and put them in
// place of the shared ones, so later changes touch this renderer only.
//
// Authored field: "materials" (list of material paths or inline materials).
// Main thread only.
class Renderer : public Component {
public:
  static void describe(ClassBuilder<Renderer>& c);

  const std::vector<MaterialRef>& sharedMaterials() const { return m_materials; }
  // The list may change length.
  void setSharedMaterials(std::vector<MaterialRef> materials);
  MaterialRef sharedMaterial() const;
  void setSharedMaterial(MaterialRef material);

  // This renderer's own copy of the first material (null when it has none).
  MaterialRef material();
  void setMaterial(MaterialRef material) { setSharedMaterial(std::move(material)); }
  std::vector<MaterialRef> materials();

private:
  MaterialRef ownCopy(size_t index);

  std::vector<MaterialRef> m_materials;
  std::vector<bool> m_own; // m_materials[i] is this renderer's copy
};

} // namespace engine
