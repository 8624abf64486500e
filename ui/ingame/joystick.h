#pragma once

#include <glm/glm.hpp>

#include "engine/input/touch.h"
#include "engine/scene/component.h"
#include "engine/scene/ref.h"

// The floating movement stick, on the knob image; its base is the knob's sibling "StickBg". A
// touch taken by the stick puts base and knob under the finger; the knob then follows that
// finger within `m_Size` pixels of the base. The output is the knob's offset in pixels times
// 0.006, not normalised. Positions are screen pixels, origin bottom-left.
class Joystick : public engine::Component {
public:
  // (knob - base) x 0.006 per axis; (0, 0) while released.
  glm::vec2 position{0.0f};
  // Radius the knob may leave the base, pixels.
  float m_Size = 0;
  engine::Ref<engine::GameObject> _bg;
  // Finger holding the stick; -1 while free.
  int touchID = -1;

  engine::GameObject* bg() const { return _bg.get(); }
  glm::vec2 basePixel() const { return m_base; }
  glm::vec2 knobPixel() const { return m_knob; }

  // Takes a free stick with this touch's finger and moves base and knob under it.
  void JoystickAdjust(const engine::Touch& touch);
  void ResetJoystick();

  void awake() override;
  void update() override;
  static void describe(engine::ClassBuilder<Joystick>& c);

private:
  void placeKnob(glm::vec2 pixel);
  void computePosition();

  glm::vec2 m_base{0.0f};
  glm::vec2 m_knob{0.0f};
};
