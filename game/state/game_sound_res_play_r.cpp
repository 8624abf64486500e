/*
 * Plays the mission's cues on eight audio sources that awake creates. A cue method checks
 * GameR::bSound and hands its clip to a source; several cues share a source, so moving a cue
 * changes which sounds compete. While the state is GAMEPLAY, update also runs the timed radio
 * chatter and the low-blood heartbeat. The registry can be reached through its own static
 * reference and through GamePlayR::gameSoundResPlay, and onDestroy releases both.
 */
#include "game/state/game_sound_res_play_r.h"

#include "engine/core/log.h"
#include "engine/core/random.h"
#include "engine/scene/time.h"
#include "engine/scene/timed_calls.h"
#include "engine/scene/world.h"
#include "game/missions/game_play_r.h"
#include "game/player/player_r_manager.h"
#include "game/state/game_r.h"
#include "game/state/sound_cue.h"

engine::Ref<GameSoundResPlayR> GameSoundResPlayR::gameSoundResPlayR;

void GameSoundResPlayR::resetStatics() {
  gameSoundResPlayR.reset();
}

namespace {

constexpr float kFirstRadioDelay = 5;
// Seconds between chatters, counted from the first gameplay update and not from the first chatter,
// so the second comes about 10 seconds after the first.
constexpr float kRadioInterval = 15;

} // namespace

void GameSoundResPlayR::describe(engine::ClassBuilder<GameSoundResPlayR>& c) {
  using S = GameSoundResPlayR;
  // Registers every clip and clip list, but neither the sources, which awake creates, nor the
  // radio and footstep counters. PlayZDie, GetThanks and GetHelpMe are not among the methods. The
  // name "PlayRadio" is also the one update passes to engine::invoke, so change both together.
  c.field("button", &S::button)
      .field("dryFire", &S::dryFire)
      .field("drinkMedical", &S::drinkMedical)
      .field("switchSlight", &S::switchSlight)
      .field("m4clipin", &S::m4clipin)
      .field("m4clipout", &S::m4clipout)
      .field("ak47Clipin", &S::ak47Clipin)
      .field("ak37Clipout", &S::ak37Clipout)
      .field("win", &S::win)
      .field("lost", &S::lost)
      .field("warning", &S::warning)
      .field("outStar", &S::outStar)
      .field("win1", &S::win1)
      .field("lost1", &S::lost1)
      .field("cBtn", &S::cBtn)
      .field("zExplosion", &S::zExplosion)
      .field("back", &S::back)
      .field("go", &S::go)
      .field("defuse", &S::defuse)
      .field("goodone", &S::goodone)
      .field("nextWave", &S::nextWave)
      .field("grenadeWarn", &S::grenadeWarn)
      .field("heart_beatSound", &S::heart_beatSound)
      .field("moneytake", &S::moneytake)
      .field("die", &S::die)
      .field("m4shoot", &S::m4shoot)
      .field("ak47Shoot", &S::ak47Shoot)
      .field("hit", &S::hit)
      .field("footStepClips", &S::footStepClips)
      .field("nices", &S::nices)
      .field("surroundings2", &S::surroundings2)
      .field("helpmes", &S::helpmes)
      .field("thanks", &S::thanks)
      .field("ambiences", &S::ambiences)
      .field("radio", &S::radio)
      .field("ricochets", &S::ricochets)
      .method("ButtonClick", &S::ButtonClick)
      .method("SwitchShotSound", &S::SwitchShotSound)
      .method("DrinkMedkitSound", &S::DrinkMedkitSound)
      .method("footStep", &S::footStep)
      .method("PlayNiceSound", &S::PlayNiceSound)
      .method("PlayHit", &S::PlayHit)
      .method("PlayGDie", &S::PlayGDie)
      .method("PlayLost", &S::PlayLost)
      .method("DryFire", &S::DryFire)
      .method("PlayWarning", &S::PlayWarning)
      .method("PlayZExplosion", &S::PlayZExplosion)
      .method("PlayGo", &S::PlayGo)
      .method("PlayDefuse", &S::PlayDefuse)
      .method("PlayGoodOne", &S::PlayGoodOne)
      .method("PlayMoneyTake", &S::PlayMoneyTake)
      .method("PlayNextWave", &S::PlayNextWave)
      .method("PlayRicochet", &S::PlayRicochet)
      .method("PlayRadio", &S::PlayRadio)
      .method("PlayWin", &S::PlayWin)
      .method("PlayWin1", &S::PlayWin1)
      .method("PlayLost1", &S::PlayLost1)
      .method("PlayContinue", &S::PlayContinue)
      .method("PlayBack", &S::PlayBack)
      .method("PlayOutStar", &S::PlayOutStar);
}

void GameSoundResPlayR::awake() {
  gameSoundResPlayR = this;
  engine::AudioSource* sources[] = {sound_cue::makeSource(*this), sound_cue::makeSource(*this),
                                    sound_cue::makeSource(*this), sound_cue::makeSource(*this),
                                    sound_cue::makeSource(*this), sound_cue::makeSource(*this),
                                    sound_cue::makeSource(*this), sound_cue::makeSource(*this)};
  for (int i = 0; i < 8; ++i) {
    // Flat sound: the first five sources at no distance at all, the last three capped only.
    if (i < 5) sources[i]->setMinDistance(0);
    sources[i]->setMaxDistance(0);
  }
  // The order ties in with the loop above: commonAudio to hitAudio are the five with a minimum
  // distance of 0, while the last three keep the minimum that makeSource gave them.
  commonAudio = sources[0];
  commonAudio2 = sources[1];
  footStepAudio = sources[2];
  niceAudio = sources[3];
  hitAudio = sources[4];
  dieAudio = sources[5];
  heart_beatSoundAudio = sources[6];
  radioAudio = sources[7];
  // update starts the heartbeat with a bare play(), so the clip has to be set here.
  heart_beatSoundAudio->setClip(heart_beatSound);
}

void GameSoundResPlayR::onDestroy() {
  engine::log::info("Sound Clip Destroy");
  // Each reference is cleared only if it still points here, so a registry that has since taken its
  // place stays published.
  if (GamePlayR::gameSoundResPlay.get() == this) GamePlayR::gameSoundResPlay.reset();
  if (gameSoundResPlayR.get() == this) gameSoundResPlayR.reset();
}

void GameSoundResPlayR::update() {
  if (GameR::gameState != GameState::GAMEPLAY) return;
  float now = engine::Time::time();
  // The first gameplay update schedules a delayed chatter and stamps the time. Gameplay first seen
  // at 20 s gives chatter at about 25 s, then 35 s and 50 s.
  if (PlayRadioTime == 0) {
    engine::invoke(*this, "PlayRadio", kFirstRadioDelay);
    PlayRadioTime = now;
  } else if (now - PlayRadioTime >= kRadioInterval) {
    PlayRadioTime = now;
    PlayRadio();
  }

  PlayerR* player = PlayerRManager::player.get();
  // Blood from 0 to 50, both included, restarts the beat whenever its source is idle. Above 50 no
  // new beat starts, but one already sounding is not stopped here.
  if (player && player->blood >= 0 && player->blood <= 50 &&
      !sound_cue::playing(heart_beatSoundAudio) && GameR::bSound && heart_beatSoundAudio)
    heart_beatSoundAudio->play();
}

void GameSoundResPlayR::ButtonClick() {
  if (GameR::bSound) sound_cue::play(commonAudio, button);
}

void GameSoundResPlayR::SwitchShotSound() {
  if (GameR::bSound) sound_cue::play(commonAudio, switchSlight);
}

void GameSoundResPlayR::DrinkMedkitSound() {
  if (GameR::bSound) sound_cue::play(commonAudio, drinkMedical);
}

// Walks back and forth over four positions: 0, 1, 2, 3, 2, 1, 0, 1 and so on. A position past the
// end of footStepClips is silent but still advances the walk, so two clips give 0, 1, three silent
// calls, 1, 0. A call made while a step is still sounding changes nothing.
void GameSoundResPlayR::footStep() {
  if (!GameR::bSound || sound_cue::playing(footStepAudio)) return;
  if (index >= 0 && index < static_cast<int>(footStepClips.size()))
    sound_cue::play(footStepAudio, footStepClips[static_cast<size_t>(index)]);
  // The turn is decided after playing and before moving, which keeps index within 0 to 3.
  if (index >= 3) st = -1;
  if (index <= 0) st = 1;
  index += st;
}

void GameSoundResPlayR::PlayNiceSound() {
  if (GameR::bSound) sound_cue::play(niceAudio, sound_cue::pick(nices));
}

void GameSoundResPlayR::PlayHit() {
  if (GameR::bSound) sound_cue::play(hitAudio, sound_cue::pick(hit), true);
}

void GameSoundResPlayR::PlayGDie() {
  if (GameR::bSound) sound_cue::play(dieAudio, sound_cue::pick(die), true);
}

// The caller supplies the clip, which shares dieAudio with PlayGDie and PlayOutStar.
void GameSoundResPlayR::PlayZDie(const engine::AudioClipRef& clip) {
  if (GameR::bSound) sound_cue::play(dieAudio, clip, true);
}

// Shares niceAudio with PlayNiceSound, PlayWin, PlayWin1 and PlayLost1.
void GameSoundResPlayR::PlayLost() {
  if (GameR::bSound) sound_cue::play(niceAudio, lost);
}

void GameSoundResPlayR::DryFire() {
  if (GameR::bSound) sound_cue::play(commonAudio, dryFire, true);
}

// Sounds on hitAudio, so PlayOutStar stays silent while the warning lasts.
void GameSoundResPlayR::PlayWarning() {
  if (GameR::bSound) sound_cue::play(hitAudio, warning, true);
}

void GameSoundResPlayR::PlayZExplosion() {
  if (GameR::bSound) sound_cue::play(commonAudio2, zExplosion);
}

void GameSoundResPlayR::PlayGo() {
  if (GameR::bSound) sound_cue::play(commonAudio2, go, true);
}

void GameSoundResPlayR::PlayDefuse() {
  if (GameR::bSound) sound_cue::play(commonAudio2, defuse, true);
}

void GameSoundResPlayR::PlayGoodOne() {
  if (GameR::bSound) sound_cue::play(commonAudio2, goodone);
}

void GameSoundResPlayR::PlayMoneyTake() {
  if (GameR::bSound) sound_cue::play(commonAudio2, moneytake);
}

void GameSoundResPlayR::PlayNextWave() {
  if (GameR::bSound) sound_cue::play(commonAudio2, nextWave);
}

void GameSoundResPlayR::PlayRicochet() {
  // A ricochet gives way to whatever commonAudio is playing, such as a button click or a dry fire.
  if (!GameR::bSound || sound_cue::playing(commonAudio) || !commonAudio) return;
  // The mission's registry, which is this one whenever the bootstrap has published it.
  GameSoundResPlayR* registry = GamePlayR::gameSoundResPlay.get();
  if (!registry) registry = this;
  engine::AudioClipRef clip = sound_cue::pick(registry->ricochets);
  if (!clip) return;
  commonAudio->playOneShot(clip, engine::sharedRandom().range(0.1f, 1.0f));
}

void GameSoundResPlayR::PlayRadio() {
  if (GameR::bSound) sound_cue::play(radioAudio, sound_cue::pick(radio));
}

void GameSoundResPlayR::PlayWin() {
  if (GameR::bSound) sound_cue::play(niceAudio, win);
}

void GameSoundResPlayR::PlayWin1() {
  if (GameR::bSound) sound_cue::play(niceAudio, win1);
}

void GameSoundResPlayR::PlayLost1() {
  if (GameR::bSound) sound_cue::play(niceAudio, lost1);
}

void GameSoundResPlayR::PlayContinue() {
  if (GameR::bSound) sound_cue::play(hitAudio, cBtn);
}

void GameSoundResPlayR::PlayBack() {
  if (GameR::bSound) sound_cue::play(commonAudio, back);
}

void GameSoundResPlayR::PlayOutStar() {
  // The hit source is the one tested; the death source plays.
  if (!GameR::bSound || sound_cue::playing(hitAudio)) return;
  sound_cue::play(dieAudio, outStar);
}

// Only chooses a clip and occupies none of the eight sources here.
engine::AudioClipRef GameSoundResPlayR::GetThanks() const {
  return sound_cue::pick(thanks);
}

engine::AudioClipRef GameSoundResPlayR::GetHelpMe() const {
  return sound_cue::pick(helpmes);
}
