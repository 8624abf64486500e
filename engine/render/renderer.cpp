/*
 * Holds a renderer's materials, with a parallel list of flags marking which are its own copies.
 * Setting a shared material clears the flag, and asking for an own one goes through ownCopy, which
 * replaces the shared entry in place.
 */
#include "engine/render/renderer.h"

#include "engine/scene/world.h"

namespace engine {

void Renderer::describe(ClassBuilder<Renderer>& c) {
  c.field("materials", &Renderer::m_materials);
}

void Renderer::setSharedMaterials(std::vector<MaterialRef> materials) {
  m_materials = std::move(materials);
  m_own.assign(m_materials.size(), false);
}

MaterialRef Renderer::sharedMaterial() const {
  return m_materials.empty() ? nullptr : m_materials.front();
}

void Renderer::setSharedMaterial(MaterialRef material) {
  if (m_materials.empty()) m_materials.resize(1);
  // describe exposes only m_materials, so m_own can be shorter until it is resized here or in
  // ownCopy.
  m_own.resize(m_materials.size(), false);
  m_materials[0] = std::move(material);
  m_own[0] = false;
}

// `index` must be below m_materials.size(). An empty slot gives null and stays unowned, so a
// material set there later is still copied.
MaterialRef Renderer::ownCopy(size_t index) {
  m_own.resize(m_materials.size(), false);
  if (!m_materials[index]) return nullptr;
  if (!m_own[index]) {
    m_materials[index] = m_materials[index]->instance();
    m_own[index] = true;
  }
  return m_materials[index];
}

MaterialRef Renderer::material() {
  return m_materials.empty() ? nullptr : ownCopy(0);
}

std::vector<MaterialRef> Renderer::materials() {
  std::vector<MaterialRef> out;
  for (size_t i = 0; i < m_materials.size(); ++i) out.push_back(ownCopy(i));
  return out;
}

} // namespace engine
