/*
 * Runs the frame's animation step: handles of destroyed components are dropped, then the clip
 * animations advance, then the animators, skipping those that are inactive or disabled. The frame
 * number and the step flag kept here feed startHoldFrame(), which tells a component whether
 * something started now must sit out the current frame.
 */
#include "engine/animation/animation_system.h"

#include "engine/animation/animation.h"
#include "engine/animation/animator.h"

namespace engine {

AnimationSystem* AnimationSystem::get() {
  return World::get().system<AnimationSystem>();
}

void AnimationSystem::add(Animation& animation) {
  m_animations.emplace_back(&animation);
}

void AnimationSystem::add(Animator& animator) {
  m_animators.emplace_back(&animator);
}

bool AnimationSystem::animatedThisFrame() const {
  return m_lastFrame == World::get().clock().frameCount();
}

int64_t AnimationSystem::startHoldFrame() {
  World& w = World::get();
  AnimationSystem* sys = get();
  if (!w.inFrame() || !sys) return -1;
  if (!sys->animatedThisFrame() || sys->inStep()) return w.clock().frameCount();
  return -1;
}

void AnimationSystem::animate(double dt) {
  // Set before anything advances, so during events animatedThisFrame() is already true and
  // startHoldFrame() needs inStep() to still return this frame.
  m_lastFrame = World::get().clock().frameCount();
  std::erase_if(m_animations, [](const Ref<Animation>& a) { return !a; });
  std::erase_if(m_animators, [](const Ref<Animator>& a) { return !a; });
  // Events may create or destroy animated objects: walk copies and re-check each handle.
  m_inStep = true;
  m_stepAnimations.assign(m_animations.begin(), m_animations.end());
  for (auto& a : m_stepAnimations)
    if (a && a->isActiveAndEnabled()) a->advance(dt);
  m_stepAnimators.assign(m_animators.begin(), m_animators.end());
  for (auto& a : m_stepAnimators)
    if (a && a->isActiveAndEnabled()) a->advance(dt);
  m_stepAnimations.clear();
  m_stepAnimators.clear();
  m_inStep = false;
}

void AnimationSystem::reset() {
  m_animations.clear();
  m_animators.clear();
  m_stepAnimations.clear();
  m_stepAnimators.clear();
  m_lastFrame = -1;
  m_inStep = false;
}

} // namespace engine
