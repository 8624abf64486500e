/*
 * Adds audio sources to an owner's game object and starts clips on them, with a missing source or
 * clip making the call do nothing.
 */
#include "game/state/sound_cue.h"

#include "engine/core/random.h"
#include "engine/scene/game_object.h"

namespace sound_cue {

engine::AudioSource* makeSource(engine::Component& owner, bool loop) {
  engine::AudioSource* s = owner.gameObject()->add<engine::AudioSource>();
  s->setPlayOnCreate(false);
  s->setLoop(loop);
  s->setVolume(1);
  s->setRolloff(engine::AudioRolloff::Linear);
  return s;
}

void play(const engine::Ref<engine::AudioSource>& source, const engine::AudioClipRef& clip,
          bool ifIdle) {
  engine::AudioSource* s = source.get();
  if (!s || !clip) return;
  if (ifIdle && s->isPlaying()) return;
  s->setClip(clip);
  s->play();
}

engine::AudioClipRef pick(const std::vector<engine::AudioClipRef>& clips) {
  if (clips.empty()) return nullptr;
  // Relies on range leaving out its upper bound: three clips give an index of 0, 1 or 2.
  return clips[static_cast<size_t>(
      engine::sharedRandom().range(0, static_cast<int>(clips.size())))];
}

bool playing(const engine::Ref<engine::AudioSource>& source) {
  return source && source->isPlaying();
}

} // namespace sound_cue
