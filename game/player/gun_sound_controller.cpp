/*
 * Gives a controller its audio sources and runs one step of a sound chain: test the sound switch,
 * play the clip, schedule the next step.
 */
#include "game/player/gun_sound_controller.h"

#include "engine/audio/audio_source.h"
#include "engine/scene/game_object.h"
#include "engine/scene/timed_calls.h"
#include "game/state/game_r.h"

engine::AudioSource* GunSoundController::addSource(const engine::AudioClipRef& clip) {
  auto* source = gameObject()->add<engine::AudioSource>();
  source->setLoop(false);
  source->setPlayOnCreate(false);
  source->setVolume(1.0f);
  source->setClip(clip);
  return source;
}

bool GunSoundController::step(const engine::Ref<engine::AudioSource>& source,
                              const engine::AudioClipRef& clip, const char* next, float delay) {
  if (!GameR::bSound) return false;
  // An empty clip field is a silent step; the chain goes on.
  if (engine::AudioSource* s = source.get(); s && clip) {
    s->setClip(clip);
    s->play();
  }
  // The delay counts from this call, not from the clip's end.
  if (next) engine::invoke(*this, next, delay);
  return true;
}
