#pragma once

#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_source.h"
#include "engine/scene/component.h"
#include "engine/scene/ref.h"

// The menu scene's sound registry: the clips the scene assigns and the menu cues, each silent
// while GameR::bSound is off. Sits on the menu scene's object tagged "Games".
class GameSoundResR : public engine::Component {
public:
  // The registry of the loaded menu scene, set at its first update.
  static engine::Ref<GameSoundResR> gameSoundRes;
  // Empty until a menu scene is created.
  static void resetStatics();

  engine::AudioClipRef button;
  engine::AudioClipRef kehuanBtn;
  engine::AudioClipRef menuSound;
  engine::AudioClipRef upgrade;
  engine::AudioClipRef buyBullet;
  engine::AudioClipRef back;
  engine::AudioClipRef equip;
  engine::AudioClipRef unlock;
  engine::AudioClipRef upgrading;

  engine::Ref<engine::AudioSource> commonAudio;
  engine::Ref<engine::AudioSource> commonAudio2;

  void ButtonClick();
  void PlayButtonClick();
  void PlayBack();
  void PlayEquip();
  void PlayUnlock();
  void PlayUpgrading();
  void PlayUpgrade();
  void PlayBuyBullet();

  void start() override;
  void onDestroy() override;
  static void describe(engine::ClassBuilder<GameSoundResR>& c);
};
