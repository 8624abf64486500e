/*
 * Drives a gangster's sound component with messages on simulated time and checks which clip
 * sounds, when a repeated shot may restart it, how reload steps are spaced and what the global
 * sound switch does. The fixture fills the clip registry first and then creates two gangsters;
 * each test sends a message, advances the world and reads the audio source back by clip name. The
 * world and GameR::bSound are shared between tests, so both are put back before and after each
 * one.
 */
#include "game/missions/gangster_sound_controller_s.h"

#include <set>
#include <string>

#include <gtest/gtest.h>

#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_source.h"
#include "engine/scene/game_object.h"
#include "engine/scene/world.h"
#include "game/state/game_r.h"
#include "game/state/game_sound_res_play_r.h"

namespace {

// A scene registry with named clips of 1 s and two gangsters' sound components.
class GangsterSoundControllerSTest : public ::testing::Test {
public:
  void SetUp() override {
    auto& world = engine::World::get();
    world.resetForTest();
    world.setFrameStep(1.0 / 60.0);
    GameR::bSound = true;
    registry = world.createObject("Games")->add<GameSoundResPlayR>();
    auto clip = [](const std::string& name) { return engine::AudioClip::make(name, 1.0); };
    // Several clips per list make a changed choice visible: a gangster that picked anew at each
    // shot could show several names.
    for (int i = 0; i < 4; ++i) {
      registry->ak47Shoot.push_back(clip("ak" + std::to_string(i)));
      registry->m4shoot.push_back(clip("m4" + std::to_string(i)));
      registry->die.push_back(clip("die" + std::to_string(i)));
    }
    registry->ak37Clipout = clip("akOut");
    registry->ak47Clipin = clip("akIn");
    registry->m4clipout = clip("m4Out");
    registry->m4clipin = clip("m4In");
    for (auto& s : sounds) s = world.createObject("Gangster")->add<GangsterSoundControllerS>();
  }
  void TearDown() override {
    GameR::bSound = true;
    engine::World::get().resetForTest();
  }

  void send(GangsterSoundControllerS* s, const std::string& message) {
    engine::World::get().send(*s->gameObject(), message);
  }
  // What the gangster's source sounds now, "" when silent.
  static std::string sounding(GangsterSoundControllerS* s) {
    return s->audio->isPlaying() ? s->audio->clipName() : "";
  }

  GameSoundResPlayR* registry = nullptr;
  GangsterSoundControllerS* sounds[2] = {};
};

TEST_F(GangsterSoundControllerSTest, EachGangsterKeepsItsOwnShotSound) {
  for (auto* s : sounds) {
    EXPECT_FALSE(s->audio->loop());
    EXPECT_EQ(s->audio->rolloff(), engine::AudioRolloff::Linear);
  }
  // Gathers the distinct clip names of five shots, so a size of 1 means the clip stayed the same.
  // Silence would also give a size of 1, as the empty name; the prefix check below rules that out.
  std::set<std::string> firstClips[2];
  for (int shot = 0; shot < 5; ++shot) {
    for (int g = 0; g < 2; ++g) {
      send(sounds[g], "AK47ShootSound");
      firstClips[g].insert(sounding(sounds[g]));
    }
    engine::World::get().advance(0.3);
  }
  for (auto& clips : firstClips) {
    EXPECT_EQ(clips.size(), 1u);
    EXPECT_EQ(clips.begin()->rfind("ak", 0), 0u);
  }
  EXPECT_GE(sounds[0]->ak47Index, 0);
  EXPECT_EQ(sounds[0]->m4Index, -1) << "the shotgun sound is picked on its own first shot";
}

TEST_F(GangsterSoundControllerSTest, AShotSoundIsNotCutInItsFirstInstant) {
  auto* s = sounds[0];
  send(s, "GunShootSound");
  engine::World::get().advance(0.05);
  send(s, "GunShootSound");
  // The second message comes at 0.05 s, so an untouched clip stands near 0.05 while a restarted
  // one would be back near 0. The third comes at 0.15 s, past the 0.11 s limit, and must restart
  // it.
  EXPECT_GT(s->audio->time(), 0.04f) << "restarted within 0.11 s";
  engine::World::get().advance(0.1);
  send(s, "GunShootSound");
  EXPECT_LT(s->audio->time(), 0.02f);
}

// Every clip lasts 1 s.
TEST_F(GangsterSoundControllerSTest, ReloadSoundsFollowEachOtherByTheirDelays) {
  struct Step {
    double at;
    const char* ak;
    const char* shotGun;
  };
  send(sounds[0], "AK47ClipSound");
  send(sounds[1], "GunClipSound");
  double t = 0;
  for (auto [at, ak, shotGun] :
       {Step{0.0, "akOut", ""}, Step{0.28, "akOut", ""}, Step{0.35, "akOut", "m4Out"},
        Step{0.55, "akOut", "m4In"}, Step{1.65, "", ""}, Step{1.75, "akIn", ""}}) {
    // The table holds absolute times and advance() takes a step, hence the difference: going from
    // 0.28 to 0.35 advances 0.07 s. The shotgun's clip-out starts in that gap, and its clip-in
    // cuts it short by 0.55.
    engine::World::get().advance(at - t);
    t = at;
    EXPECT_EQ(sounding(sounds[0]), ak) << "at " << at;
    EXPECT_EQ(sounding(sounds[1]), shotGun) << "at " << at;
  }
}

TEST_F(GangsterSoundControllerSTest, TheSoundSwitchSilencesEverySoundAndEndsAReloadChain) {
  send(sounds[1], "GunClipSound");
  // Stops before the clip-out step, which falls due between 0.28 and 0.35 s, so the step meets the
  // switch turned off.
  engine::World::get().advance(0.1);
  GameR::bSound = false;
  send(sounds[0], "AK47ShootSound");
  send(sounds[0], "PlayerdDie");
  engine::World::get().advance(0.3);
  EXPECT_EQ(sounding(sounds[0]), "");
  EXPECT_EQ(sounding(sounds[1]), "") << "the clip-out step played with the sound off";
  GameR::bSound = true;
  engine::World::get().advance(1.5);
  EXPECT_EQ(sounding(sounds[1]), "") << "the chain went on after the sound came back";
  // Silence alone could mean a clip that has ended, so this also checks that no step is still
  // scheduled.
  EXPECT_FALSE(engine::World::get().timedCalls().isInvoking(*sounds[1]));

  send(sounds[0], "PlayerdDie");
  EXPECT_EQ(sounding(sounds[0]).rfind("die", 0), 0u);
}

} // namespace
