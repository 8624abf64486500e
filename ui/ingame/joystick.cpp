/*
 * Turns one finger's position into a movement vector. JoystickAdjust gives a free stick to a
 * finger; each update then finds that finger by id, clamps the knob to the radius and derives the
 * output from knob minus base. Once the finger is gone from the touch list, update itself frees
 * the stick, so the output returns to zero even without ResetJoystick.
 */
#include "ui/ingame/joystick.h"

#include "engine/input/input.h"
#include "engine/platform/screen.h"
#include "engine/scene/game_object.h"
#include "engine/scene/transform.h"
#include "engine/scene/world.h"
#include "engine/ui/rect_transform.h"

namespace {

constexpr float kOutputPerPixel = 0.006f;

// Puts an object's pivot on a screen pixel: UI-layer elements through their canvas' scale,
// anything else directly.
void placeAt(engine::GameObject& object, glm::vec2 pixel) {
  if (auto* rect = object.get<engine::RectTransform>()) {
    float scale = engine::RectTransform::pixelScaleOf(&object);
    // Guards the division below against a zero or negative scale.
    if (scale <= 0) scale = 1;
    rect->setWorldPosition(glm::vec3(pixel / scale, 0.0f));
  } else {
    object.transform().setPosition(glm::vec3(pixel, 0.0f));
  }
}

} // namespace

void Joystick::describe(engine::ClassBuilder<Joystick>& /*c*/) {}

void Joystick::awake() {
  // The radius grows with screen height: 80 pixels at 720, 120 at 1080.
  m_Size = static_cast<float>(engine::Screen::height()) * 80.0f / 720.0f;
  if (engine::GameObject* parent = gameObject()->parent())
    for (engine::GameObject* sibling : parent->children())
      if (sibling != gameObject() && sibling->name() == "StickBg") {
        _bg = sibling;
        break;
      }
}

void Joystick::JoystickAdjust(const engine::Touch& touch) {
  // A held stick stays with its finger; further touches are ignored until it is free.
  if (!bg() || touchID != -1) return;
  touchID = touch.fingerId;
  m_base = touch.position;
  placeAt(*bg(), m_base);
  placeKnob(touch.position);
}

void Joystick::ResetJoystick() {
  touchID = -1;
  placeKnob(m_base);
  // Zeroed at once, so code asking before the next update already sees no movement.
  position = glm::vec2(0.0f);
}

void Joystick::update() {
  if (!bg()) return;
  const engine::Touch* held = nullptr;
  for (const engine::Touch& t : engine::Input::get().touches())
    if (t.fingerId == touchID) {
      held = &t;
      break;
    }
  if (held && touchID != -1) {
    glm::vec2 knob = held->position;
    glm::vec2 offset = knob - m_base;
    float distance = glm::length(offset);
    // With a radius of 80, an offset of (0, 160) is pulled back to (0, 80), which gives an output
    // of 0.48.
    if (distance > m_Size) {
      // A finger exactly on the base gives no direction to pull back along.
      knob = distance > 0.00001f ? m_base + offset / distance * m_Size : m_base;
    }
    placeKnob(knob);
  } else {
    touchID = -1;
    placeKnob(m_base);
  }
  computePosition();
}

void Joystick::placeKnob(glm::vec2 pixel) {
  m_knob = pixel;
  placeAt(*gameObject(), pixel);
}

void Joystick::computePosition() {
  position = (m_knob - m_base) * kOutputPerPixel;
}
