#pragma once

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <unistd.h>

#include "engine/content/content.h"
#include "engine/navigation/nav_mesh_agent.h"
#include "engine/navigation/navigation_world.h"
#include "engine/physics/box_collider.h"
#include "engine/physics/capsule_collider.h"
#include "engine/prefs/preference_store.h"
#include "engine/scene/game_object.h"
#include "engine/scene/world.h"
#include "game/missions/gangster_manager_s.h"
#include "game/missions/gangster_s.h"
#include "game/player/player_r_manager.h"
#include "game/state/game_manager_r.h"
#include "game/state/game_r.h"
#include "game/state/map_manager_r.h"
#include "game/state/mode_manager_r.h"
#include "game/state/weapon_manager_r.h"
#include "game/state/weapon_r.h"
#include "tests/content/fresh_game_world.h"
#include "tests/content/game_content.h"
#include "tests/engine/scene/world_fixture.h"

namespace sniper_testing {

using game_testing::gameContent;

// Stands in for the player's health component: records every damage it is sent.
class DamageTaker : public engine::Component {
public:
  std::vector<float> taken;
  void ApplyDamage(float amount) { taken.push_back(amount); }
  static void describe(engine::ClassBuilder<DamageTaker>& c) {
    c.method("ApplyDamage", &DamageTaker::ApplyDamage);
  }
};

// A small sniper level of map 1, position 0, on a fresh run of the game state: a 40 x 40 floor
// with a navigation mesh, the player standing at z = -15 with the aim point "TowardTo" 1.5 m
// up, the spawn-point tree with free points on a row at z = 5 and hiding points at z = 10, a
// medical point, and the scene's manager holding the real gangster and medical templates.
// Only the levels that use position 0 (1, 6, 11 ...) find the points.
// The gun in hand has attack power 50 and a magazine of 30 bullets for 90 coins.
class SniperTest : public ::testing::Test {
public:
  static constexpr int kFreePoints = 6; // the group object and five children
  static constexpr float kPointsZ = 5.0f;

  void SetUp() override {
    ASSERT_TRUE(m_fresh.open("vantorel_sniper"));
    GameR::gameState = GameState::GAMEPLAY;
    GameR::bSound = true;
    PlayerRManager::player = std::make_unique<PlayerR>();
    GameR::gameManager = std::make_unique<GameManagerR>();
    GameR::mapManager = std::make_unique<MapManagerR>();
    GameR::modeManager = std::make_unique<ModeManagerR>();
    GameR::weaponManager = std::make_unique<WeaponManagerR>();
    GameManagerR::rewardCoins = 0;
    WeaponR* gun = GameR::weaponManager->GetCurSelectWeapon();
    ASSERT_NE(gun, nullptr);
    gun->set_attackPower(50);
    gun->LV = 0;
    gun->clipPrice = 90;
    gun->bulletsPerClip = 30;
    buildLevel();
  }

  void TearDown() override {
    m_fresh.close();
    PlayerRManager::player.reset();
    GameR::gameManager.reset();
    GameR::mapManager.reset();
    GameR::modeManager.reset();
    GameR::weaponManager.reset();
  }

  engine::World& world() { return engine::World::get(); }

  engine::GameObject* staticBox(const std::string& name, glm::vec3 p, glm::vec3 size) {
    engine::GameObject* o = world().createObject(name);
    o->transform().setPosition(p);
    auto* b = o->add<engine::BoxCollider>();
    b->setSize(size);
    b->setStatic(true);
    return o;
  }

  engine::GameObject* point(engine::GameObject* parent, const std::string& name, glm::vec3 p) {
    engine::GameObject* o = world().createObject(name);
    o->setParent(parent, false);
    o->transform().setPosition(p);
    return o;
  }

  void buildLevel() {
    staticBox("Floor", {0, -0.5f, 0}, {40, 1, 40});
    engine::GameObject* tree = world().createObject("GangstersPoints");
    tree->setTag("GenerateGangstersPoints");
    engine::GameObject* pos = point(point(tree, "Map1", {0, 0, 0}), "Pos0", {0, 0, 0});
    freeGroup = point(pos, "FreePoint", {-10, 0, kPointsZ});
    freePoints.push_back(freeGroup);
    for (int i = 1; i < kFreePoints; ++i)
      freePoints.push_back(
          point(freeGroup, "P" + std::to_string(i), {-10.0f + 4 * i, 0, kPointsZ}));
    engine::GameObject* hide = point(pos, "HidePoint", {-6, 0, 10});
    point(hide, "H1", {6, 0, 10});
    medicalPoint = point(pos, "Medical", {2, 0, -12});

    player = world().createObject("Player");
    player->setTag("Player");
    player->transform().setPosition({0, 1, -15});
    auto* body = player->add<engine::CapsuleCollider>();
    body->setRadius(0.4f);
    body->setHeight(2.0f);
    damage = player->add<DamageTaker>();
    engine::GameObject* aim = point(player, "TowardTo", {0, 1.5f, -15});
    aim->setTag("TowardTo");

    engine::GameObject* games = world().createObject("Manager");
    manager = games->add<GangsterManagerS>();
    manager->gangster = world().content()->loadTemplate("Gangsters/SniperGangster");
    manager->medical = world().content()->loadTemplate("Gangsters/MedicalPack");
    ASSERT_TRUE(manager->gangster);
    ASSERT_TRUE(manager->medical);
    ASSERT_TRUE(engine::World::get().system<engine::NavigationWorld>()->build());
    world().stepFrames(1);
  }

  // Starts the mission of `level` and waits for its first wave to be placed.
  void startLevel(int level) {
    GangsterManagerS::curSelectLevel = level;
    manager->makeGangsters();
    world().advance(3.05);
  }

  std::vector<GangsterS*> gangsters() const {
    std::vector<GangsterS*> out;
    for (engine::GameObject* o : engine::World::get().findAllWithTag("Gangsters"))
      if (auto* g = o->get<GangsterS>()) out.push_back(g);
    return out;
  }

  void hit(GangsterS* g, bool head) {
    engine::World::get().send(*g->gameObject(), "ApplyDamage", head);
  }

  // Head shots until it dies.
  void kill(GangsterS* g) {
    for (int i = 0; i < 100 && g->gState != GangsterStateS::Die; ++i) hit(g, true);
  }

  // Takes one gangster out of the crowd so it stands still at `p`, facing the player.
  void holdAt(GangsterS* g, glm::vec3 p) {
    g->transform().setPosition(p);
    if (g->man) g->man->warp(p);
  }

  game_testing::FreshGameWorld m_fresh;
  GangsterManagerS* manager = nullptr;
  engine::GameObject* freeGroup = nullptr;
  std::vector<engine::GameObject*> freePoints;
  engine::GameObject* medicalPoint = nullptr;
  engine::GameObject* player = nullptr;
  DamageTaker* damage = nullptr;
};

} // namespace sniper_testing
