/*
 * Checks which sounds the mission registry, the menu registry, the ambience and the music player
 * start, and when. The helpers put a short named clip in the slots, and the tests then call cues
 * or step the world and read the audio system's event log or the sources themselves. Time moves
 * only through stepFrames() and advance(), so clip lengths decide when a source is free again. The
 * sound switch, the game state and the player's health are shared statics, which the tests set
 * directly before stepping.
 */
#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "engine/audio/audio_system.h"
#include "engine/scene/world.h"
#include "game/missions/game_play_r.h"
#include "game/state/audio_manager.h"
#include "game/state/game_sound_manager.h"
#include "game/state/game_sound_manager_play.h"
#include "game/state/game_sound_res_play_r.h"
#include "game/state/game_sound_res_r.h"
#include "tests/engine/scene/world_fixture.h"
#include "tests/game/state/state_fixture.h"

namespace {

using engine::AudioClip;
using engine::SoundEventKind;
using state_testing::StateTest;

engine::AudioClipRef clip(const std::string& name, double length = 1.0) {
  return AudioClip::make(name, length);
}

// Numbers the clips from 0, so prefix "step" with n = 4 gives step0 to step3. Tests that accept
// any clip of a list compare the prefix only.
std::vector<engine::AudioClipRef> clips(const std::string& prefix, int n, double length = 1.0) {
  std::vector<engine::AudioClipRef> out;
  for (int i = 0; i < n; ++i) out.push_back(clip(prefix + std::to_string(i), length));
  return out;
}

class SoundRegistriesTest : public StateTest {
protected:
  // The base set-up resets the game statics, so the player has to be created after it.
  void SetUp() override {
    StateTest::SetUp();
    PlayerRManager::player = std::make_unique<PlayerR>();
  }

  // A mission registry with a clip in every slot, on an object tagged "Games".
  GameSoundResPlayR* missionRegistry() {
    auto* o = engine::World::get().createObject("Games");
    o->setTag("Games");
    // The object stays inactive while the slots are filled, so the registry is switched on with
    // its clips already in place.
    o->setActive(false);
    auto* r = o->add<GameSoundResPlayR>();
    const std::pair<engine::AudioClipRef*, const char*> singles[] = {{&r->button, "button"},
                                                                     {&r->dryFire, "dryFire"},
                                                                     {&r->drinkMedical, "drink"},
                                                                     {&r->switchSlight, "switch"},
                                                                     {&r->win, "win"},
                                                                     {&r->lost, "lost"},
                                                                     {&r->warning, "warning"},
                                                                     {&r->outStar, "outStar"},
                                                                     {&r->win1, "win1"},
                                                                     {&r->lost1, "lost1"},
                                                                     {&r->cBtn, "cBtn"},
                                                                     {&r->zExplosion, "zExplosion"},
                                                                     {&r->back, "back"},
                                                                     {&r->go, "go"},
                                                                     {&r->defuse, "defuse"},
                                                                     {&r->goodone, "goodone"},
                                                                     {&r->nextWave, "nextWave"},
                                                                     {&r->moneytake, "moneytake"}};
    // Each clip is named after its cue, which lets the event log show which cue sounded.
    for (auto& [slot, name] : singles) *slot = clip(name);
    r->heart_beatSound = clip("heart", 0.9);
    // Steps last 0.3 seconds, shorter than the default of 1, so a wait of 0.5 seconds is enough to
    // free the footstep source.
    r->footStepClips = clips("step", 4, 0.3);
    const std::pair<std::vector<engine::AudioClipRef>*, const char*> lists[] = {
        {&r->die, "die"},
        {&r->hit, "hit"},
        {&r->nices, "nice"},
        {&r->radio, "radio"},
        {&r->ricochets, "ricochet"},
        {&r->surroundings2, "around"},
        {&r->thanks, "thanks"},
        {&r->helpmes, "helpme"}};
    for (auto& [list, name] : lists) *list = clips(name, 2);
    o->setActive(true);
    // Set by hand here, since these tests run no mission that would connect the registry.
    GamePlayR::gameSoundResPlay = r;
    return r;
  }

  // Builds the menu registry together with the sound manager that connects it to GameR. It must
  // run a frame before returning, as the cues need the sources made in the first update.
  GameSoundResR* menuRegistry() {
    auto* o = engine::World::get().createObject("MenuSounds");
    o->setTag("Games");
    auto* r = o->add<GameSoundResR>();
    r->button = clip("button");
    r->kehuanBtn = clip("kehuan");
    r->back = clip("back");
    r->equip = clip("equip");
    r->unlock = clip("unlock");
    r->upgrading = clip("upgrading");
    r->upgrade = clip("upgrade");
    r->buyBullet = clip("buyBullet");
    o->add<GameSoundManager>();
    engine::World::get().stepFrames(1); // the registry's first update makes its sources
    return r;
  }

  // Joins normal plays and one-shots, because cues use either kind. The one-shots are appended
  // after the plays, so the result is not in time order across the two kinds.
  std::vector<engine::SoundEvent> plays() const {
    auto out = engine::AudioSystem::get()->events(SoundEventKind::Play);
    auto shots = engine::AudioSystem::get()->events(SoundEventKind::OneShot);
    out.insert(out.end(), shots.begin(), shots.end());
    return out;
  }
  // Compares the whole clip name, so "radio" would not count "radio0".
  int playsOf(const std::string& name) const {
    int n = 0;
    for (auto& e : plays())
      if (e.clip == name) ++n;
    return n;
  }
  void clearSounds() { engine::AudioSystem::get()->clearEvents(); }
};

TEST_F(SoundRegistriesTest, TheSoundSwitchSilencesTheRegistriesButNotTheMusic) {
  GameSoundResPlayR* mission = missionRegistry();
  GameSoundResR* menu = menuRegistry();
  auto* music = engine::World::get().createObject("Music")->add<AudioManager>();
  engine::World::get().stepFrames(1);
  ASSERT_EQ(playsOf("menubg"), 1) << "the music starts with its component";

  // The switch goes off only after the music has started, and the log is cleared so that the start
  // of "menubg" does not count against the cues below.
  GameR::bSound = false;
  clearSounds();
  // The cues share one signature, which allows a list of member pointers. PlayZDie takes a clip
  // and is therefore called separately. A new cue has to be added here to be covered.
  for (auto cue : {&GameSoundResPlayR::ButtonClick,      &GameSoundResPlayR::SwitchShotSound,
                   &GameSoundResPlayR::DrinkMedkitSound, &GameSoundResPlayR::footStep,
                   &GameSoundResPlayR::PlayNiceSound,    &GameSoundResPlayR::PlayHit,
                   &GameSoundResPlayR::PlayGDie,         &GameSoundResPlayR::PlayLost,
                   &GameSoundResPlayR::DryFire,          &GameSoundResPlayR::PlayWarning,
                   &GameSoundResPlayR::PlayZExplosion,   &GameSoundResPlayR::PlayGo,
                   &GameSoundResPlayR::PlayDefuse,       &GameSoundResPlayR::PlayGoodOne,
                   &GameSoundResPlayR::PlayMoneyTake,    &GameSoundResPlayR::PlayNextWave,
                   &GameSoundResPlayR::PlayRicochet,     &GameSoundResPlayR::PlayRadio,
                   &GameSoundResPlayR::PlayWin,          &GameSoundResPlayR::PlayWin1,
                   &GameSoundResPlayR::PlayLost1,        &GameSoundResPlayR::PlayContinue,
                   &GameSoundResPlayR::PlayBack,         &GameSoundResPlayR::PlayOutStar})
    (mission->*cue)();
  mission->PlayZDie(clip("zdie"));
  for (auto cue :
       {&GameSoundResR::ButtonClick, &GameSoundResR::PlayButtonClick, &GameSoundResR::PlayBack,
        &GameSoundResR::PlayEquip, &GameSoundResR::PlayUnlock, &GameSoundResR::PlayUpgrading,
        &GameSoundResR::PlayUpgrade, &GameSoundResR::PlayBuyBullet})
    (menu->*cue)();
  // The message is evaluated only when the check fails, so front() is never reached on an empty
  // list.
  EXPECT_TRUE(plays().empty()) << plays().front().clip;

  music->PlayGet();
  music->PlayWeapons();
  EXPECT_EQ(playsOf("get"), 1);
  EXPECT_EQ(playsOf("weapons"), 1);
  EXPECT_NE(mission->GetThanks(), nullptr) << "the clip queries are not switched";
  // The silence comes from the cues themselves: a master mute would have silenced the music too.
  EXPECT_FALSE(engine::AudioSystem::get()->masterMute());
}

TEST_F(SoundRegistriesTest, AmbienceFollowsTheMissionAndTheSwitch) {
  missionRegistry();
  auto* ambience = engine::World::get().createObject("Ambience")->add<GameSoundManagerPlay>();
  GameR::gameState = GameState::GAMEPLAY;
  // The ambience reacts in its update, so every change of state or switch below needs a frame
  // before it can be checked.
  engine::World::get().stepFrames(1);
  ASSERT_TRUE(ambience->gameAudio->isPlaying());
  // rfind with position 0 tests for a prefix and returns 0 on a match. Either around0 or around1
  // is accepted.
  EXPECT_EQ(ambience->gameAudio->clipName().rfind("around", 0), 0u);
  GameR::bSound = false;
  engine::World::get().stepFrames(1);
  EXPECT_FALSE(ambience->gameAudio->isPlaying());
  GameR::bSound = true;
  engine::World::get().stepFrames(1);
  EXPECT_TRUE(ambience->gameAudio->isPlaying());
  GameR::gameState = GameState::PAUSE;
  engine::World::get().stepFrames(1);
  EXPECT_FALSE(ambience->gameAudio->isPlaying());
}

TEST_F(SoundRegistriesTest, HeartbeatAtLowHealth) {
  struct Case {
    float blood;
    bool beats;
  };
  // Both ends of the range beat: 50 and 0 do, while 50.5 and -1 do not.
  for (auto [blood, beats] :
       {Case{50, true}, Case{50.5f, false}, Case{0, true}, Case{-1, false}, Case{10, true}}) {
    // Each case starts from a clean run so that a heartbeat left playing by the previous one
    // cannot pass for its own. The reset also drops the player and the game state, which are set
    // again below.
    freshInstall();
    PlayerRManager::player = std::make_unique<PlayerR>();
    GameSoundResPlayR* r = missionRegistry();
    GameR::gameState = GameState::GAMEPLAY;
    PlayerRManager::player->blood = blood;
    engine::World::get().stepFrames(1);
    EXPECT_EQ(r->heart_beatSoundAudio->isPlaying(), beats) << blood;
  }
  // Outside a mission nothing beats.
  freshInstall();
  PlayerRManager::player = std::make_unique<PlayerR>();
  GameSoundResPlayR* r = missionRegistry();
  // A blood value of 20 lies inside the beating range, so only the game state, and later the sound
  // switch, can keep the source silent.
  PlayerRManager::player->blood = 20;
  engine::World::get().stepFrames(1);
  EXPECT_FALSE(r->heart_beatSoundAudio->isPlaying());
  // Nor with the sound off.
  GameR::gameState = GameState::GAMEPLAY;
  GameR::bSound = false;
  engine::World::get().stepFrames(1);
  EXPECT_FALSE(r->heart_beatSoundAudio->isPlaying());
}

TEST_F(SoundRegistriesTest, RadioChatterFiveSecondsInThenEveryFifteen) {
  missionRegistry();
  GameR::gameState = GameState::GAMEPLAY;
  // Collects the start times of clips whose name begins with "radio", in the order in which they
  // were logged.
  auto chatterTimes = [&] {
    std::vector<double> times;
    for (auto& e : engine::AudioSystem::get()->events(SoundEventKind::Play))
      if (e.clip.rfind("radio", 0) == 0) times.push_back(e.time);
    return times;
  };
  engine::World::get().stepFrames(1);
  // Taken after the first frame, so the times below are measured from the first update in the
  // mission.
  double start = engine::World::get().clock().time();
  // 46 seconds reach just past the fourth chatter, due at 45.
  engine::World::get().advance(46);
  auto times = chatterTimes();
  ASSERT_GE(times.size(), 4u);
  EXPECT_NEAR(times[0] - start, 5.0, 0.05);
  // The second chatter comes 10 seconds after the first, not 15: the period counts from the start,
  // and the one at 5 seconds is extra.
  EXPECT_NEAR(times[1] - start, 15.0, 0.05);
  EXPECT_NEAR(times[2] - start, 30.0, 0.05);
  EXPECT_NEAR(times[3] - start, 45.0, 0.05);
}

TEST_F(SoundRegistriesTest, FootstepsWalkTheListBackAndForth) {
  GameSoundResPlayR* r = missionRegistry();
  std::vector<std::string> order;
  // Nine steps cover a full way there and back with four clips: the index runs 0 1 2 3 2 1 0 1 2,
  // and the clip at either end is not repeated on the turn.
  for (int i = 0; i < 9; ++i) {
    r->footStep();
    order.push_back(r->footStepAudio->clipName());
    // If this call were not ignored, it would move the walk on and every other clip would be
    // missing from the order.
    r->footStep(); // still playing: ignored
    engine::World::get().advance(0.5);
  }
  EXPECT_EQ(order, (std::vector<std::string>{"step0", "step1", "step2", "step3", "step2", "step1",
                                             "step0", "step1", "step2"}));
}

TEST_F(SoundRegistriesTest, IdleOnlyCuesWaitForTheirSource) {
  GameSoundResPlayR* r = missionRegistry();
  r->PlayHit();
  std::string first = r->hitAudio->clipName();
  clearSounds();
  r->PlayHit();
  // The warning shares its source with the hit sound, so it is dropped as well.
  r->PlayWarning();
  EXPECT_TRUE(plays().empty()) << "the hit source is busy";
  r->PlayOutStar();
  EXPECT_TRUE(plays().empty()) << "the star waits for the hit source";

  r->PlayNiceSound();
  r->PlayNiceSound();
  EXPECT_EQ(plays().size(), 2u) << "the nice source always restarts";

  // The clips last 1 second, so after 1.5 seconds both the hit and the nice source are idle.
  engine::World::get().advance(1.5);
  clearSounds();
  // The star checks the hit source but plays on the death source, so both matter when either cue
  // is changed.
  r->PlayOutStar();
  ASSERT_EQ(plays().size(), 1u);
  EXPECT_EQ(r->dieAudio->clip(), r->outStar) << "the death source plays the star";
  r->PlayRicochet();
  // The ricochet is a one-shot with a varying volume, so only its range from 0.1 to 1 can be
  // checked.
  auto shots = engine::AudioSystem::get()->events(SoundEventKind::OneShot);
  ASSERT_EQ(shots.size(), 1u);
  EXPECT_GE(shots[0].volume, 0.1f);
  EXPECT_LE(shots[0].volume, 1.0f);
}

TEST_F(SoundRegistriesTest, MenuCuesAndTheirSources) {
  GameSoundResR* r = menuRegistry();
  EXPECT_EQ(GameSoundResR::gameSoundRes.get(), r);
  EXPECT_EQ(GameR::gameSoundRes.get(), r) << "connected by the sound manager";
  engine::testing::LogCapture log;
  // PlayUpgrade uses the second source and leaves the first one free for the button click that
  // follows.
  r->PlayUpgrade();
  EXPECT_EQ(r->commonAudio2->clip(), r->upgrade);
  EXPECT_TRUE(log.contains(engine::log::Level::Info, "PlayUpgrade"));
  r->PlayButtonClick();
  EXPECT_EQ(r->commonAudio->clip(), r->kehuanBtn);
  clearSounds();
  r->PlayUpgrading();
  EXPECT_TRUE(plays().empty()) << "the first source is still busy";
  // Unlike PlayUpgrading, this cue does not wait: it replaces the clip on the busy first source.
  r->ButtonClick();
  EXPECT_EQ(r->commonAudio->clip(), r->button);
}

TEST_F(SoundRegistriesTest, RegistriesClearTheirStaticsWhenDestroyed) {
  GameSoundResPlayR* mission = missionRegistry();
  GameSoundResR* menu = menuRegistry();
  engine::testing::LogCapture log;
  engine::World::get().destroy(mission->gameObject());
  engine::World::get().destroy(menu->gameObject());
  EXPECT_TRUE(log.contains(engine::log::Level::Info, "Sound Clip Destroy"));
  EXPECT_TRUE(log.contains(engine::log::Level::Info, "GameSoundResR Destroy"));
  // Three statics point at the two registries, and all must read null afterwards, or later cues
  // would reach a destroyed object.
  EXPECT_EQ(GamePlayR::gameSoundResPlay.get(), nullptr);
  EXPECT_EQ(GameR::gameSoundRes.get(), nullptr);
  EXPECT_EQ(GameSoundResR::gameSoundRes.get(), nullptr);
}

TEST_F(SoundRegistriesTest, MusicTracksPauseAndResumeAndJinglesPool) {
  auto* music = engine::World::get().createObject("Music")->add<AudioManager>();
  engine::World::get().stepFrames(1);
  EXPECT_EQ(AudioManager::Instance.get(), music);
  music->PlayMenu();
  EXPECT_EQ(playsOf("menubg"), 1) << "not restarted";
  // asKeyList holds one source per music track, in the order of first use: 0 is the menu, 1 the
  // weapons music.
  ASSERT_EQ(music->asKeyList.size(), 1u);

  // The menu track plays for about 1 second and is then paused for 2. Resuming must show a time
  // near 1: a restart would show about 0, and a track that ran on about 3.
  engine::World::get().advance(1);
  music->PlayWeapons();
  EXPECT_TRUE(music->asKeyList[0]->isPaused());
  engine::World::get().advance(2);
  music->PlayMenu();
  EXPECT_FALSE(music->asKeyList[0]->isPaused());
  EXPECT_TRUE(music->asKeyList[1]->isPaused());
  EXPECT_GT(music->asKeyList[0]->time(), 0.9f) << "resumed, not restarted";
  EXPECT_LT(music->asKeyList[0]->time(), 1.5f) << "paused while the weapons music played";
  EXPECT_EQ(playsOf("menubg"), 1);

  music->PlayGet();
  // The first jingle is still playing, so the second needs a source of its own.
  music->PlayUpgrade();
  EXPECT_EQ(music->asList.size(), 2u);
  music->PlayStartGame();
  EXPECT_EQ(music->asList.size(), 3u) << "a new source only when every one is busy";
  // Long enough for the jingles to end, so the next one takes an idle source and the pool stays at
  // 3.
  engine::World::get().advance(5);
  music->PlayGet();
  EXPECT_EQ(music->asList.size(), 3u);
  // An unknown name must simply be accepted. There is nothing to compare, so reaching the end is
  // the check.
  music->StopAudio("never played");
}

} // namespace
