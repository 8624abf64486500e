/*
 * Answers a component's queries from its owning object and class record. A detached component gets
 * an empty name and a placeholder class, both function statics so the returned references stay
 * valid.
 */
#include "engine/scene/component.h"

#include "engine/scene/game_object.h"
#include "engine/scene/world.h"

namespace engine {

Component::~Component() = default;

Transform& Component::transform() const {
  return m_object->transform();
}

const std::string& Component::name() const {
  static const std::string empty;
  return m_object ? m_object->name() : empty;
}

const ClassInfo& Component::classInfo() const {
  static const ClassInfo unknown = [] {
    ClassInfo i;
    i.name = "Component";
    return i;
  }();
  return m_info ? *m_info : unknown;
}

bool Component::isActiveAndEnabled() const {
  return m_enabled && !m_destroyed && m_object && m_object->activeInHierarchy();
}

void Component::setEnabled(bool enabled) {
  if (m_enabled == enabled) return;
  m_enabled = enabled;
  // The flag is already changed when the world hears of it; detached or destroyed components just
  // keep the flag.
  if (m_object && !m_destroyed) World::get().componentEnabledChanged(*this);
}

} // namespace engine
