#pragma once

#include <cstdint>
#include <vector>

#include "engine/scene/ref.h"
#include "engine/scene/world.h"

namespace engine {

class Animation;
class Animator;

// Advances every clip animation and animation state machine once per frame, in the frame's
// animation step, by scaled frame time (nothing moves at time scale 0). Components register
// themselves when created; destroyed ones drop out on their own. Owned by the world; main thread
// only.
class AnimationSystem : public System {
public:
  // The world's instance (null before the first reset).
  static AnimationSystem* get();

  void add(Animation& animation);
  void add(Animator& animator);

  // Frame number of the last animation step; a clip started in a frame whose step has not run
  // yet waits for the next one.
  int64_t lastAnimatedFrame() const { return m_lastFrame; }
  bool animatedThisFrame() const;
  // The frame in which something started now must not advance yet: the current frame when its
  // animation step has not run or is running (events), else -1 (it advances next frame).
  static int64_t startHoldFrame();
  // True while the animation step runs (events may start clips then).
  bool inStep() const { return m_inStep; }

  void animate(double dt) override;
  void reset() override;

private:
  std::vector<Ref<Animation>> m_animations;
  std::vector<Ref<Animator>> m_animators;
  // The lists as they were when the step began, walked while events change the lists; kept
  // between frames so that a steady step allocates nothing.
  std::vector<Ref<Animation>> m_stepAnimations;
  std::vector<Ref<Animator>> m_stepAnimators;
  int64_t m_lastFrame = -1;
  bool m_inStep = false;
};

} // namespace engine
