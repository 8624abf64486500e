/*
 * Checks an explosive barrel from its first damage to the removal of the wreck. Damage messages
 * lower its hit points; once these are used up it counts as detonated, and after a delay the blast
 * hurts targets, pushes bodies, hides the barrel and starts particles and sound. The fixture
 * builds the barrel with its effect object, and most tests set it off through detonate and then
 * read what the receivers heard.
 */
#include "game/player/explosive_object.h"

#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_source.h"
#include "engine/render/particle_system.h"
#include "engine/render/renderer.h"
#include "tests/game/player/world_objects_fixture.h"

namespace {

using world_objects_testing::AmountReceiver;
using world_objects_testing::FlagReceiver;
using world_objects_testing::WorldObjectsTest;

// A barrel at the origin with the default blast values, its blast particles and sound.
class ExplosiveObjectTest : public WorldObjectsTest {
public:
  void SetUp() override {
    WorldObjectsTest::SetUp();
    // Without gravity the floorless scene stays where it was placed, so the distances hold and
    // only the blast moves bodies.
    engine::World::get().system<engine::PhysicsWorld>()->setGravity({0, 0, 0});
    auto& world = engine::World::get();
    barrel = world.createObject("Barrel");
    barrel->add<engine::Renderer>();
    barrel->add<engine::SphereCollider>()->setRadius(0.3f);
    auto* audio = barrel->add<engine::AudioSource>();
    // The sound may start only with the blast, or the later check that it plays would prove
    // nothing.
    audio->setPlayOnCreate(false);
    audio->setClip(engine::AudioClip::make("blastTest", 2.0));
    explosive = barrel->add<ExplosiveObject>();
    explosive->blastMask = engine::LayerMask::all();
    engine::GameObject* fx = world.createObject("Explosion");
    // The names matter: the blast raises these two children to different heights, and the test
    // finds them by name.
    for (const char* name : {"Fireball", "Shockwave"}) {
      engine::GameObject* child = world.createObject(name);
      child->setParent(fx, false);
      child->add<engine::ParticleSystem>()->stop(true, true);
    }
    explosive->explosionEffect = fx;
  }

  // Sets it off now and lets the blast happen.
  void detonate() {
    // The barrel starts with 100 hit points, so this one hit is fatal.
    explosive->ApplyDamage(100);
    // The blast comes only after the delay; 0.05 s more are three frames of margin.
    advance(explosive->damageDelay + 0.05);
  }

  engine::GameObject* barrel = nullptr;
  ExplosiveObject* explosive = nullptr;
};

TEST_F(ExplosiveObjectTest, FallOffDecidesWhoIsHurt) {
  struct Case {
    float distance;
    bool hurt;
  };
  // 6.9 m: 200 x (1 - 6.9 / 7) = 2.86; 6.98 m: 0.57, below 1.
  const Case cases[] = {{1.0f, true}, {6.9f, true}, {6.98f, false}, {7.5f, false}};
  std::vector<FlagReceiver*> receivers;
  float angle = 0;
  for (auto c : cases) {
    receivers.push_back(target({c.distance * std::cos(angle), 0, c.distance * std::sin(angle)}));
    // Steps of 1.2 radians, about 69 degrees, spread the targets around the barrel so that none
    // stands in front of another.
    angle += 1.2f;
  }
  stepFrames(2);
  detonate();
  for (size_t i = 0; i < receivers.size(); ++i) {
    if (cases[i].hurt) {
      ASSERT_EQ(receivers[i]->heard.size(), 1u) << cases[i].distance << " m";
      EXPECT_FALSE(receivers[i]->heard[0]) << "a blast is never a head shot";
    } else {
      EXPECT_TRUE(receivers[i]->heard.empty()) << cases[i].distance << " m";
    }
  }
  EXPECT_NEAR(explosive->damageAt(6.9f), 2.857f, 1e-3f);
  // The damage falls in a straight line from 200 at the centre to 0 at 7 m, so it reaches 1 at
  // 6.965 m, the limit below which nobody is hurt.
  EXPECT_NEAR(explosive->damageAt(6.965f), 1.0f, 1e-3f);
  EXPECT_FLOAT_EQ(explosive->damageAt(0), 200.0f);
  // Beyond the radius the damage stops at 0; the line alone would give about -57.
  EXPECT_FLOAT_EQ(explosive->damageAt(9), 0.0f);
}

TEST_F(ExplosiveObjectTest, WallsShelterTargetsAndBodies) {
  FlagReceiver* open = target({-3, 0, 0});
  FlagReceiver* hidden = target({3, 0, 0});
  wall({1.5f, 0, 0}, {0.3f, 3, 3});
  auto& world = engine::World::get();
  auto box = [&](glm::vec3 at) {
    engine::GameObject* o = world.createObject("Crate");
    o->transform().setPosition(at);
    o->add<engine::BoxCollider>()->setSize({0.4f, 0.4f, 0.4f});
    auto* body = o->add<engine::Rigidbody>();
    body->setMass(2);
    body->setUseGravity(false);
    return body;
  };
  engine::Rigidbody* loose = box({0, 0, -3});
  // The line from the barrel to this crate crosses the wall's x of 1.5 at z = 0.5, so the wall
  // covers it too.
  engine::Rigidbody* sheltered = box({3, 0, 1});
  stepFrames(2);
  detonate();
  EXPECT_EQ(open->heard.size(), 1u);
  EXPECT_TRUE(hidden->heard.empty()) << "the wall stands between";
  // The blast is at the origin, so a crate at z = -3 is driven further towards negative z.
  EXPECT_LT(loose->velocity().z, -1.0f) << "pushed away from the blast";
  EXPECT_NEAR(glm::length(sheltered->velocity()), 0.0f, 1e-3f);
}

TEST_F(ExplosiveObjectTest, ThePlayerAndOtherExplosivesAreNotHurt) {
  auto& world = engine::World::get();
  engine::GameObject* player = world.createObject("Player");
  player->transform().setPosition({2, 0, 0});
  player->add<engine::BoxCollider>()->setSize({0.5f, 1.8f, 0.5f});
  auto* amount = player->add<AmountReceiver>();
  engine::GameObject* other = world.createObject("OtherBarrel");
  other->transform().setPosition({0, 0, 2});
  other->add<engine::SphereCollider>()->setRadius(0.3f);
  auto* otherExplosive = other->add<ExplosiveObject>();
  stepFrames(2);
  detonate();
  // At 2 m the fall-off alone would give 200 x (1 - 2 / 7), about 143, so it is not the distance
  // that spares the player.
  EXPECT_TRUE(amount->heard.empty());
  // The same 143 would have used up all 100 hit points and set off a chain.
  EXPECT_FLOAT_EQ(otherExplosive->hitPoints, 100.0f);
  EXPECT_FALSE(otherExplosive->detonated);
}

TEST_F(ExplosiveObjectTest, BlastComesAfterTheDelayAndTheWreckGoesThreeRealSecondsLater) {
  FlagReceiver* near = target({2, 0, 0});
  stepFrames(2);
  explosive->ApplyDamage(60);
  EXPECT_FALSE(explosive->detonated) << "40 hit points are left";
  float fatal = now();
  explosive->ApplyDamage(60);
  EXPECT_TRUE(explosive->detonated);
  // This stops 0.05 s before the blast is due, and the next 0.1 s carry the test past it.
  advance(explosive->damageDelay - 0.05);
  EXPECT_TRUE(near->heard.empty()) << "too early";
  EXPECT_TRUE(barrel->get<engine::Renderer>()->enabled());
  advance(0.1);
  ASSERT_EQ(near->heard.size(), 1u);
  // The delay runs from the fatal hit, not from the earlier one that left 40 hit points.
  EXPECT_NEAR(near->at[0] - fatal, explosive->damageDelay, 0.04f);
  EXPECT_FALSE(barrel->get<engine::Renderer>()->enabled()) << "the body is hidden";
  EXPECT_FALSE(barrel->get<engine::SphereCollider>()->enabled());
  EXPECT_TRUE(explosive->audioPlayed);
  EXPECT_TRUE(barrel->get<engine::AudioSource>()->isPlaying());

  engine::GameObject* fx = explosive->explosionEffect.get();
  engine::GameObject* fireball = fx->findChild("Fireball");
  engine::GameObject* shockwave = fx->findChild("Shockwave");
  EXPECT_NEAR(fireball->transform().position().y, explosive->explosionHeight, 1e-5f);
  EXPECT_NEAR(shockwave->transform().position().y, explosive->shockwaveHeight, 1e-5f);
  EXPECT_TRUE(fireball->get<engine::ParticleSystem>()->isPlaying());

  // Later hits lower the hit points only; no second blast.
  explosive->ApplyDamage(1000);
  engine::Ref<engine::GameObject> ref(barrel);
  // Slow motion does not stretch the removal: it counts real seconds.
  engine::Time::setTimeScale(0.25f);
  // With the 0.05 s since the blast this makes 2.85 of the 3 real seconds, and the last step makes
  // 3.15. In scaled time less than 1 s would have passed.
  advance(2.8);
  EXPECT_TRUE(ref);
  advance(0.3);
  EXPECT_FALSE(ref);
  EXPECT_EQ(near->heard.size(), 1u);
}

TEST_F(ExplosiveObjectTest, ABodyWithoutRendererHidesItsFirstChild) {
  // With no renderer to switch off, the blast deactivates the first child object instead.
  engine::World::get().destroy(barrel->get<engine::Renderer>());
  engine::GameObject* model = engine::World::get().createObject("Model");
  model->setParent(barrel, false);
  stepFrames(2);
  detonate();
  EXPECT_FALSE(model->activeSelf());
}

TEST_F(ExplosiveObjectTest, FlaggedMessagesDoNotHurtIt) {
  stepFrames(2);
  // Gun hits use the same message name with a true or false flag, so the barrel must tell the
  // argument types apart. Otherwise true could count as 1 point of damage.
  engine::World::get().sendUpwards(*barrel, "ApplyDamage", false);
  engine::World::get().sendUpwards(*barrel, "ApplyDamage", true);
  EXPECT_FLOAT_EQ(explosive->hitPoints, 100.0f);
  // A number is taken as damage: 100 - 30 = 70.
  engine::World::get().send(*barrel, "ApplyDamage", 30);
  EXPECT_FLOAT_EQ(explosive->hitPoints, 70.0f);
}

} // namespace
