#pragma once

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/content/content.h"
#include "engine/scene/game_object.h"
#include "engine/scene/world.h"
#include "game/missions/elite_q_mode_manager.h"
#include "game/missions/zombie_q.h"
#include "game/missions/zombie_q_mode_manager.h"
#include "tests/game/missions/wave_fixture.h"

namespace horde_testing {

// The wave test level with the crystal's spot "Map1/DestroyObjPos" at (0, 0, -5), 10 m in front
// of the player, and beside the competitive manager the zombie manager (the real zombie, boss
// and crystal templates), the crystal watcher and the elite manager (the real zombie and
// terrorist templates, in ZType order). The mode is the zombie one.
class HordeTest : public wave_testing::WaveTest {
public:
  void SetUp() override {
    wave_testing::WaveTest::SetUp();
    GameR::modeManager->curMode = GameMode::ZombieMode;
    engine::GameObject* map = world().findWithTag("GenerateGangstersPoints")->findChild("Map1");
    crystalSpot = point(map, "DestroyObjPos", {0, 0, -5});
    engine::GameObject* games = q->gameObject();
    auto tpl = [this](const char* path) {
      auto t = world().content()->loadTemplate(path);
      EXPECT_TRUE(t) << path;
      return t;
    };
    zq = games->add<ZombieQModeManager>();
    zq->zombies1 = {tpl("Zombies/Zombie1")};
    zq->zombies2 = {tpl("Zombies/Zombie2")};
    zq->bosss = {tpl("Zombies/Boss")};
    zq->destroyEffect = tpl("Zombies/Crystal");
    watcher = games->add<TargetCamera>();
    eq = games->add<EliteQModeManager>();
    eq->zombies = {tpl("Zombies/Zombie1"), tpl("Zombies/Zombie2"), tpl("Zombies/Boss")};
    eq->gangsterAK47 = q->gangsterAK47;
    eq->gangsterM4 = q->gangsterM4;
    world().stepFrames(1);
  }

  std::vector<ZombieQ*> zombies() const {
    std::vector<ZombieQ*> out;
    for (engine::GameObject* o : engine::World::get().findAllWithTag("Gangsters"))
      if (auto* z = o->get<ZombieQ>()) out.push_back(z);
    return out;
  }

  void hitZ(RoleImp* z, bool head) {
    engine::World::get().send(*z->gameObject(), "ApplyDamage", head);
  }
  void killZ(RoleImp* z) {
    for (int i = 0; i < 200 && z->roleState != RoleState::Die; ++i) hitZ(z, true);
  }
  // Kills every zombie standing; the count killed.
  int killAll() {
    int n = 0;
    for (ZombieQ* z : zombies())
      if (z->roleState != RoleState::Die) {
        killZ(z);
        ++n;
      }
    return n;
  }

  engine::GameObject* crystalSpot = nullptr;
  ZombieQModeManager* zq = nullptr;
  TargetCamera* watcher = nullptr;
  EliteQModeManager* eq = nullptr;
};

} // namespace horde_testing
