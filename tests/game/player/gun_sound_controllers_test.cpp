/*
 * Checks which clips the gun sound controllers play and when, by reading the audio system's log of
 * play events. A test builds a controller with make(), which also empties the log and starts the
 * clock, then triggers it by message or direct call and lets time run. played() turns the log into
 * clip names with times since make(), and expectPlayed() compares them with the wanted chain.
 * Sound is gated by the shared GameR::bSound, and the M249 flags are static, so both have to be
 * set to a known state before use.
 */
#include "game/player/gun_sound_controllers.h"

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "engine/audio/audio_source.h"
#include "engine/audio/audio_system.h"
#include "engine/scene/messages.h"
#include "engine/scene/timed_calls.h"
#include "engine/scene/world.h"
#include "game/state/game_r.h"
#include "tests/game/player/world_objects_fixture.h"

namespace {

using world_objects_testing::WorldObjectsTest;

// The name given here is what the play events and clipName() report, so the tests can compare
// plain strings.
engine::AudioClipRef clip(const char* name) {
  return engine::AudioClip::make(name, 0.1);
}

struct Played {
  std::string clip;
  double at;
};

// The members are public because the lambdas in the case table reach them through a
// GunSoundMembersTest reference, which protected access would refuse inside a derived test class.
class GunSoundMembersTest : public WorldObjectsTest {
public:
  void SetUp() override {
    WorldObjectsTest::SetUp();
    // The switch is static and one test below ends with it off, so it is turned on again for each
    // test.
    GameR::bSound = true;
    gun = engine::World::get().createObject("Gun");
  }

  // Adds a controller to the gun and lets the caller fill in its clips. The log is emptied and the
  // start time taken last, so nothing from the setup is counted. Call it before the trigger under
  // test: a later call wipes the events so far and moves time zero.
  template <class T> T* make(std::function<void(T&)> clips) {
    T* c = gun->add<T>();
    clips(*c);
    engine::AudioSystem::get()->clearEvents();
    m_start = now();
    return c;
  }

  // The clips started on the gun's sources since `make`, with times from then.
  std::vector<Played> played() const {
    std::vector<Played> out;
    // The log covers the whole world, so events are matched by the gun's path and sounds from
    // other objects drop out.
    for (auto& e : engine::AudioSystem::get()->events(engine::SoundEventKind::Play))
      if (e.object == gun->path()) out.push_back({e.clip, e.time - m_start});
    return out;
  }

  engine::GameObject* gun = nullptr;

private:
  double m_start = 0;
};

struct Expected {
  const char* clip;
  double at;
};

// The ASSERT leaves only this function, not the test that called it. It has to come before the
// loop, which indexes both lists by the wanted size.
void expectPlayed(const std::vector<Played>& got, const std::vector<Expected>& want,
                  const std::string& label) {
  ASSERT_EQ(got.size(), want.size()) << label;
  // The tolerance grows with the index: about 0.018 s for step 0 and 0.051 s for step 2, so the
  // M4's bolt due at 0.85 s may sound as late as about 0.901 s.
  for (size_t i = 0; i < want.size(); ++i) {
    EXPECT_EQ(got[i].clip, want[i].clip) << label << " step " << i;
    // Each timed call fires at the first frame at or after its time, so a chain's steps may
    // each run up to a frame late.
    EXPECT_NEAR(got[i].at, want[i].at, (i + 1) / 60.0 + 1e-3) << label << " step " << i;
  }
}

TEST_F(GunSoundMembersTest, EachMemberPlaysItsChainAtItsOwnDelays) {
  // The expected times count from the message, not from the step before: the M4's 0, 0.25 and 0.85
  // mean waits of 0.25 s and 0.6 s.
  struct Case {
    const char* label;
    // Each row wraps its own make() call, since the controller type is a template argument and
    // cannot be stored as data.
    std::function<void(GunSoundMembersTest&)> build;
    const char* message;
    std::vector<Expected> expected;
  };
  const Case cases[] = {
      {"M4 reload",
       [](GunSoundMembersTest& t) {
         t.make<M4SoundController>([](M4SoundController& c) {
           c.clipout = clip("clipout");
           c.clipin = clip("clipin");
           c.boltpull = clip("boltpull");
         });
       },
       "ClipSound",
       {{"clipout", 0}, {"clipin", 0.25}, {"boltpull", 0.85}}},
      {"M60g reload",
       [](GunSoundMembersTest& t) {
         t.make<M60gSoundController>([](M60gSoundController& c) {
           c.clipout = clip("clipout");
           c.clipin = clip("clipin");
           c.clipin2 = clip("clipin2");
           c.clipin3 = clip("clipin3");
           c.clipin4 = clip("clipin4");
         });
       },
       "ClipSound",
       {{"clipout", 0}, {"clipin", 1}, {"clipin2", 2}, {"clipin3", 2.5}, {"clipin4", 3}}},
      {"AK47 reload",
       [](GunSoundMembersTest& t) {
         t.make<AK47SoundController1>([](AK47SoundController1& c) {
           c.clipout = clip("clipout");
           c.clipin = clip("clipin");
         });
       },
       "ClipSound",
       {{"clipout", 0}, {"clipin", 1.6}}},
      {"Mg3 reload",
       [](GunSoundMembersTest& t) {
         t.make<Mg3SoundController>([](Mg3SoundController& c) {
           c.clipout = clip("clipout");
           c.clipin = clip("clipin");
           c.clipin2 = clip("clipin2");
           c.clipin3 = clip("clipin3");
         });
       },
       "ClipSound",
       {{"clipout", 0}, {"clipin", 1}, {"clipin2", 2.2}, {"clipin3", 3.7}}},
      {"Awp shot",
       [](GunSoundMembersTest& t) {
         t.make<Awp1BLTSoundController>([](Awp1BLTSoundController& c) {
           c.Shoot = clip("shoot");
           c.boltpullback = clip("back");
           c.boltpullforward = clip("forward");
         });
       },
       "ShootSound",
       {{"shoot", 0}, {"back", 0.6}, {"forward", 1.1}}},
      {"Awp reload",
       [](GunSoundMembersTest& t) {
         // The reload ends with the same two bolt clips as the shot, again 0.5 s apart: 1.5 and 2
         // here, 0.6 and 1.1 there.
         t.make<Awp1BLTSoundController>([](Awp1BLTSoundController& c) {
           c.clipout = clip("clipout");
           c.clipin = clip("clipin");
           c.boltpullback = clip("back");
           c.boltpullforward = clip("forward");
         });
       },
       "ClipSound",
       {{"clipout", 0}, {"clipin", 1}, {"back", 1.5}, {"forward", 2}}},
      {"Trg42 reload",
       [](GunSoundMembersTest& t) {
         t.make<Trg42SoundController>([](Trg42SoundController& c) {
           c.clipout = clip("clipout");
           c.clipin = clip("clipin");
           c.boltpull = clip("bolt");
         });
       },
       "ClipSound",
       {{"clipout", 0}, {"clipin", 1.4}, {"bolt", 2.2}}},
      {"Spas12 shot",
       [](GunSoundMembersTest& t) {
         t.make<Spas12ex2SoundController>([](Spas12ex2SoundController& c) {
           c.Shoot = clip("shoot");
           c.boltpull = clip("bolt");
         });
       },
       "ShootSound",
       {{"shoot", 0}, {"bolt", 0.5}}},
      {"Spas12 shell",
       [](GunSoundMembersTest& t) {
         // For a row with one clip, the size check in expectPlayed() also proves that nothing
         // follows it.
         t.make<Spas12ex2SoundController>(
             [](Spas12ex2SoundController& c) { c.clipin = clip("shell"); });
       },
       "InsertshellSound",
       {{"shell", 0}}},
      {"Hk23 reload",
       [](GunSoundMembersTest& t) {
         t.make<Hk23SoundController>([](Hk23SoundController& c) {
           c.clipout = clip("clipout");
           c.clipin = clip("clipin");
           c.clipin2 = clip("clipin2");
         });
       },
       "ClipSound",
       {{"clipout", 0}, {"clipin", 1.1}, {"clipin2", 2.2}}},
      {"Knife into the air",
       [](GunSoundMembersTest& t) {
         t.make<KnifeSoundController>(
             [](KnifeSoundController& c) { c.shootEmpty = clip("swish"); });
       },
       "ShootEmptySound",
       {{"swish", 0}}},
  };
  for (const Case& c : cases) {
    // Every row gets a new gun. Controllers left over from earlier rows would otherwise answer the
    // same "ClipSound" message and add their clips to the chain.
    engine::World::get().destroy(gun);
    gun = engine::World::get().createObject("Gun");
    c.build(*this);
    // Sending by name, instead of calling the method, also proves that the controller answers to
    // that message.
    engine::send(*gun, c.message);
    // The wait must outlast the longest chain, the Mg3's, whose last clip is due at 3.7 s.
    advance(4.0);
    expectPlayed(played(), c.expected, c.label);
  }
}

TEST_F(GunSoundMembersTest, TheBoltActionRiflesShootOnTheirSecondSource) {
  auto* awp = make<Awp1BLTSoundController>([](Awp1BLTSoundController& c) {
    c.Shoot = clip("shoot");
    c.boltpullback = clip("back");
  });
  // The test adds no audio source itself, so both of them came with the controller.
  ASSERT_EQ(gun->getAll<engine::AudioSource>().size(), 2u);
  awp->ShootSound();
  stepFrames(1);
  EXPECT_EQ(awp->gunAudio2->clipName(), "shoot");
  EXPECT_TRUE(awp->gunAudio2->isPlaying());
  // Stops between the bolt's pull back at 0.6 s and its push forward at 1.1 s.
  advance(0.7);
  // The bolt on the first source leaves the shot sounding.
  EXPECT_EQ(awp->gunAudio->clipName(), "back");
  // On a shared source the bolt's clip would have replaced the shot's name here.
  EXPECT_EQ(awp->gunAudio2->clipName(), "shoot");
}

TEST_F(GunSoundMembersTest, TheTwoSourceMembersIgnoreTheBoltMessage) {
  // The bolt clip is assigned so that silence can't be put down to a missing clip.
  auto* awp = make<Awp1BLTSoundController>(
      [](Awp1BLTSoundController& c) { c.boltpullback = clip("back"); });
  engine::GameObject* other = engine::World::get().createObject("Other");
  other->add<Trg42SoundController>()->boltpull = clip("bolt");
  // The M4 sits on the same object as the Trg42 and does answer, which shows that the broadcast
  // arrived.
  auto* m4 = other->add<M4SoundController>();
  m4->boltpull = clip("m4bolt");
  engine::AudioSystem::get()->clearEvents();
  engine::broadcast(*gun, "BoltpullSound");
  engine::broadcast(*other, "BoltpullSound");
  advance(2.0);
  // Read straight from the log, because played() would hide whatever the second object plays.
  auto events = engine::AudioSystem::get()->events(engine::SoundEventKind::Play);
  ASSERT_EQ(events.size(), 1u);
  EXPECT_EQ(events[0].clip, "m4bolt");
  EXPECT_FALSE(engine::isInvoking(*awp));
}

TEST_F(GunSoundMembersTest, ASecondClipSoundStartsASecondChainBesideTheFirst) {
  auto* ak = make<AK47SoundController1>([](AK47SoundController1& c) {
    c.clipout = clip("clipout");
    c.clipin = clip("clipin");
  });
  ak->ClipSound();
  // Half a second is well before the first chain's clipin at 1.6 s, so the second call comes while
  // that one is still pending.
  advance(0.5);
  ak->ClipSound();
  advance(3.0);
  // The chains interleave in time order, and the second clipin is due at 0.5 + 1.6 = 2.1 s. A
  // restarted timer would have lost the one at 1.6 s.
  expectPlayed(played(), {{"clipout", 0}, {"clipout", 0.5}, {"clipin", 1.6}, {"clipin", 2.1}},
               "two reloads");
}

TEST_F(GunSoundMembersTest, SoundSwitchedOffMidChainEndsTheChain) {
  auto* m60 = make<M60gSoundController>([](M60gSoundController& c) {
    c.clipout = clip("clipout");
    c.clipin = clip("clipin");
    c.clipin2 = clip("clipin2");
  });
  m60->ClipSound();
  // Sound is off from 1.5 s to 2.5 s, a window that holds the step due at 2 s but not the clipin
  // already played at 1 s.
  advance(1.5);
  GameR::bSound = false;
  advance(1.0);
  // The step due at 2 s found the sound off: it played nothing and scheduled nothing.
  EXPECT_FALSE(engine::isInvoking(*m60));
  // With sound back on, three more seconds show that the cut chain doesn't resume.
  GameR::bSound = true;
  advance(3.0);
  expectPlayed(played(), {{"clipout", 0}, {"clipin", 1}}, "cut chain");

  // With the sound off no step starts at all.
  GameR::bSound = false;
  m60->ClipSound();
  m60->ShootSound();
  EXPECT_FALSE(engine::isInvoking(*m60));
}

TEST_F(GunSoundMembersTest, TheSpinFlagsAreSharedByEveryM249) {
  // Static flags outlive the guns, so values from an earlier test would otherwise carry over into
  // this one.
  M249SoundController::resetStatics();
  auto* first = make<M249SoundController>([](M249SoundController&) {});
  engine::GameObject* second = engine::World::get().createObject("Second");
  auto* other = second->add<M249SoundController>();
  other->SpinUpDown();
  EXPECT_TRUE(M249SoundController::hasSpinDown);
  // A spin-down in progress is not started again by the other gun.
  other->SpinUpDown();
  // The first gun's shot uses up the hasSpinDown that the second gun set, which can only work if
  // the two share the flags.
  first->ShootSound();
  EXPECT_TRUE(M249SoundController::bSpinDown);
  EXPECT_FALSE(M249SoundController::hasSpinDown);
  // By now the spin-down has ended by itself, with no further call to either gun.
  advance(1.7);
  EXPECT_FALSE(M249SoundController::bSpinDown);
  EXPECT_TRUE(M249SoundController::bSpinUp);
}

} // namespace
