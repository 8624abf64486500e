#pragma once

#include <vector>

#include <glm/glm.hpp>

#include "engine/scene/component.h"

namespace engine {

// A line through points (tracers, laser sights); stored, not drawn. `enabled` is the
// component's flag. Authored fields: "positions", "startWidth", "endWidth", "startColor",
// "endColor", "useWorldSpace". Main thread only.
class LineRenderer : public Component {
public:
  static void describe(ClassBuilder<LineRenderer>& c);

  int positionCount() const { return static_cast<int>(m_positions.size()); }
  // Growing adds points at the origin.
  void setPositionCount(int count);
  // Out-of-range indices change nothing and read the origin.
  void setPosition(int index, glm::vec3 p);
  glm::vec3 position(int index) const;
  const std::vector<glm::vec3>& positions() const { return m_positions; }
  void setPositions(std::vector<glm::vec3> positions) { m_positions = std::move(positions); }

  float startWidth() const { return m_startWidth; }
  float endWidth() const { return m_endWidth; }
  void setWidth(float start, float end) {
    m_startWidth = start;
    m_endWidth = end;
  }
  glm::vec4 startColor() const { return m_startColor; }
  glm::vec4 endColor() const { return m_endColor; }
  void setColors(glm::vec4 start, glm::vec4 end) {
    m_startColor = start;
    m_endColor = end;
  }
  bool useWorldSpace() const { return m_useWorldSpace; }
  void setUseWorldSpace(bool on) { m_useWorldSpace = on; }

private:
  std::vector<glm::vec3> m_positions;
  float m_startWidth = 1;
  float m_endWidth = 1;
  glm::vec4 m_startColor{1.0f};
  glm::vec4 m_endColor{1.0f};
  bool m_useWorldSpace = true;
};

} // namespace engine
