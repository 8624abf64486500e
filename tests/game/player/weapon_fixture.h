#pragma once

#include <memory>
#include <vector>

#include "engine/camera/camera.h"
#include "engine/physics/box_collider.h"
#include "engine/scene/world.h"
#include "game/player/player_weapons.h"
#include "game/player/weapon_behavior.h"
#include "game/state/weapon_manager_r.h"
#include "game/state/weapon_r.h"
#include "tests/game/player/player_rig_fixture.h"
#include "ui/ingame/fire_btn_click.h"

namespace player_testing {

// Hears the damage messages of the weapons, in order.
class DamageReceiver : public engine::Component {
public:
  std::vector<bool> heard;
  void ApplyDamage(bool headShot) { heard.push_back(headShot); }
  static void describe(engine::ClassBuilder<DamageReceiver>& c) {
    c.method("ApplyDamage", &DamageReceiver::ApplyDamage);
  }
};

// The player rig holding a chosen gun whose record starts with a known magazine.
class WeaponRigTest : public PlayerRigTest {
public:
  void SetUp() override {
    PlayerRigTest::SetUp();
    GameR::weaponManager = std::make_unique<WeaponManagerR>();
    FireBtnClick::bPressedFireBtn = false;
  }
  void TearDown() override {
    FireBtnClick::bPressedFireBtn = false;
    PlayerRigTest::TearDown();
    GameR::weaponManager.reset();
  }

  // Builds the map with `gun` selected, its record holding `bullets` and `clips`.
  void buildWithGun(int gun, int bullets = 30, int clips = 3, float rate = 0.1f,
                    float reload = 1.0f, int perClip = 30) {
    WeaponR* r = gunRecord(gun);
    ASSERT_NE(r, nullptr);
    r->bullets = bullets;
    r->clips = clips;
    r->bulletsPerClip = perClip;
    r->FRATES = rate;
    r->RELOAD = reload;
    record().curSelectedGun = gun;
    buildMap(1.0);
  }

  WeaponR* gunRecord(int gun) const { return GameR::weaponManager->GetWeapon(gun); }
  WeaponBehavior* held() const { return weapons()->currentBehavior(); }
  engine::GameObject* heldObject() const { return weapons()->objectAt(weapons()->currentWeapon); }

  // A target `distance` m straight ahead of the camera; its collider carries `tag` and the
  // receiver sits on the parent, as on an opponent.
  DamageReceiver* placeTarget(const std::string& tag, float distance = 6.0f) {
    auto& world = engine::World::get();
    engine::GameObject* body = world.createObject("Target");
    auto* receiver = body->add<DamageReceiver>();
    engine::GameObject* part = world.createObject("Part");
    part->setParent(body, false);
    part->setTag(tag);
    engine::Transform& cam = engine::Camera::main()->transform();
    body->transform().setPosition(cam.position() + cam.forward() * distance);
    part->add<engine::BoxCollider>()->setSize({1.0f, 1.0f, 0.2f});
    return receiver;
  }

  void holdFire(bool held) { FireBtnClick::bPressedFireBtn = held; }
};

} // namespace player_testing
