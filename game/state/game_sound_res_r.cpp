/*
 * Plays the menu's cues on two sources, each cue on a fixed one. The registry is published in two
 * places: GameSoundManager::awake puts it in GameR::gameSoundRes, and start puts it in the class's
 * own gameSoundRes. The sources are made in start as well, so a cue called before that has no
 * source to play on. onDestroy withdraws both references.
 */
#include "game/state/game_sound_res_r.h"

#include "engine/core/log.h"
#include "engine/scene/world.h"
#include "game/state/game_r.h"
#include "game/state/sound_cue.h"

engine::Ref<GameSoundResR> GameSoundResR::gameSoundRes;

void GameSoundResR::resetStatics() {
  gameSoundRes.reset();
}

void GameSoundResR::describe(engine::ClassBuilder<GameSoundResR>& c) {
  // The two sources are not registered, since start creates them.
  c.field("button", &GameSoundResR::button)
      .field("kehuanBtn", &GameSoundResR::kehuanBtn)
      .field("menuSound", &GameSoundResR::menuSound)
      .field("upgrade", &GameSoundResR::upgrade)
      .field("buyBullet", &GameSoundResR::buyBullet)
      .field("back", &GameSoundResR::back)
      .field("equip", &GameSoundResR::equip)
      .field("unlock", &GameSoundResR::unlock)
      .field("upgrading", &GameSoundResR::upgrading)
      .method("ButtonClick", &GameSoundResR::ButtonClick)
      .method("PlayButtonClick", &GameSoundResR::PlayButtonClick)
      .method("PlayBack", &GameSoundResR::PlayBack)
      .method("PlayEquip", &GameSoundResR::PlayEquip)
      .method("PlayUnlock", &GameSoundResR::PlayUnlock)
      .method("PlayUpgrading", &GameSoundResR::PlayUpgrading)
      .method("PlayUpgrade", &GameSoundResR::PlayUpgrade)
      .method("PlayBuyBullet", &GameSoundResR::PlayBuyBullet);
}

void GameSoundResR::start() {
  gameSoundRes = this;
  commonAudio = sound_cue::makeSource(*this);
  commonAudio2 = sound_cue::makeSource(*this);
}

void GameSoundResR::onDestroy() {
  engine::log::info("GameSoundResR Destroy");
  // The two references are tested separately, so a newer registry published in either place
  // survives the end of the old one.
  if (GameR::gameSoundRes.get() == this) GameR::gameSoundRes.reset();
  if (gameSoundRes.get() == this) gameSoundRes.reset();
}

void GameSoundResR::ButtonClick() {
  if (GameR::bSound) sound_cue::play(commonAudio, button);
}

void GameSoundResR::PlayButtonClick() {
  if (GameR::bSound) sound_cue::play(commonAudio, kehuanBtn);
}

void GameSoundResR::PlayBack() {
  if (GameR::bSound) sound_cue::play(commonAudio2, back);
}

void GameSoundResR::PlayEquip() {
  if (GameR::bSound) sound_cue::play(commonAudio2, equip);
}

void GameSoundResR::PlayUnlock() {
  if (GameR::bSound) sound_cue::play(commonAudio2, unlock);
}

// Uses commonAudio while PlayUpgrade uses commonAudio2, so the two upgrade sounds do not take each
// other's source.
void GameSoundResR::PlayUpgrading() {
  if (GameR::bSound) sound_cue::play(commonAudio, upgrading, true);
}

void GameSoundResR::PlayUpgrade() {
  // Returning first keeps the log line out as well when the sound is off.
  if (!GameR::bSound) return;
  engine::log::info("PlayUpgrade");
  sound_cue::play(commonAudio2, upgrade);
}

void GameSoundResR::PlayBuyBullet() {
  if (GameR::bSound) sound_cue::play(commonAudio2, buyBullet);
}
