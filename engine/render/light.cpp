/*
 * Binds the authored names of a light's four settings to the private members holding them.
 */
#include "engine/render/light.h"

#include "engine/scene/world.h"

namespace engine {

void Light::describe(ClassBuilder<Light>& c) {
  c.field("type", &Light::m_type)
      .field("intensity", &Light::m_intensity)
      .field("color", &Light::m_color)
      .field("range", &Light::m_range);
}

} // namespace engine
