#pragma once

#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/content/content.h"
#include "engine/navigation/navigation_world.h"
#include "engine/scene/game_object.h"
#include "engine/scene/world.h"
#include "game/missions/gangster_q_mode_manager.h"
#include "game/missions/terrorist.h"
#include "game/state/mode_manager_r.h"
#include "tests/game/missions/sniper_fixture.h"

namespace wave_testing {

// The sniper test level (a 40 x 40 floor with a navigation mesh and the player at z = -15) with
// the wave missions' groups "Map1/FreePoint" (six points on a row at z = 5) and
// "Map1/HidePoint" (five at z = 10), and the competitive manager holding the real terrorist
// templates. The mode is the competitive one.
class WaveTest : public sniper_testing::SniperTest {
public:
  static constexpr int kWavePoints = 6;

  void SetUp() override {
    sniper_testing::SniperTest::SetUp();
    GameR::modeManager->curMode = GameMode::CompetitiveMode;
    engine::GameObject* map = world().findWithTag("GenerateGangstersPoints")->findChild("Map1");
    waveFree = point(map, "FreePoint", {-10, 0, 5});
    wavePoints.push_back(waveFree);
    for (int i = 1; i < kWavePoints; ++i)
      wavePoints.push_back(point(waveFree, "Free" + std::to_string(i), {-10.0f + 4 * i, 0, 5}));
    engine::GameObject* hide = point(map, "HidePoint", {-8, 0, 10});
    for (int i = 1; i < 5; ++i) point(hide, "Hide" + std::to_string(i), {-8.0f + 4 * i, 0, 10});
    q = world().createObject("Games")->add<GangsterQModeManager>();
    q->gangsterAK47 = {world().content()->loadTemplate("Gangsters/TerroristAK47")};
    q->gangsterM4 = {world().content()->loadTemplate("Gangsters/TerroristM4")};
    ASSERT_TRUE(q->gangsterAK47[0]);
    ASSERT_TRUE(q->gangsterM4[0]);
    world().stepFrames(1);
  }

  std::vector<Terrorist*> terrorists() const {
    std::vector<Terrorist*> out;
    for (engine::GameObject* o : engine::World::get().findAllWithTag("Gangsters"))
      if (auto* t = o->get<Terrorist>()) out.push_back(t);
    return out;
  }

  void hitT(Terrorist* t, bool head) {
    engine::World::get().send(*t->gameObject(), "ApplyDamage", head);
  }
  void killT(Terrorist* t) {
    for (int i = 0; i < 100 && t->roleState != RoleState::Die; ++i) hitT(t, true);
  }

  GangsterQModeManager* q = nullptr;
  engine::GameObject* waveFree = nullptr;
  std::vector<engine::GameObject*> wavePoints;
};

} // namespace wave_testing
