#pragma once

#include <vector>

#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_source.h"
#include "engine/scene/component.h"
#include "engine/scene/ref.h"

// The map scene's sound registry: the clips the scene assigns, the mission cues (each silent
// while GameR::bSound is off), the radio chatter and the heartbeat. Sits on the map scene's
// object tagged "Games".
class GameSoundResPlayR : public engine::Component {
public:
  // The registry of the loaded map scene, set at its creation.
  static engine::Ref<GameSoundResPlayR> gameSoundResPlayR;
  // Empty until a map scene is created.
  static void resetStatics();

  engine::AudioClipRef button, dryFire, drinkMedical, switchSlight, m4clipin, m4clipout, ak47Clipin,
      ak37Clipout, win, lost, warning, outStar, win1, lost1, cBtn, zExplosion, back, go, defuse,
      goodone, nextWave, grenadeWarn, heart_beatSound, moneytake;
  std::vector<engine::AudioClipRef> die, m4shoot, ak47Shoot, hit, footStepClips, nices,
      surroundings2, helpmes, thanks, ambiences, radio, ricochets;

  engine::Ref<engine::AudioSource> commonAudio, commonAudio2, footStepAudio, niceAudio, hitAudio,
      dieAudio, heart_beatSoundAudio, radioAudio;

  // Game time of the last radio chatter; 0 before the first.
  float PlayRadioTime = 0;
  // The next footstep clip and the direction the steps walk the list.
  int index = 0;
  int st = 1;

  void ButtonClick();
  void SwitchShotSound();
  void DrinkMedkitSound();
  void footStep();
  void PlayNiceSound();
  void PlayHit();
  void PlayGDie();
  void PlayZDie(const engine::AudioClipRef& clip);
  void PlayLost();
  void DryFire();
  void PlayWarning();
  void PlayZExplosion();
  void PlayGo();
  void PlayDefuse();
  void PlayGoodOne();
  void PlayMoneyTake();
  void PlayNextWave();
  void PlayRicochet();
  void PlayRadio();
  void PlayWin();
  void PlayWin1();
  void PlayLost1();
  void PlayContinue();
  void PlayBack();
  void PlayOutStar();

  // Clip queries for the hostages' own sources; not switched by the sound setting.
  engine::AudioClipRef GetThanks() const;
  engine::AudioClipRef GetHelpMe() const;

  void awake() override;
  void update() override;
  void onDestroy() override;
  static void describe(engine::ClassBuilder<GameSoundResPlayR>& c);
};
