/*
 * Moves a factor between 0 and 1 by the unscaled frame time and hands its eased value to apply().
 * update() calls advance(), which uses up the delay, steps the factor, handles the ends by style
 * and then samples.
 */
#include "engine/widgets/tween.h"

#include <cmath>

#include "engine/scene/time.h"

namespace engine {

void Tween::resetToBeginning() {
  m_factor = m_forward ? 0.0f : 1.0f;
  m_delayLeft = delay;
  sample(m_factor);
}

void Tween::play(bool forward) {
  m_forward = forward;
  // On a tween that is already enabled only the direction changes; the factor and any delay left
  // carry on.
  if (!enabled()) setEnabled(true);
}

void Tween::sample(float factor) {
  float f = factor < 0 ? 0 : (factor > 1 ? 1 : factor);
  float t = f;
  switch (easing) {
  case TweenEasing::Linear:
    break;
  case TweenEasing::EaseIn:
    t = f * f;
    break;
  case TweenEasing::EaseOut:
    t = 1 - (1 - f) * (1 - f);
    break;
  case TweenEasing::EaseInOut:
    t = f * f * (3 - 2 * f);
    break;
  }
  apply(t);
}

void Tween::onEnable() {
  m_delayLeft = delay;
}

void Tween::update() {
  advance(Time::unscaledDeltaTime());
}

void Tween::advance(float dt) {
  if (m_delayLeft > 0) {
    m_delayLeft -= dt;
    if (m_delayLeft > 0) return;
    // Time beyond the delay is not lost: with 0.1 s left and a frame of 0.25 s, the tween moves by
    // 0.15 s at once.
    dt = -m_delayLeft;
    m_delayLeft = 0;
  }
  // A duration of zero or less covers the whole range in one step.
  float step = duration > 0 ? dt / duration : 1.0f;
  m_factor += m_forward ? step : -step;
  bool finished = false;
  switch (style) {
  case TweenStyle::Once:
    if (m_forward ? m_factor >= 1 : m_factor <= 0) {
      m_factor = m_forward ? 1.0f : 0.0f;
      finished = true;
    } else {
      m_factor = m_factor < 0 ? 0.0f : (m_factor > 1 ? 1.0f : m_factor);
    }
    break;
  case TweenStyle::Loop:
    // Keeps the overshoot: 1.25 becomes 0.25, and in reverse -0.25 becomes 0.75.
    if (m_factor > 1) m_factor -= std::floor(m_factor);
    if (m_factor < 0) m_factor += std::ceil(-m_factor);
    break;
  case TweenStyle::PingPong:
    // Repeats because one long step can pass several ends: 2.5 reflects to -0.5, then to 0.5 going
    // forward.
    while (m_factor > 1 || m_factor < 0) {
      if (m_factor > 1) {
        m_factor = 2 - m_factor;
        m_forward = false;
      } else {
        m_factor = -m_factor;
        m_forward = true;
      }
    }
    break;
  }
  sample(m_factor);
  if (finished) {
    // Disabled before the callbacks, so one that calls play() enables it again and the restart
    // holds.
    setEnabled(false);
    // A binding may destroy this tween, so the reference is tested before the member listeners are
    // touched.
    Ref<Tween> self(this);
    invokeAll(onFinished);
    if (self) finishedListeners.invoke();
  }
}

void Tween::describe(ClassBuilder<Tween>& b) {
  b.field("duration", &Tween::duration)
      .field("delay", &Tween::delay)
      .field("style", &Tween::style)
      .field("easing", &Tween::easing)
      .field("onFinished", &Tween::onFinished)
      .method("PlayForward", &Tween::playForward)
      .method("PlayReverse", &Tween::playReverse)
      .method("ResetToBeginning", &Tween::resetToBeginning);
}

} // namespace engine
