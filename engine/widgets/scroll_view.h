#pragma once

#include <glm/glm.hpp>

#include "engine/scene/component.h"

namespace engine {

enum class ScrollMovement { Horizontal, Vertical, Free };

// Drags the content of a clipping panel on the same object: the object moves with the finger
// and the panel's clip offset moves back by as much, so the visible region stays where it is on
// screen while the content slides under it. Drags of any toolkit widget inside it (except
// sliders) scroll it. resetPosition() puts the content back where it started. Main thread only.
class ScrollView : public Component {
public:
  ScrollMovement movement = ScrollMovement::Vertical;

  // Moves the content by a movement in screen pixels.
  void scroll(glm::vec2 screenDelta);
  // Moves the content by a movement in the object's parent units.
  void moveRelative(glm::vec2 delta);
  void resetPosition();

  void awake() override;
  static void describe(ClassBuilder<ScrollView>& b);

private:
  glm::vec3 m_startPosition{0.0f};
  glm::vec2 m_startOffset{0.0f};
};

} // namespace engine
