#pragma once

#include <vector>

#include "engine/scene/component.h"
#include "engine/widgets/event_binding.h"
#include "engine/widgets/event_listeners.h"

namespace engine {

enum class TweenStyle { Once, Loop, PingPong };
enum class TweenEasing { Linear, EaseIn, EaseOut, EaseInOut };

// An animation of one property from `from` to `to` over `duration` seconds of unscaled time
// (dialogs open with a tween while the time scale is 0). A tween plays while its component is
// enabled; the kinds below say what they move. The factor runs 0..1 forward and 1..0 in reverse;
// Once stops at the end, disables itself and runs the finished bindings and listeners, Loop
// starts over, PingPong turns round. `delay` seconds pass after each start before it moves.
// Main thread only.
class Tween : public Component {
public:
  float duration = 1.0f;
  float delay = 0.0f;
  TweenStyle style = TweenStyle::Once;
  TweenEasing easing = TweenEasing::Linear;
  std::vector<EventBinding> onFinished;
  EventListeners<> finishedListeners;

  float factor() const { return m_factor; }
  bool forward() const { return m_forward; }
  bool isPlaying() const { return enabled(); }

  // Back to the start of the current direction (0 forward, 1 reverse) and applies it; waits the
  // delay again. Does not start or stop the tween.
  void resetToBeginning();
  // Plays from where the tween stands, in the given direction.
  void play(bool forward);
  void playForward() { play(true); }
  void playReverse() { play(false); }
  // Applies a factor at once without playing.
  void sample(float factor);

  void onEnable() override;
  void update() override;
  static void describe(ClassBuilder<Tween>& b);

protected:
  // Applies the eased factor (0 = from, 1 = to).
  virtual void apply(float t) = 0;

private:
  void advance(float dt);
  float m_factor = 0.0f;
  float m_delayLeft = 0.0f;
  bool m_forward = true;
};

} // namespace engine
