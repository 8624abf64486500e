/*
 * Compares the one-shots that the weapon's clip sequences send to the audio system with the clip
 * and delay lists set on the gun. A timing test calls startListening, triggers a sequence,
 * advances time and then reads heard. Listening has to start before the trigger, because it clears
 * older events and sets the zero for the reported times. The time scale and the sound switch are
 * global, so tests that change them put them back.
 */
#include "game/player/weapon_audio.h"

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/audio/audio_source.h"
#include "engine/audio/audio_system.h"
#include "engine/scene/time.h"
#include "tests/game/player/weapon_fixture.h"

namespace {

using player_testing::WeaponRigTest;

constexpr int kRifle = 1;

struct Heard {
  std::string clip;
  double at; // real seconds after the start of the sequence
  float pitch;
};

class WeaponAudioTest : public WeaponRigTest {
protected:
  // The sequence source is the second AudioSource on the weapons object, so the size check guards
  // the index. A fatal failure here makes the framework skip the test body.
  void SetUp() override {
    WeaponRigTest::SetUp();
    buildWithGun(kRifle);
    advance(1.5);
    audio = heldObject()->get<WeaponAudio>();
    ASSERT_NE(audio, nullptr);
    auto sources = weapons()->gameObject()->getAll<engine::AudioSource>();
    ASSERT_GE(sources.size(), 2u);
    sequenceSource = sources[1];
  }

  // Starts the log at the present real time; `heard` reports against it.
  void startListening() {
    engine::AudioSystem::get()->clearEvents();
    m_start = engine::Time::unscaledTime();
  }

  // One-shots of the holder's sequence source since startListening.
  std::vector<Heard> heard() const {
    // Matching the end of the object path ignores the parents above the holder. The length is
    // tested first because the unsigned subtraction would wrap on a shorter path.
    std::vector<Heard> out;
    const std::string path = "WeaponHolder";
    for (auto& e : engine::AudioSystem::get()->events(engine::SoundEventKind::OneShot))
      if (e.object.size() >= path.size() &&
          e.object.compare(e.object.size() - path.size(), path.size(), path) == 0)
        out.push_back({e.clip, e.unscaledTime - m_start, e.pitch});
    return out;
  }

  static std::vector<engine::AudioClipRef> clips(std::initializer_list<const char*> names) {
    std::vector<engine::AudioClipRef> out;
    for (const char* n : names) out.push_back(engine::AudioClip::make(n, 0.2));
    return out;
  }

  WeaponAudio* audio = nullptr;
  engine::AudioSource* sequenceSource = nullptr;

private:
  double m_start = 0;
};

TEST_F(WeaponAudioTest, EachClipPlaysAfterItsOwnDelayCountedFromTheOneBefore) {
  audio->ReloadAudios = clips({"out", "in", "bolt"});
  audio->ReloadIntervalTimes = {0.2f, 0.5f, 0.3f};
  startListening();
  audio->Reload();
  advance(1.2);
  auto h = heard();
  ASSERT_EQ(h.size(), 3u);
  struct Case {
    const char* clip;
    double at;
  };
  // Running sums of the delays: 0.2, then 0.2 + 0.5 = 0.7, then 0.7 + 0.3 = 1.0.
  const Case expected[] = {{"out", 0.2}, {"in", 0.7}, {"bolt", 1.0}};
  for (size_t i = 0; i < 3; ++i) {
    EXPECT_EQ(h[i].clip, expected[i].clip);
    // Each wait ends on a frame and the next one counts from there.
    EXPECT_NEAR(h[i].at, expected[i].at, (i + 1) / 60.0 + 1e-6) << expected[i].clip;
  }
  // The last clip stays on the source.
  EXPECT_EQ(sequenceSource->clipName(), "bolt");
}

TEST_F(WeaponAudioTest, SequencesRunInRealTimeWhileTheGameIsPaused) {
  audio->ReloadAudios = clips({"out", "in"});
  audio->ReloadIntervalTimes = {0.3f, 0.6f};
  startListening();
  audio->Reload();
  engine::Time::setTimeScale(0);
  // No game time passes here, yet the clips fall due at 0.3 and 0.3 + 0.6 = 0.9 real seconds.
  advance(1.0);
  engine::Time::setTimeScale(1);
  auto h = heard();
  ASSERT_EQ(h.size(), 2u);
  EXPECT_NEAR(h[1].at, 0.9, 2 / 60.0 + 1e-6);
}

TEST_F(WeaponAudioTest, TheDrawAndTheReloadTakeThePitchOfTheTimeScaleAndTheShotKeepsIt) {
  audio->FireAudios = clips({"boltBack"});
  engine::Time::setTimeScale(0.5f);
  sequenceSource->setPitch(1.0f);
  audio->Ready();
  EXPECT_FLOAT_EQ(sequenceSource->pitch(), 0.5f);
  // Without this reset, the 0.5 left by Ready would hide a Reload that sets no pitch.
  sequenceSource->setPitch(1.0f);
  audio->Reload();
  EXPECT_FLOAT_EQ(sequenceSource->pitch(), 0.5f);
  sequenceSource->setPitch(0.8f);
  audio->Fire();
  EXPECT_FLOAT_EQ(sequenceSource->pitch(), 0.8f);
  engine::Time::setTimeScale(1);
}

TEST_F(WeaponAudioTest, EmptyListsPlayNothingAndMissingDelaysCountAsNone) {
  audio->FireAudios.clear();
  // Three clips share one delay: a waits 0.25 s, and b and c follow without a wait, so one frame
  // of tolerance covers all three.
  audio->ReadyAudios = clips({"a", "b", "c"});
  audio->ReadyIntervalTimes = {0.25f};
  startListening();
  audio->Fire();
  audio->Ready();
  advance(0.4);
  auto h = heard();
  ASSERT_EQ(h.size(), 3u);
  for (auto& e : h) EXPECT_NEAR(e.at, 0.25, 1.0 / 60 + 1e-6) << e.clip;
}

TEST_F(WeaponAudioTest, SequencesOverlapAndPlayWithTheSoundSwitchOff) {
  GameR::bSound = false;
  audio->ReloadAudios = clips({"r1"});
  audio->ReloadIntervalTimes = {0.4f};
  audio->FireAudios = clips({"f1"});
  audio->FireIntervalTimes = {0.1f};
  startListening();
  // The reload starts first but is due at 0.4 s, the shot at 0.1 s. Hearing f1 and then r1 shows
  // that the second sequence neither queues behind the first nor cancels it.
  audio->Reload();
  audio->Fire();
  advance(0.5);
  // Restored before the assertions, since a fatal one leaves the test early.
  GameR::bSound = true;
  auto h = heard();
  ASSERT_EQ(h.size(), 2u);
  EXPECT_EQ(h[0].clip, "f1");
  EXPECT_EQ(h[1].clip, "r1");
}

TEST_F(WeaponAudioTest, AManualReloadPlaysTheGunsAuthoredReloadSequence) {
  ASSERT_FALSE(audio->ReloadAudios.empty()) << "the rifle template names its reload sounds";
  // The record and the held gun both carry the count, so both are lowered; 10 of 30 leaves room
  // for a reload.
  gunRecord(kRifle)->bullets = 10;
  held()->bulletsLeft = 10;
  startListening();
  hud()->bReload = true;
  advance(3.0); // the authored delays fit the table's reload time, longer than this record's
  auto h = heard();
  std::vector<std::string> names;
  for (auto& e : h) names.push_back(e.clip);
  std::vector<std::string> expected;
  for (auto& c : audio->ReloadAudios) expected.push_back(c->name);
  EXPECT_EQ(names, expected);
}

} // namespace
