/*
 * Checks what GameManagerR does between missions and at the start of one: removing tagged
 * leftovers, deriving health from armour and aiming spread from gloves, resetting flags and coins,
 * settling the gun in hand and moving the player to a start point. The fixture starts the game on
 * real content, and the tests change the shared GameR managers and statics before calling
 * StartGame or SetPlayerPosition. A second fixture builds a tree of numbered start points whose
 * coordinates reveal which one was chosen.
 */
#include "game/state/game_manager_r.h"

#include <string>
#include <vector>

#include <glm/gtc/quaternion.hpp>
#include <gtest/gtest.h>

#include "engine/render/render_settings.h"
#include "engine/scene/transform.h"
#include "game/missions/game_play_r.h"
#include "game/missions/game_res_r.h"
#include "game/missions/gangster_manager_s.h"
#include "game/missions/numerical_zombie_mode_manager.h"
#include "game/missions/zombie_q_mode_manager.h"
#include "game/player/smooth_mouse_look.h"
#include "game/state/game_mode.h"
#include "game/state/map_manager_r.h"
#include "game/state/map_r.h"
#include "game/state/mode_manager_r.h"
#include "game/state/prop_manager_r.h"
#include "game/state/prop_r.h"
#include "tests/game/missions/mission_fixture.h"
#include "ui/ingame/adjust_gui.h"
#include "ui/ingame/arm_r.h"
#include "ui/ingame/play_ui.h"
#include "ui/ingame/show_message.h"

namespace {

class GameManagerRStartTest : public mission_testing::MissionTest {
protected:
  // The order matters: startUp needs the content opened before it, and GameR::modeManager exists
  // only after startUp, so the mode can be set no earlier than the end.
  void SetUp() override {
    MissionTest::SetUp();
    openContent();
    startUp();
    // Missions other than the sniper one are not part of these tests.
    GameR::modeManager->curMode = GameMode::MixedMode;
  }

  // Creates an object carrying the tag that the manager searches by. With a parent given it
  // becomes a child, which lets tests cover both root and nested objects.
  engine::GameObject* tagged(const std::string& name, const std::string& tag,
                             engine::GameObject* parent = nullptr) {
    auto* o = engine::World::get().createObject(name);
    o->setTag(tag);
    if (parent) o->setParent(parent, false);
    return o;
  }

  // Gives the selected item a count and a power. The ASSERT leaves just this helper, so a missing
  // item is reported while the calling test goes on.
  void equip(PropR* prop, int count, int power) {
    ASSERT_NE(prop, nullptr);
    prop->setCount(count, false);
    prop->setPower(power);
  }
};

TEST_F(GameManagerRStartTest, ClearsWhatThePreviousMissionLeftByTag) {
  const std::vector<std::string> cleared = {"GangstersDeath", "Gangsters", "Medical", "Zombie",
                                            "ZombieDeath",    "EF",        "Egg"};
  // These references turn false once their object is destroyed, so they can be tested after the
  // clearing where raw pointers would dangle.
  std::vector<engine::Ref<engine::GameObject>> gone, kept;
  auto* level = tagged("Level", "Untagged");
  for (auto& tag : cleared) {
    gone.emplace_back(tagged(tag, tag));
    // A nested copy of each tag shows that the search reaches below the root objects, while the
    // parent itself, being untagged, must survive.
    gone.emplace_back(tagged(tag + " nested", tag, level));
  }
  for (const char* tag : {"Player", "MAP", "Untagged", "Hostage", "BombBreak"})
    kept.emplace_back(tagged(tag, tag));
  kept.emplace_back(level);

  manager().StartGame();
  for (auto& o : gone) EXPECT_FALSE(o) << "a tagged object is left";
  for (auto& o : kept) EXPECT_TRUE(o) << "an untouched object was destroyed";

  manager().ClearMap();
  // Index 1 is the object tagged "MAP", following the order of the tag list above. StartGame left
  // it alone; ClearMap removes it.
  EXPECT_FALSE(kept[1]) << "the map object goes only when asked";
}

// ClearEffect takes "EF" objects and leaves bodies. ClearAll takes bodies but leaves an "Egg",
// although StartGame removes that tag too, so the calls cannot stand in for one another.
TEST_F(GameManagerRStartTest, ClearsAreSeparate) {
  auto body = engine::Ref<engine::GameObject>(tagged("Body", "GangstersDeath"));
  auto effect = engine::Ref<engine::GameObject>(tagged("Spark", "EF"));
  manager().ClearEffect();
  EXPECT_TRUE(body);
  EXPECT_FALSE(effect);
  effect = tagged("Decoy", "Egg");
  manager().ClearAll();
  EXPECT_FALSE(body);
  EXPECT_TRUE(effect);
}

TEST_F(GameManagerRStartTest, HealthFromArmourAndSpreadFromGloves) {
  struct Case {
    int armourCount, armourPower, glovesCount, glovesPower;
    float xScale;
    float health, spread;
  };
  // Health is 100 plus the armour's power if at least one is owned; the count does not multiply
  // it, so three of power 25 give 125. Spread is 20 without gloves at scale 1, otherwise glove
  // power times the horizontal scale: 12 * 1.5 = 18 and 8 * 2 = 16.
  for (auto c : {Case{0, 50, 0, 12, 1.0f, 100, 20}, Case{1, 50, 0, 12, 1.0f, 150, 20},
                 Case{3, 25, 2, 12, 1.5f, 125, 18}, Case{0, 80, 1, 8, 2.0f, 100, 16}}) {
    equip(GameR::propManager->getCurSelectedArmor(), c.armourCount, c.armourPower);
    equip(GameR::propManager->getCurSelectedGloves(), c.glovesCount, c.glovesPower);
    AdjustGui::xScale = c.xScale;
    // Values that no case expects, so a start that failed to set health or spread would not pass
    // on what the previous case left behind.
    player().blood = 3;
    ArmR::lSize = 0;
    manager().StartGame();
    EXPECT_FLOAT_EQ(player().blood, c.health) << "armour " << c.armourCount << "x" << c.armourPower;
    EXPECT_FLOAT_EQ(ArmR::lSize, c.spread) << "gloves " << c.glovesCount << "x" << c.glovesPower;
  }
}

TEST_F(GameManagerRStartTest, MissionFlagsCoinsHudAndSky) {
  auto* games = tagged("Games", "Games");
  auto* res = games->add<GameResR>();
  res->skybox1 = std::make_shared<engine::Material>("Day", "");
  res->skybox2 = std::make_shared<engine::Material>("Night", "");
  GamePlayR::gameRes = res;
  auto* hud = engine::World::get().createObject("HUD")->add<PlayUI>();
  // Adding the component is enough to register it as the shared HUD script, which StartGame relies
  // on to reach the HUD.
  ASSERT_EQ(PlayUI::playUIScript.get(), hud);
  // Everything StartGame should reset is first set to something else: a finished game state, coins
  // from an earlier mission and both result flags.
  GameR::gameState = GameState::QGAMEOVER;
  GameManagerR::rewardCoins = 40;
  manager().bGameOver = true;
  manager().bWin = true;

  manager().StartGame();
  EXPECT_EQ(GameManagerR::rewardCoins, 0);
  EXPECT_FALSE(manager().bGameOver);
  EXPECT_TRUE(manager().bWin) << "the last result stays until the next mission ends";
  EXPECT_EQ(GameR::gameState, GameState::GAMEPLAY) << "the HUD is shown for play";
  ASSERT_NE(engine::RenderSettings::skybox(), nullptr);
  EXPECT_EQ(engine::RenderSettings::skybox()->name(), "Day");
}

// With no HUD object the flags are still reset, but the game state keeps its old value, which
// shows that the change to GAMEPLAY comes through the HUD.
TEST_F(GameManagerRStartTest, WithoutHudOrTemplatesTheStartStillRuns) {
  GameR::gameState = GameState::QGAMEOVER;
  manager().bGameOver = true;
  manager().StartGame();
  EXPECT_FALSE(manager().bGameOver);
  EXPECT_EQ(GameR::gameState, GameState::QGAMEOVER);
}

TEST_F(GameManagerRStartTest, ZombieModeAddsTheDefenceBonusAfterTheArmourAndAnnouncesTheGoal) {
  // Captures from here on because the warning checked at the end is written during StartGame.
  engine::testing::LogCapture log;
  auto* toast = engine::World::get().createObject("Toast")->add<ShowMessage>();
  GameR::modeManager->curMode = GameMode::ZombieMode;
  equip(GameR::propManager->getCurSelectedArmor(), 1, 30);
  player().level = 2;
  manager().StartGame();
  // Level 1 of the zombie mode: a bonus of 42 for any player level of 1 or more.
  EXPECT_FLOAT_EQ(player().blood, 172.0f);
  EXPECT_EQ(toast->text, "Protect SJ,Need Kill 3 Zombie.");
  // No map scene here: the dispatch reaches for the zombie manager and finds none.
  EXPECT_TRUE(log.contains(engine::log::Level::Warning, "the scene has no zombie mission manager"));
}

TEST_F(GameManagerRStartTest, ZombieStartFollowsTheSelectedLevel) {
  auto* toast = engine::World::get().createObject("Toast")->add<ShowMessage>();
  GameR::modeManager->curMode = GameMode::ZombieMode;
  // The selected level drives both results: the kill goal of level 10 is 26, and the defence bonus
  // is looked up for player level 12 on that same level. No armour is equipped here, so the base
  // stays 100.
  ZombieQModeManager::curSelectLevel = 10;
  player().level = 12;
  manager().StartGame();
  EXPECT_EQ(toast->text, "Protect SJ,Need Kill 26 Zombie.");
  EXPECT_FLOAT_EQ(player().blood, 100.0f + NumericalZombieModeManager::getPlayerDefense(12, 10));
}

// The goal does not simply grow with the level: level 20 asks for 8 kills, fewer than the 26 of
// level 10.
TEST_F(GameManagerRStartTest, KillGoalText) {
  struct Case {
    int level;
    const char* text;
  };
  for (auto [level, text] :
       {Case{1, "Protect SJ,Need Kill 3 Zombie."}, Case{10, "Protect SJ,Need Kill 26 Zombie."},
        Case{20, "Protect SJ,Need Kill 8 Zombie."}})
    EXPECT_EQ(GameManagerR::needKillText(level), text) << level;
}

// The current gun is kept if it is the selected main or sub gun. Anything else, such as 5 or the
// grenade slot 23 with main 3 and sub 7, falls back to the main gun.
TEST_F(GameManagerRStartTest, CurrentGunIsSettledForTheMission) {
  struct Case {
    int current, main, sub, expected;
  };
  for (auto [current, main, sub, expected] :
       {Case{7, 3, 7, 7}, Case{3, 3, 7, 3}, Case{5, 3, 7, 3}, Case{23, 3, 7, 3}}) {
    player().setCurSelectedMainGun(main);
    player().setCurSelectedSubGun(sub);
    player().setCurSelectedGun(current);
    manager().StartGame();
    EXPECT_EQ(player().getCurSelectedGun(), expected) << "gun " << current;
  }
}

// Start points "PlayerPosition/Map m/PlayerPos k" at x = 10 m + k, turned by 10 k degrees.
class PlayerPositionTest : public GameManagerRStartTest {
protected:
  // Maps 1, 4 and 5 get five points and map 2 just two, so that a missing map and a missing single
  // point can both be provoked. An x of 42 reads as map 4, point 2.
  void SetUp() override {
    GameManagerRStartTest::SetUp();
    auto* root = tagged("PlayerPosition", "PlayerPosition");
    for (int m = 1; m <= 5; ++m) {
      if (m == 3) continue; // map 3 has lost its points
      auto* map = tagged("Map" + std::to_string(m), "Untagged", root);
      int points = m == 2 ? 2 : 5;
      for (int k = 0; k < points; ++k) {
        auto* p = tagged("PlayerPos" + std::to_string(k), "Untagged", map);
        p->transform().setPosition({10.0f * m + k, 1.0f, 0.0f});
        p->transform().setEulerAngles({0.0f, 10.0f * k, 0.0f});
      }
    }
    m_player = tagged("Player", "Player");
    // No start point has a negative x, so -1 later means that the player was not moved.
    m_player->transform().setPosition({-1, -1, -1});
    m_camera = tagged("Camera", "FPSCamera", m_player);
    m_camera->transform().setLocalPosition({0, 0.8f, 0});
  }

  // Resets player and camera before each placement, so a result can never be left over from the
  // case before. The map number counts from 1 here, whereas GetMapByIndex counts from 0.
  void place(int map, int level) {
    GameR::mapManager->SetCurMapIndex(map);
    GangsterManagerS::curSelectLevel = level;
    m_player->transform().setPosition({-1, -1, -1});
    m_camera->transform().setRotation(glm::quat(1, 0, 0, 0));
    manager().SetPlayerPosition();
  }

  float x() const { return m_player->transform().position().x; }
  // Read from the camera and not from the player, because the start point's turn is expected to
  // arrive there.
  float yaw() const { return m_camera->transform().eulerAngles().y; }

  engine::GameObject* m_player = nullptr;
  engine::GameObject* m_camera = nullptr;
};

TEST_F(PlayerPositionTest, StartPointByLevel) {
  struct Case {
    int map, level, point;
  };
  // The point is (level - 1) modulo the map's position count, which is 5 for map 1: level 6 wraps
  // to point 0 and level 12 gives 11 % 5 = 1.
  for (auto [map, level, point] : {
           Case{1, 1, 0},
           Case{1, 5, 4},
           Case{1, 6, 0},
           Case{1, 12, 1},
           Case{4, 3, 2},
           // A level below 1 counts as 1.
           Case{1, 0, 0},
           Case{1, -1, 0},
           Case{4, -7, 0},
           // The fifth map has no sniper positions: its first point.
           Case{5, 1, 0},
           Case{5, 9, 0},
       }) {
    place(map, level);
    EXPECT_FLOAT_EQ(x(), 10.0f * map + point) << "map " << map << " level " << level;
    EXPECT_NEAR(yaw(), 10.0f * point, 1e-3f) << "map " << map << " level " << level;
    EXPECT_FLOAT_EQ(m_player->transform().position().y, 1.0f);
  }
}

TEST_F(PlayerPositionTest, PositionCountOfTheMapRecordDecides) {
  // With the count lowered to 3, level 5 gives 4 % 3 = 1 and so x = 11, although five points exist
  // in the scene. The record decides, not the number of objects.
  GameR::mapManager->GetMapByIndex(0)->playerPosCount = 3;
  place(1, 5);
  EXPECT_FLOAT_EQ(x(), 11.0f);
}

TEST_F(PlayerPositionTest, MissingPointsAreLoggedAndNothingMoves) {
  struct Case {
    int map, level;
    const char* logged;
  };
  // Map 3 has no node at all, so its name is logged. Map 2 with level 3 asks for point 2 but has
  // only points 0 and 1, so the log gives the full path.
  for (auto [map, level, logged] : {Case{3, 1, "\"Map3\""}, Case{2, 3, "\"Map2/PlayerPos2\""}}) {
    engine::testing::LogCapture log;
    place(map, level);
    EXPECT_FLOAT_EQ(x(), -1.0f) << "map " << map << " level " << level;
    EXPECT_TRUE(log.contains(engine::log::Level::Warning, logged)) << logged;
  }
  // Third way to fail: without the root object the warning names the root itself.
  engine::World::get().destroy(engine::World::get().findWithTag("PlayerPosition"));
  engine::testing::LogCapture log;
  place(1, 1);
  EXPECT_FLOAT_EQ(x(), -1.0f);
  EXPECT_TRUE(log.contains(engine::log::Level::Warning, "\"PlayerPosition\""));
}

// The fifth map counts no positions: without start points the player stays put, unreported,
// while a map that counts positions still reports its missing ones.
TEST_F(PlayerPositionTest, AMapCountingNoPositionsNeedsNoStartPoint) {
  auto* root = engine::World::get().findWithTag("PlayerPosition");
  engine::World::get().destroy(root->findChild("Map5"));
  // The rest of the test rests on this count being 0; if the map's record changes, it should fail
  // here and not further down.
  ASSERT_EQ(GameR::mapManager->GetMapByIndex(4)->playerPosCount, 0);
  {
    engine::testing::LogCapture log;
    place(5, 3);
    EXPECT_FLOAT_EQ(x(), -1.0f);
    EXPECT_TRUE(log.lines(engine::log::Level::Warning).empty())
        << log.lines(engine::log::Level::Warning).front();
  }
  // The same missing node is reported as soon as the record counts positions, so the silence above
  // came from the count of 0 and not from the map's number.
  GameR::mapManager->GetMapByIndex(4)->playerPosCount = 5;
  engine::testing::LogCapture log;
  place(5, 3);
  EXPECT_FLOAT_EQ(x(), -1.0f);
  EXPECT_TRUE(log.contains(engine::log::Level::Warning, "\"Map5\""));
}

TEST_F(PlayerPositionTest, TheLookComponentPlacesThePlayerWhenCreated) {
  GameR::mapManager->SetCurMapIndex(4);
  GangsterManagerS::curSelectLevel = 2;
  // Nothing here calls SetPlayerPosition; adding the component alone must do it. Map 4 with level
  // 2 gives point 1, hence x = 41.
  m_camera->add<SmoothMouseLook>();
  EXPECT_FLOAT_EQ(x(), 41.0f);
}

} // namespace
