/*
 * Adds its own audio source in start, then compares the switch with the playing state every frame
 * and acts only when they differ.
 */
#include "game/player/effect_sound.h"

#include "engine/audio/audio_source.h"
#include "engine/scene/game_object.h"
#include "engine/scene/world.h"
#include "game/state/game_r.h"

void EffectSound::start() {
  auto* source = gameObject()->add<engine::AudioSource>();
  source->setLoop(true);
  source->setVolume(1);
  source->setClip(shuijing);
  audio = source;
  // With sound off the source stays ready but silent, and update starts it later.
  if (GameR::bSound) source->play();
}

void EffectSound::update() {
  engine::AudioSource* source = audio.get();
  if (!source) return;
  if (GameR::bSound && !source->isPlaying()) {
    source->play();
  } else if (!GameR::bSound && source->isPlaying()) {
    source->stop();
  }
}

void EffectSound::describe(engine::ClassBuilder<EffectSound>& c) {
  c.field("shuijing", &EffectSound::shuijing);
}
