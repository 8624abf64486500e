/*
 * Sends shot and reload messages to two rifle sound controllers, one of which also has sniper
 * clips, and checks which clips start and when. The run() helper turns one message into a list of
 * start times and clip names by looking at the audio source before every 0.01 s frame, and the
 * tests compare such lists with what they expect. The sound switch GameR::bSound is global, so the
 * tests that turn it off turn it on again before they listen, and TearDown restores it too.
 */
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_source.h"
#include "engine/scene/game_object.h"
#include "engine/scene/world.h"
#include "game/missions/gangster_sound_controller_new.h"
#include "game/missions/q_gangster_sound_controller.h"
#include "game/state/game_r.h"
#include "game/state/game_sound_res_play_r.h"

namespace {

// A scene registry with named clips of 0.2 s, one opponent with each member of the family, and
// a record of every clip start, by game time.
class GunSoundControllersTest : public ::testing::Test {
public:
  void SetUp() override {
    auto& world = engine::World::get();
    world.resetForTest();
    world.setFrameStep(1.0 / 100.0);
    GameR::bSound = true;
    registry = world.createObject("Games")->add<GameSoundResPlayR>();
    // Clips of 0.2 s end well before the next reload step, and a 0.3 s run outlasts a shot, so
    // each start follows a silence that run() can see.
    auto clip = [](const std::string& name) { return engine::AudioClip::make(name, 0.2); };
    for (int i = 0; i < 3; ++i) {
      registry->ak47Shoot.push_back(clip("ak" + std::to_string(i)));
      registry->m4shoot.push_back(clip("m4" + std::to_string(i)));
    }
    registry->ak37Clipout = clip("akOut");
    registry->ak47Clipin = clip("akIn");
    registry->m4clipout = clip("m4Out");
    registry->m4clipin = clip("m4In");
    rifles = world.createObject("Rifles")->add<GangsterSoundControllerNew>();
    q = world.createObject("Q")->add<QGangsterSoundController>();
    q->awpShoot = clip("awp");
    q->awpClipout = clip("awpOut");
    q->awpClipin = clip("awpIn");
    q->awpBoltpullback = clip("boltBack");
    q->awpBoltpullforward = clip("boltForward");
    world.stepFrames(1);
  }
  void TearDown() override {
    GameR::bSound = true;
    engine::World::get().resetForTest();
  }

  // Sends the message, then steps `seconds`, noting each clip when it starts.
  std::vector<std::pair<double, std::string>> run(RifleSoundController* s, const char* message,
                                                  double seconds) {
    auto& world = engine::World::get();
    // Taken before the message is sent, so a clip that starts at once is noted at 0.0.
    double start = world.clock().time();
    std::vector<std::pair<double, std::string>> heard;
    std::string last;
    world.send(*s->gameObject(), message);
    for (double t = 0; t < seconds; t += 0.01) {
      std::string now = s->gAudio->isPlaying() ? s->gAudio->clipName() : "";
      // A start is a change of name or a sound after silence. The same clip restarted without a
      // silent frame between is not noted, and a clip already playing when run() begins is noted
      // at 0.0.
      if (!now.empty() && now != last) heard.emplace_back(world.clock().time() - start, now);
      last = now;
      world.stepFrames(1);
    }
    return heard;
  }

  GameSoundResPlayR* registry = nullptr;
  GangsterSoundControllerNew* rifles = nullptr;
  QGangsterSoundController* q = nullptr;
};

TEST_F(GunSoundControllersTest, ReloadsSoundTheirStepsAtTheirTimes) {
  struct Case {
    const char* message;
    std::vector<std::pair<double, std::string>> expected;
  };
  for (const Case& c : {Case{"AK47ClipSound", {{0.0, "akOut"}, {1.6, "akIn"}}},
                        Case{"M4a1ClipSound", {{0.5, "m4Out"}, {1.8, "m4In"}}}}) {
    // The casts give both list entries one type, the shared base. Each run lasts 2.5 s, past the
    // last step at 1.8 s and its 0.2 s clip, so nothing carries over into the next case.
    for (RifleSoundController* s :
         {static_cast<RifleSoundController*>(rifles), static_cast<RifleSoundController*>(q)}) {
      SCOPED_TRACE(std::string(c.message) + " on " + s->gameObject()->name());
      auto heard = run(s, c.message, 2.5);
      // Has to stop the test on a mismatch, because the loop below indexes the expected list by
      // the heard one.
      ASSERT_EQ(heard.size(), c.expected.size());
      for (size_t i = 0; i < heard.size(); ++i) {
        EXPECT_EQ(heard[i].second, c.expected[i].second);
        // Allows three frames of 0.01 s for the polling and the timer.
        EXPECT_NEAR(heard[i].first, c.expected[i].first, 0.03);
      }
    }
  }
}

TEST_F(GunSoundControllersTest, EachOpponentRepeatsItsOwnShotClip) {
  std::string first;
  for (int i = 0; i < 4; ++i) {
    auto heard = run(rifles, "AK47ShootSound", 0.3);
    ASSERT_EQ(heard.size(), 1u);
    if (i == 0) first = heard[0].second;
    EXPECT_EQ(heard[0].second, first);
  }
  // The index is into the registry's list, whose clips are named by position, so index 2 must
  // sound as "ak2".
  EXPECT_EQ(first, "ak" + std::to_string(rifles->ak47ShootClipIndex));
}

TEST_F(GunSoundControllersTest, TheSniperReloadStopsForGoodOnceTheSoundIsOff) {
  auto& world = engine::World::get();
  world.send(*q->gameObject(), "JujiClipSound");
  world.advance(0.5);
  GameR::bSound = false;
  world.advance(1.0); // the clip-in falls due while the sound is off
  GameR::bSound = true;
  // Listening for 2 s after the shot gives the remaining bolt steps time to show up; the shot
  // alone must be heard.
  auto heard = run(q, "JujiShootSound", 2.0);
  ASSERT_EQ(heard.size(), 1u) << "a step of the stopped chain sounded";
  EXPECT_EQ(heard[0].second, "awp");

  // A new reload must run in full, so the stopped chain leaves nothing behind that blocks it. Only
  // the order is compared here, not the times.
  heard = run(q, "JujiClipSound", 2.5);
  std::vector<std::string> names;
  for (auto& h : heard) names.push_back(h.second);
  EXPECT_EQ(names, (std::vector<std::string>{"awpOut", "awpIn", "boltBack", "boltForward"}));
}

TEST_F(GunSoundControllersTest, NothingSoundsWhileTheSwitchIsOffButTheM4ChainStillStarts) {
  GameR::bSound = false;
  for (const char* m : {"AK47ShootSound", "M4a1ShootSound", "AK47ClipSound"})
    EXPECT_TRUE(run(rifles, m, 0.3).empty()) << m;
  // Sent directly, not through run(), so no time passes before the switch is back on and the next
  // run's clock starts at the same moment as the chain.
  engine::World::get().send(*rifles->gameObject(), "M4a1ClipSound");
  GameR::bSound = true;
  // The clip-out step was scheduled while the sound was off and sounds when it falls due.
  auto heard = run(rifles, "M4a1ShootSound", 2.0);
  // The first entry is the shot itself. The clip-in at 1.8 s also fits into the 2 s run, hence at
  // least two and not exactly two.
  ASSERT_GE(heard.size(), 2u);
  EXPECT_EQ(heard[1].second, "m4Out");
  EXPECT_NEAR(heard[1].first, 0.5, 0.03);
}

} // namespace
