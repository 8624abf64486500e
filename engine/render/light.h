#pragma once

#include <glm/glm.hpp>

#include "engine/scene/component.h"

namespace engine {

enum class LightType { Spot, Directional, Point };

// A light; only its settings exist here. `enabled` is the component's flag.
// Authored fields: "type" (0 spot, 1 directional, 2 point), "intensity" (1), "color" ([r, g, b,
// a]), "range" (10). Main thread only.
class Light : public Component {
public:
  static void describe(ClassBuilder<Light>& c);

  float intensity() const { return m_intensity; }
  void setIntensity(float i) { m_intensity = i; }
  glm::vec4 color() const { return m_color; }
  void setColor(glm::vec4 c) { m_color = c; }
  float range() const { return m_range; }
  void setRange(float r) { m_range = r; }
  LightType type() const { return m_type; }
  void setType(LightType t) { m_type = t; }

private:
  LightType m_type = LightType::Point;
  float m_intensity = 1;
  glm::vec4 m_color{1.0f};
  float m_range = 10;
};

} // namespace engine
