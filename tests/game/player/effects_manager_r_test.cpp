/*
 * Checks the spawner of hit, blood and death effects: the minimum gap between effects, the blood
 * colour for each game mode, and the placement and lifetime of what is spawned. The fixture builds
 * the template holder and the spawner on one object and publishes both through globals. The tests
 * then move time on by whole frames and judge each call by its return value and by the number of
 * objects whose names begin with the template's name.
 */
#include "game/player/effects_manager_r.h"

#include <memory>

#include "engine/render/particle_system.h"
#include "game/missions/game_play_r.h"
#include "game/missions/game_res_r.h"
#include "game/player/destroy_effect.h"
#include "game/state/game_r.h"
#include "game/state/mode_manager_r.h"
#include "tests/game/player/world_objects_fixture.h"

namespace {

using world_objects_testing::WorldObjectsTest;

// The map scene's "Games" object with its template holder and the effects spawner.
class EffectsManagerRTest : public WorldObjectsTest {
public:
  void SetUp() override {
    WorldObjectsTest::SetUp();
    // The blood colour is picked by the current mode, so a mode manager has to exist.
    GameR::modeManager = std::make_unique<ModeManagerR>();
    engine::GameObject* games = engine::World::get().createObject("Games");
    games->setTag("Games");
    res = games->add<GameResR>();
    res->hitWallEffect = tpl("Effects/HitWall");
    res->bloodOutEffectRed = tpl("Effects/BloodRed");
    res->bloodOutEffectGreen = tpl("Effects/BloodGreen");
    res->zombieDieExplosion = tpl("Effects/ZombieDieExplosion");
    manager = games->add<EffectsManagerR>();
    // The spawner's templates are reached through these globals, as one of the tests shows by
    // clearing gameRes.
    GamePlayR::gameRes = res;
    GamePlayR::effectsManager = manager;
  }
  void TearDown() override {
    WorldObjectsTest::TearDown();
    GameR::modeManager.reset();
  }

  // Effects alive now whose object is named like the template's root.
  int alive(const std::string& name) const {
    int n = 0;
    // A search limited to position 0 is a prefix test, so a suffix added to the name of a spawned
    // copy does no harm.
    for (auto* o : engine::World::get().objects())
      if (o->name().rfind(name, 0) == 0) ++n;
    return n;
  }

  GameResR* res = nullptr;
  EffectsManagerR* manager = nullptr;
};

TEST_F(EffectsManagerRTest, WallEffectsAreSpacedByMoreThanTheGap) {
  // Hits at these frame numbers (60 Hz) and whether each makes an effect: 0.15 s after the
  // last effect is refused, 0.25 s is allowed, and a refused hit does not restart the gap.
  struct Case {
    int frame;
    bool created;
  };
  // Frame 39 comes 9 / 60 = 0.15 s after the effect at 30 and is refused. Frame 60 comes 0.25 s
  // after the one at 45 and is allowed, although only 0.083 s have passed since the refused hit at
  // 55.
  const Case cases[] = {{30, true}, {39, false}, {45, true}, {55, false}, {60, true}, {61, false}};
  int frame = 0;
  int expectedAlive = 0;
  for (auto [at, created] : cases) {
    stepFrames(at - frame);
    frame = at;
    EXPECT_EQ(manager->PlayHitWallEffect({1, 0, 2}), created) << "frame " << at;
    if (created) ++expectedAlive;
    // No effect may expire during the run, so the count only grows over these 31 frames.
    EXPECT_EQ(alive("HitWall"), expectedAlive) << "frame " << at;
  }
}

TEST_F(EffectsManagerRTest, BloodAndWallKeepSeparateTimers) {
  stepFrames(30);
  EXPECT_TRUE(manager->PlayHitWallEffect({0, 0, 3}));
  stepFrames(6); // 0.1 s later
  // Blood is allowed 0.1 s after a wall hit, which a shared timer would refuse.
  EXPECT_TRUE(manager->PlayBloodOutEffect({0, 1, 3}));
  EXPECT_FALSE(manager->PlayHitWallEffect({0, 0, 3}));
  EXPECT_FALSE(manager->PlayBloodOutEffect({0, 1, 3}));
  EXPECT_EQ(alive("HitWall"), 1);
  EXPECT_EQ(alive("BloodRed"), 1);
}

TEST_F(EffectsManagerRTest, BloodColourFollowsTheMode) {
  struct Case {
    GameMode mode;
    const char* colour;
  };
  for (auto [mode, colour] :
       {Case{GameMode::ZombieMode, "BloodGreen"}, Case{GameMode::CompetitiveMode, "BloodRed"},
        Case{GameMode::SniperMode, "BloodRed"}}) {
    GameR::modeManager->curMode = mode;
    // 15 frames are 0.25 s, enough to clear the gap since the blood of the previous case.
    stepFrames(15);
    // Red blood from the case before may still be alive, so the test compares counts before and
    // after.
    int before = alive(colour);
    EXPECT_TRUE(manager->PlayBloodOutEffect({0, 1, 3}));
    EXPECT_EQ(alive(colour), before + 1) << colour;
  }
}

TEST_F(EffectsManagerRTest, EffectsFaceTheCameraAndGoAfterTheirLife) {
  engine::Camera::main()->transform().setEulerAngles({10, 45, 0});
  stepFrames(30);
  ASSERT_TRUE(manager->PlayHitWallEffect({2, 0, 2}));
  auto effects = engine::World::get().findAll<DestroyEffect>();
  ASSERT_EQ(effects.size(), 1u);
  engine::GameObject* effect = effects[0]->gameObject();
  glm::vec3 camForward = engine::Camera::main()->transform().forward();
  // Two unit vectors with a dot product of 1 point the same way: the effect takes over the
  // camera's direction.
  EXPECT_NEAR(glm::dot(effect->transform().forward(), camForward), 1.0f, 1e-4f);
  EXPECT_NEAR(glm::distance(effect->transform().position(), glm::vec3(2, 0, 2)), 0.0f, 1e-5f);

  float life = effects[0]->duration;
  engine::Ref<engine::GameObject> ref(effect);
  // The check stops 0.1 s short of the life, and the next step goes 0.1 s past it.
  advance(life - 0.1);
  EXPECT_TRUE(ref) << "removed before its life ran out";
  advance(0.2);
  EXPECT_FALSE(ref) << "still there after its life";
}

TEST_F(EffectsManagerRTest, ZombieBurstsHaveNoLimit) {
  stepFrames(2);
  // Three calls within one frame all spawn, unlike wall and blood effects.
  for (int i = 0; i < 3; ++i) manager->PlayZombieDieExplosion({0, 0, 5});
  EXPECT_EQ(alive("ZombieDieExplosion"), 3);
}

TEST_F(EffectsManagerRTest, MissingTemplatesSpawnNothing) {
  res->hitWallEffect = engine::TemplateRef();
  // Without the holder none of the templates can be reached, and each call has to cope with that.
  GamePlayR::gameRes.reset();
  stepFrames(30);
  EXPECT_FALSE(manager->PlayHitWallEffect({0, 0, 1}));
  EXPECT_FALSE(manager->PlayBloodOutEffect({0, 0, 1}));
  manager->PlayZombieDieExplosion({0, 0, 1});
  EXPECT_EQ(count<DestroyEffect>(), 0);
}

TEST_F(EffectsManagerRTest, FireEffectMovesToTheTransformAndPlays) {
  engine::GameObject* fire = engine::World::get().createObject("Fire");
  auto* particles = fire->add<engine::ParticleSystem>();
  // Stopped and cleared first, so that playing afterwards can only come from the call under test.
  particles->stop(true, true);
  res->fireEffect = particles;
  engine::GameObject* muzzle = engine::World::get().createObject("Muzzle");
  muzzle->transform().setPosition({1, 2, 3});
  muzzle->transform().setEulerAngles({0, 90, 0});
  manager->PlayFireEffect(muzzle->transform());
  EXPECT_TRUE(particles->isPlaying());
  EXPECT_NEAR(glm::distance(fire->transform().position(), glm::vec3(1, 2, 3)), 0.0f, 1e-5f);
  // A yaw of 90 degrees turns forward from +z to +x.
  EXPECT_NEAR(glm::dot(fire->transform().forward(), glm::vec3(1, 0, 0)), 1.0f, 1e-4f);
}

} // namespace
