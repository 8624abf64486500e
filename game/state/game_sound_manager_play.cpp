/*
 * Keeps the ambience going by polling: update starts a clip when one is wanted and the source is
 * idle, and stops it once gameplay ends or the sound is switched off.
 */
#include "game/state/game_sound_manager_play.h"

#include "engine/scene/world.h"
#include "game/missions/game_play_r.h"
#include "game/state/game_r.h"
#include "game/state/game_sound_res_play_r.h"
#include "game/state/sound_cue.h"

namespace {}

void GameSoundManagerPlay::describe(engine::ClassBuilder<GameSoundManagerPlay>&) {}

void GameSoundManagerPlay::awake() {
  engine::AudioSource* s = sound_cue::makeSource(*this);
  s->setMinDistance(0);
  s->setMaxDistance(0);
  gameAudio = s;
}

void GameSoundManagerPlay::update() {
  engine::AudioSource* s = gameAudio.get();
  if (!s) return;
  bool wanted = GameR::gameState == GameState::GAMEPLAY && GameR::bSound;
  // An idle source gets a fresh pick, so the ambience carries on after a clip ends.
  if (wanted && !s->isPlaying()) {
    GameSoundResPlayR* registry = GamePlayR::gameSoundResPlay.get();
    if (!registry) registry = GameSoundResPlayR::gameSoundResPlayR.get();
    if (!registry) return;
    sound_cue::play(gameAudio, sound_cue::pick(registry->surroundings2));
  } else if (!wanted && s->isPlaying()) {
    s->stop();
  }
}
