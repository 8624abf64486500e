/*
 * Turns the pilots' wishes into engine touches with up to three held fingers: look, stick and
 * button. Each keeps the id it got from the input when it went down, and -1 means it is up. Look
 * and stick spend their first call landing on a free spot and move only on later calls, so callers
 * repeat them every frame.
 */
#include "app/autopilot/hand.h"

#include <array>

#include "app/autopilot/screen_view.h"
#include "engine/input/input.h"
#include "engine/platform/screen.h"

namespace {

glm::vec2 centreOf(const glm::vec4& r) {
  // The rect is a corner plus a size: {100, 40, 60, 20} gives (130, 50).
  return {r.x + r.z * 0.5f, r.y + r.w * 0.5f};
}

} // namespace

bool Hand::tap(const std::string& widget) {
  // Checked before the stick is lifted, so a tap on a missing widget does not interrupt walking.
  if (!engine::Input::findClickable(widget)) return false;
  liftStick();
  return engine::Input::get().tapWidget(widget) >= 0;
}

bool Hand::holdButton(const std::string& widget) {
  if (holding(widget)) return true;
  // The old button goes up before the new one is looked up, so a failed call leaves nothing held.
  releaseButton();
  auto target = engine::Input::findClickable(widget);
  if (!target) return false;
  engine::Input& input = engine::Input::get();
  m_buttonFinger = input.freeFingerId();
  glm::vec2 at = centreOf(target->rect);
  input.touchBegin(m_buttonFinger, at.x, at.y);
  m_button = widget;
  return true;
}

void Hand::releaseButton() {
  if (m_buttonFinger < 0) return;
  engine::Input::get().touchEnd(m_buttonFinger);
  m_buttonFinger = -1;
  m_button.clear();
}

bool Hand::holding(const std::string& widget) const {
  return m_buttonFinger >= 0 && m_button == widget;
}

bool Hand::placeLook(float leftBound) {
  const float w = static_cast<float>(engine::Screen::width());
  const float h = static_cast<float>(engine::Screen::height());
  // A few resting places for the thumb, tried in turn so the finger never lands on a button.
  static constexpr std::array<glm::vec2, 6> kHomes{glm::vec2{0.62f, 0.45f}, {0.7f, 0.6f},
                                                   {0.55f, 0.3f},           {0.66f, 0.75f},
                                                   {0.75f, 0.35f},          {0.58f, 0.6f}};
  for (size_t i = 0; i < kHomes.size(); ++i) {
    glm::vec2 p = kHomes[(m_homeIndex + i) % kHomes.size()] * glm::vec2(w, h);
    // With a width of 1920 and a bound of 1200, 0.62 gives 1190, short of 1220, so x becomes 1220
    // + 216 = 1436.
    if (p.x < leftBound + 20.0f) p.x = leftBound + 20.0f + (w - leftBound) * 0.3f;
    if (!ScreenView::isFree(p)) continue;
    // The next landing starts its search one place further on.
    m_homeIndex = static_cast<int>((m_homeIndex + i + 1) % kHomes.size());
    engine::Input& input = engine::Input::get();
    m_lookFinger = input.freeFingerId();
    m_lookPosition = p;
    input.touchBegin(m_lookFinger, p.x, p.y);
    return true;
  }
  return false;
}

bool Hand::look(glm::vec2 delta, float leftBound) {
  if (m_lookFinger < 0) {
    placeLook(leftBound);
    return false;
  }
  const float w = static_cast<float>(engine::Screen::width());
  const float h = static_cast<float>(engine::Screen::height());
  glm::vec2 next = m_lookPosition + delta;
  // The step is dropped here, not clamped; false tells the caller to keep it pending.
  if (next.x < leftBound + 2.0f || next.x > w - 2.0f || next.y < 2.0f || next.y > h - 2.0f) {
    liftLook();
    return false;
  }
  if (delta == glm::vec2(0.0f)) return true;
  m_lookPosition = next;
  engine::Input::get().touchMove(m_lookFinger, next.x, next.y);
  return true;
}

void Hand::liftLook() {
  if (m_lookFinger < 0) return;
  engine::Input::get().touchEnd(m_lookFinger);
  m_lookFinger = -1;
}

bool Hand::placeStick(float rightBound, float topBound) {
  // Low in the middle of the area, clear of the counters along its bottom edge.
  static constexpr std::array<glm::vec2, 5> kHomes{
      glm::vec2{0.5f, 0.55f}, {0.4f, 0.7f}, {0.6f, 0.4f}, {0.3f, 0.5f}, {0.5f, 0.85f}};
  for (glm::vec2 home : kHomes) {
    // Homes are fractions of the stick's area: bounds of 576 and 594 put the first at (288, 327).
    glm::vec2 p = home * glm::vec2(rightBound, topBound);
    if (!ScreenView::isFree(p)) continue;
    engine::Input& input = engine::Input::get();
    m_stickFinger = input.freeFingerId();
    m_stickHome = p;
    input.touchBegin(m_stickFinger, p.x, p.y);
    return true;
  }
  return false;
}

bool Hand::push(glm::vec2 offset, float rightBound, float topBound) {
  if (m_stickFinger < 0) {
    placeStick(rightBound, topBound);
    return false;
  }
  // Measured from the landing point, so repeating an offset holds the stick steady.
  glm::vec2 p = m_stickHome + offset;
  engine::Input::get().touchMove(m_stickFinger, p.x, p.y);
  return true;
}

void Hand::liftStick() {
  if (m_stickFinger < 0) return;
  engine::Input::get().touchEnd(m_stickFinger);
  m_stickFinger = -1;
}

// Can be called every frame, since each call returns at once when its finger is up.
void Hand::liftAll() {
  liftLook();
  liftStick();
  releaseButton();
}
