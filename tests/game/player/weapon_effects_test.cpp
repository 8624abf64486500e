/*
 * Feeds made-up raycast hits to the weapon effects and checks what they spawn and how loudly they
 * sound. SetUp links the effects to the rig's weapon object, so changes to the held gun affect the
 * volume. No frames are stepped between hits, so spawned objects add up within a test, while the
 * sound log has to be cleared before each hit whose volume is read.
 */
#include "game/player/weapon_effects.h"

#include <string>

#include <gtest/gtest.h>

#include "engine/audio/audio_clip.h"
#include "game/player/destroy_effect.h"
#include "tests/game/player/weapon_fixture.h"

namespace {

using player_testing::WeaponRigTest;

// The rig holding the RPD, with the weapon effects on its weapon object.
class WeaponEffectsTest : public WeaponRigTest {
public:
  void SetUp() override {
    WeaponRigTest::SetUp();
    buildWithGun(5);
    auto& world = engine::World::get();
    effects = world.createObject("WeaponEffects")->add<WeaponEffects>();
    effects->weaponObj = kick()->weaponObj;
    effects->hitEffect = world.content()->loadTemplate("Effects/BulletHit");
    effects->bloodEffect = world.content()->loadTemplate("Effects/BulletBlood");
    // A single clip leaves one possible choice, so its name can be checked. Clearing afterwards
    // drops sounds made while the rig was built.
    effects->defaultImpactSounds = {engine::AudioClip::make("impactTest", 0.2)};
    clearSounds();
  }

  engine::RaycastHit hitOn(const std::string& tag) const {
    engine::RaycastHit hit;
    hit.point = {1, 1, 5};
    hit.normal = {0, 0, -1};
    hit.tag = tag;
    return hit;
  }

  int spawned(const std::string& name) const {
    int n = 0;
    for (auto* o : engine::World::get().objects())
      if (o->name().rfind(name, 0) == 0) ++n;
    return n;
  }

  float impactVolume() const {
    auto events = engine::AudioSystem::get()->events(engine::SoundEventKind::AtPoint);
    EXPECT_EQ(events.size(), 1u);
    // The check above does not stop the test, so an empty log returns -1, which equals no expected
    // volume.
    return events.empty() ? -1.0f : events.back().volume;
  }

  WeaponEffects* effects = nullptr;
};

TEST_F(WeaponEffectsTest, OpponentsBleedSilently) {
  for (const char* tag : {"GangsterHead", "GangsterBody"}) {
    effects->ImpactEffects(hitOn(tag));
    EXPECT_TRUE(soundsAtPoint().empty()) << tag;
  }
  EXPECT_EQ(spawned("BulletBlood"), 2);
  EXPECT_EQ(spawned("BulletHit"), 0);
}

TEST_F(WeaponEffectsTest, SceneHitsRaiseDustFacingTheSurfaceAndSoundByTheGun) {
  struct Case {
    int projectiles;
    bool semiAuto;
    float volume;
  };
  for (auto [projectiles, semiAuto, volume] :
       {Case{1, false, 0.8f}, Case{1, true, 1.0f}, Case{8, true, 0.35f}, Case{6, false, 0.35f}}) {
    held()->projectileCount = projectiles;
    held()->semiAuto = semiAuto;
    clearSounds();
    effects->ImpactEffects(hitOn("Untagged"));
    EXPECT_FLOAT_EQ(impactVolume(), volume) << projectiles << " " << semiAuto;
    EXPECT_FLOAT_EQ(effects->hitVolumeAmt, volume);
    EXPECT_EQ(effects->hitSound->name, "impactTest");
  }
  EXPECT_EQ(spawned("BulletHit"), 4);
  for (auto* o : engine::World::get().objects()) {
    if (o->name().rfind("BulletHit", 0) == 0) {
      // A dot product of 1 with the hit's normal means the dust points straight out of the
      // surface.
      EXPECT_NEAR(glm::dot(o->transform().forward(), glm::vec3(0, 0, -1)), 1.0f, 1e-4f);
    }
  }
}

TEST_F(WeaponEffectsTest, NoImpactClipsMeansDustOnly) {
  effects->defaultImpactSounds.clear();
  effects->ImpactEffects(hitOn("Untagged"));
  EXPECT_EQ(spawned("BulletHit"), 1);
  EXPECT_TRUE(soundsAtPoint().empty());
}

} // namespace
