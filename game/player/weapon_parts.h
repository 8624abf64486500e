#pragma once

#include "engine/animation/animation.h"
#include "engine/animation/animation_state.h"
#include "engine/camera/camera.h"
#include "engine/scene/game_object.h"
#include "engine/scene/ref.h"

// Small lookups the weapon's firing and reloading halves share.
namespace weaponParts {

template <class T> T* on(const engine::Ref<engine::GameObject>& ref) {
  engine::GameObject* o = ref.get();
  return o ? o->get<T>() : nullptr;
}

// Rewinds a clip, sets its speed and cross-fades it in; nothing when the clip is missing.
inline void playClip(engine::Animation* anim, const char* clip, float speed, float fade) {
  engine::AnimationState* state = anim ? anim->state(clip) : nullptr;
  if (!state) return;
  anim->rewind(clip);
  state->setSpeed(speed);
  anim->crossFade(clip, fade);
}

// The main camera's clip player (the reload and melee camera moves).
inline engine::Animation* cameraAnimation() {
  engine::Camera* cam = engine::Camera::main();
  return cam ? cam->gameObject()->get<engine::Animation>() : nullptr;
}

} // namespace weaponParts
