/*
 * Fires the tracer template and follows its flight, its removal and the ricochet sound it causes.
 * The fixture puts a sound registry with one known clip into the world before a tracer is fired,
 * and ricochets are counted as one-shot events of that clip. The sound switch is global, so it is
 * saved before each test and restored after it.
 */
#include "game/player/move.h"

#include "engine/audio/audio_clip.h"
#include "game/player/destroy_effect.h"
#include "game/state/game_r.h"
#include "game/state/game_sound_res_play_r.h"
#include "tests/game/player/world_objects_fixture.h"

namespace {

using world_objects_testing::WorldObjectsTest;

// The opponents' tracer template with the map's sound registry around it.
class TracerTest : public WorldObjectsTest {
public:
  void SetUp() override {
    WorldObjectsTest::SetUp();
    m_sound = GameR::bSound;
    engine::GameObject* games = engine::World::get().createObject("Games");
    auto* sounds = games->add<GameSoundResPlayR>();
    // With a single clip in the list, a ricochet can only carry the name that ricochets() counts.
    sounds->ricochets = {engine::AudioClip::make("ricochetTest", 0.3)};
  }
  void TearDown() override {
    GameR::bSound = m_sound;
    WorldObjectsTest::TearDown();
  }

  engine::GameObject* fire(glm::vec3 from, glm::vec3 facing) {
    engine::GameObject* tracer =
        engine::World::get().instantiate(tpl("Effects/Tracer"), from, glm::quat(1, 0, 0, 0));
    tracer->transform().setForward(facing);
    return tracer;
  }

  int ricochets() const {
    int n = 0;
    for (auto& e : engine::AudioSystem::get()->events(engine::SoundEventKind::OneShot))
      if (e.clip == "ricochetTest") ++n;
    return n;
  }

private:
  bool m_sound = true;
};

TEST_F(TracerTest, FliesAlongItsFacingAndGoesAfterItsLife) {
  GameR::bSound = true;
  engine::GameObject* tracer = fire({0, 1, 0}, {1, 0, 0});
  // The Ref turns empty once the object is destroyed, so it can still be asked after the removal,
  // when the raw pointer must not be used.
  engine::Ref<engine::GameObject> ref(tracer);
  float speed = tracer->get<Move>()->moveSpeed;
  float life = tracer->get<DestroyEffect>()->duration;
  ASSERT_GT(life, 1.5f) << "the ricochet, due up to 1.5 s later, must come before the removal";

  advance(1.0);
  glm::vec3 p = tracer->transform().position();
  // The allowance of speed / 30 is the way covered in two frames at 60 a second.
  EXPECT_NEAR(p.x, speed * 1.0f, speed / 30.0f);
  EXPECT_NEAR(p.y, 1.0f, 1e-4f);
  EXPECT_NEAR(p.z, 0.0f, 1e-4f);

  // Brackets the life: this ends 0.1 s before it is over, the next step 0.1 s after.
  advance(life - 1.0 - 0.1);
  EXPECT_TRUE(ref);
  advance(0.2);
  EXPECT_FALSE(ref) << "the tracer outlived its life";
  EXPECT_EQ(ricochets(), 1);
}

TEST_F(TracerTest, RicochetFollowsTheSoundSwitchWhenItFalls) {
  struct Case {
    bool atCreation;
    bool later;
    int expected;
  };
  // The switch counts at the moment the ricochet falls: off then on gives one sound, on then off
  // gives none.
  for (auto [atCreation, later, expected] :
       {Case{false, true, 1}, Case{true, false, 0}, Case{false, false, 0}}) {
    engine::AudioSystem::get()->clearEvents();
    GameR::bSound = atCreation;
    engine::GameObject* tracer = fire({0, 1, 0}, {0, 0, 1});
    stepFrames(2);
    glm::vec3 start = tracer->transform().position();
    GameR::bSound = later; // before the earliest ricochet at 0.7 s
    advance(1.6);
    EXPECT_EQ(ricochets(), expected) << "sound " << atCreation << " then " << later;
    EXPECT_GT(tracer->transform().position().z, start.z + 5.0f) << "a silent tracer still flies";
    advance(1.0);
  }
}

} // namespace
