/*
 * Checks that a looping effect sound follows the global sound switch. The tests flip the switch,
 * step a frame and look at the audio source the component made, while the audio system's event log
 * tells a continued loop from a new start.
 */
#include "game/player/effect_sound.h"

#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_source.h"
#include "game/state/game_r.h"
#include "tests/game/player/world_objects_fixture.h"

namespace {

using world_objects_testing::WorldObjectsTest;

class EffectSoundTest : public WorldObjectsTest {
public:
  void SetUp() override {
    WorldObjectsTest::SetUp();
    // The switch is global, so its value is kept here and put back in TearDown for the tests that
    // follow.
    m_sound = GameR::bSound;
  }
  void TearDown() override {
    GameR::bSound = m_sound;
    WorldObjectsTest::TearDown();
  }
  int count(engine::SoundEventKind kind) const {
    return static_cast<int>(engine::AudioSystem::get()->events(kind).size());
  }

private:
  bool m_sound = true;
};

TEST_F(EffectSoundTest, LoopFollowsTheSoundSwitchAndRestartsFromTheBeginning) {
  GameR::bSound = true;
  auto* fx = engine::World::get().createObject("Crystal")->add<EffectSound>();
  fx->shuijing = engine::AudioClip::make("hum", 2.0);
  stepFrames(1);
  engine::AudioSource* source = fx->audio.get();
  ASSERT_NE(source, nullptr);
  EXPECT_TRUE(source->loop());
  EXPECT_FLOAT_EQ(source->volume(), 1.0f);
  EXPECT_TRUE(source->isPlaying());
  advance(3.0);
  EXPECT_TRUE(source->isPlaying()) << "it loops";
  // Three seconds outlast the 2 s clip, yet a single play event means the source loops by itself
  // and is not started anew.
  EXPECT_EQ(count(engine::SoundEventKind::Play), 1);

  GameR::bSound = false;
  stepFrames(1);
  EXPECT_FALSE(source->isPlaying());
  EXPECT_EQ(count(engine::SoundEventKind::Stop), 1);
  advance(0.5);

  GameR::bSound = true;
  stepFrames(1);
  EXPECT_TRUE(source->isPlaying());
  EXPECT_EQ(count(engine::SoundEventKind::Play), 2);
  // Resuming would carry on about 1 s into the clip, since some 3 s had played of a 2 s loop.
  EXPECT_LT(source->time(), 0.05f) << "from the start";
}

TEST_F(EffectSoundTest, CreatedWithSoundOffItStaysSilentUntilSwitchedOn) {
  GameR::bSound = false;
  auto* fx = engine::World::get().createObject("Crystal")->add<EffectSound>();
  fx->shuijing = engine::AudioClip::make("hum", 2.0);
  advance(0.5);
  // The source is created even while the sound is off; only playing waits for the switch.
  ASSERT_NE(fx->audio.get(), nullptr);
  EXPECT_FALSE(fx->audio->isPlaying());
  GameR::bSound = true;
  stepFrames(1);
  EXPECT_TRUE(fx->audio->isPlaying());
}

} // namespace
