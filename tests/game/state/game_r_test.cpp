/*
 * Covers the start-up of the game through GameR and the settings, switches and coin messages it
 * handles afterwards. The first start-up creates the managers and loads the profile; a later one
 * in the same run repeats just the kit, receiver and screen steps. Tests prepare the store, call
 * startUp and compare the statics, often after kill, which discards unsaved values and so
 * separates what was written from what was saved. The last test carries a changed profile over a
 * restart.
 */
#include "game/state/game_r.h"

#include <climits>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/platform/screen.h"
#include "engine/scene/load_op.h"
#include "game/state/game_manager_r.h"
#include "game/state/map_manager_r.h"
#include "game/state/mode_manager_r.h"
#include "game/state/prop_manager_r.h"
#include "game/state/weapon_manager_r.h"
#include "services/game_imp.h"
#include "services/game_zn.h"
#include "tests/engine/scene/world_fixture.h"
#include "tests/game/state/state_fixture.h"
#include "ui/ingame/show_message.h"
#include "ui/menus/store.h"

namespace {

using state_testing::StateTest;

class GameRTest : public StateTest {};

TEST_F(GameRTest, StaticsBeforeTheFirstStartUp) {
  EXPECT_EQ(GameR::gameState, GameState::MENU);
  EXPECT_TRUE(GameR::bSound);
  // 0.65 holds only until the first start-up, which replaces it with the stored value or with 0.5
  // on an empty store.
  EXPECT_FLOAT_EQ(GameR::sensitivityValue, 0.65f);
  EXPECT_FLOAT_EQ(GameR::smoothSpeed, 0.5f);
  EXPECT_FLOAT_EQ(GameR::fov, 30.f);
  EXPECT_FLOAT_EQ(GameR::fovmin, 5.f);
  EXPECT_FLOAT_EQ(GameR::fovmax, 50.f);
  EXPECT_EQ(GameR::playBackMenuFrom, GameState::NONE);
  // -1 marks the switch as not read yet; 0 and 1 are the real values.
  EXPECT_EQ(GameR::isAutoFire, -1);
  EXPECT_EQ(GameR::weaponManager, nullptr);
  EXPECT_EQ(PlayerRManager::player, nullptr);
  EXPECT_EQ(GameZn::packageName, "test");
  // Pins the numeric values of the states, so inserting or removing an enumerator before them is
  // noticed.
  EXPECT_EQ(static_cast<int>(GameState::NONE), 58);
  EXPECT_EQ(static_cast<int>(GameState::NOCOINS), 49);
  EXPECT_EQ(static_cast<int>(GameState::RECOMMANDUI), 56);
}

TEST_F(GameRTest, FirstStartUpOnAnEmptyStore) {
  engine::testing::LogCapture log;
  startUp();
  // The kit reports its own faults under its prefixes; the game's start-up has none.
  for (const std::string& line : log.errors()) {
    bool kit = false;
    // rfind with position 0 matches only at the start of the line, so an error that merely
    // mentions a kit prefix further on still counts as the game's own.
    for (const char* prefix : {"AD: ", "SelfAds: ", "ZnSDK: "}) kit |= line.rfind(prefix, 0) == 0;
    EXPECT_TRUE(kit) << line;
  }
  EXPECT_FLOAT_EQ(GameR::sensitivityValue, 0.5f);
  EXPECT_FLOAT_EQ(GameR::smoothSpeed, 0.5f);
  EXPECT_EQ(player().coins, 3000);
  EXPECT_EQ(GameZn::packageName, "com.tavik.vantorel");
  ASSERT_NE(GameInterface::gameInterface, nullptr);
  EXPECT_NE(dynamic_cast<GameImp*>(GameInterface::gameInterface.get()), nullptr);
  EXPECT_EQ(engine::Screen::sleepTimeout(), engine::Screen::kNeverSleep);
  ASSERT_NE(GameR::mapManager, nullptr);
  ASSERT_NE(GameR::weaponManager, nullptr);
  ASSERT_NE(GameR::propManager, nullptr);
  ASSERT_NE(GameR::modeManager, nullptr);
  ASSERT_NE(GameR::gameManager, nullptr);
  EXPECT_EQ(GameR::weaponManager->weapons.size(), 24u);
  EXPECT_FALSE(GameR::gameManager->bStartedGame);
  // Checked before the kill, which would throw away unsaved values; the reads after it then
  // confirm what was really kept.
  EXPECT_FALSE(store().isDirty()) << "everything the start-up stored is saved";
  store().kill();
  EXPECT_EQ(store().getString("STARTED_GAME2", ""), "true");
  EXPECT_EQ(store().getInt("W.clipsak47", -1), 3);
  EXPECT_EQ(store().getString("M.activemap3t", ""), "true");
  EXPECT_EQ(store().getInt("P.countmedical", -1), 3);
}

TEST_F(GameRTest, SensitivityRule) {
  struct Case {
    bool startedBefore;
    float stored;
    float expected;
  };
  // A stored 0.1 is raised to 0.5 on a first start but respected once the game has been started
  // before. On a first start 0.2 and 0.9 stay as they are.
  const Case cases[] = {
      {false, 0.1f, 0.5f}, {true, 0.1f, 0.1f}, {false, 0.2f, 0.2f}, {false, 0.9f, 0.9f}};
  for (const Case& c : cases) {
    freshInstall();
    store().setFloat("sensitivity", c.stored);
    store().setFloat("smoothSpeed", 0.8f);
    // This key is what tells a first start from a later one, so it must be in the store before
    // startUp.
    if (c.startedBefore) store().setString("STARTED_GAME2", "true");
    startUp();
    SCOPED_TRACE(c.stored);
    EXPECT_FLOAT_EQ(GameR::sensitivityValue, c.expected);
    EXPECT_FLOAT_EQ(GameR::smoothSpeed, 0.8f);
    EXPECT_FLOAT_EQ(store().getFloat("sensitivity"), c.expected);
    EXPECT_EQ(GameR::gameManager->bStartedGame, c.startedBefore);
  }
}

TEST_F(GameRTest, LaterStartUpsRedoOnlyTheKitReceiverAndScreenSteps) {
  startUp();
  auto firstReceiver = GameInterface::gameInterface;
  MapManagerR* maps = GameR::mapManager.get();
  GameManagerR* manager = GameR::gameManager.get();
  // Disturbs values of both kinds: package name and sleep timeout must be put back by the second
  // start-up, while the sensitivity must stay at 0.33 in spite of the new 0.77 in the store.
  GameZn::packageName = "changed";
  engine::Screen::setSleepTimeout(30);
  GameR::sensitivityValue = 0.33f;
  store().setFloat("sensitivity", 0.77f);

  startUp();
  EXPECT_EQ(GameZn::packageName, "com.tavik.vantorel");
  EXPECT_NE(GameInterface::gameInterface, firstReceiver) << "a fresh receiver each time";
  EXPECT_EQ(engine::Screen::sleepTimeout(), engine::Screen::kNeverSleep);
  EXPECT_EQ(GameR::mapManager.get(), maps);
  EXPECT_EQ(GameR::gameManager.get(), manager);
  EXPECT_FLOAT_EQ(GameR::sensitivityValue, 0.33f) << "the stored value is not read again";
}

TEST_F(GameRTest, TheTraceShowsTheStartUpStepsInOrder) {
  engine::testing::LogCapture log;
  // Switched on before startUp, since the steps are traced while they run.
  engine::World::get().setTrace(true);
  startUp();
  std::vector<std::string> steps;
  // Trace lines say what they are.
  for (auto& line : log.lines(engine::log::Level::Info))
    if (line.rfind("trace: GameR: ", 0) == 0) steps.push_back(line.substr(7));
  // Only the beginnings are compared, so a step may add details after them. The seven characters
  // of "trace: " were already cut off above.
  const std::vector<std::string> prefixes = {
      "GameR: kit started",     "GameR: package id com.tavik.vantorel",
      "GameR: reward receiver", "GameR: screen kept awake",
      "GameR: MapManagerR",     "GameR: WeaponManagerR created with 24",
      "GameR: PropManagerR",    "GameR: ModeManagerR",
      "GameR: GameManagerR",    "GameR: PlayerR loaded with 3000 coins"};
  // Catches an extra or missing step and keeps the loop below from reading past the end of
  // prefixes.
  ASSERT_EQ(steps.size(), prefixes.size());
  for (size_t i = 0; i < steps.size(); ++i)
    EXPECT_EQ(steps[i].rfind(prefixes[i], 0), 0u) << steps[i];
}

TEST_F(GameRTest, StoredSwitchesAreReadOncePerRun) {
  store().setInt("IsAutoFireStr", 1);
  EXPECT_TRUE(GameR::IsAutoFire());
  // Changes the store behind the cache's back: the first call has cached 1, so the new 0 is
  // ignored until set_IsAutoFire updates cache and store together.
  store().setInt("IsAutoFireStr", 0);
  EXPECT_TRUE(GameR::IsAutoFire()) << "only the cache decides after the first read";
  GameR::set_IsAutoFire(false);
  EXPECT_FALSE(GameR::IsAutoFire());
  EXPECT_EQ(store().getInt("IsAutoFireStr", -1), 0);

  EXPECT_FALSE(GameR::IsPlayedGame());
  GameR::set_IsPlayedGame(true);
  EXPECT_TRUE(GameR::IsPlayedGame());
  EXPECT_EQ(store().getInt("IsPlayedGame"), 1);
  // Unlike the settings in the next test, this switch is not saved by its setter, so it is lost if
  // the app dies before something else saves.
  store().kill();
  EXPECT_FALSE(store().hasKey("IsPlayedGame")) << "written without a save";
}

TEST_F(GameRTest, SettingsAreStoredAndSaved) {
  GameR::SetSensitivityValue(0.7f);
  GameR::SetSmoothSpeed(0.2f);
  store().kill();
  EXPECT_FLOAT_EQ(store().getFloat("sensitivity"), 0.7f);
  EXPECT_FLOAT_EQ(store().getFloat("smoothSpeed"), 0.2f);
}

TEST_F(GameRTest, AddCoinsFromThePhoneSide) {
  struct Case {
    const char* text;
    int before;
    int after;
    const char* toast; // null: none
  };
  // Text must be a whole number that fits an int, with an optional sign. The balance is held
  // between 0 and INT_MAX: 1000 - 5000 ends at 0 and 1000 + 2147483647 at INT_MAX instead of
  // overflowing. The toast still names the amount sent, not the change that took effect.
  const Case cases[] = {
      {"250", 1000, 1250, "Got 250 Coins."},
      {"+40", 10, 50, "Got 40 Coins."},
      {"abc", 1000, 1000, nullptr},
      {"12.5", 1000, 1000, nullptr},
      {"", 1000, 1000, nullptr},
      {"99999999999", 1000, 1000, nullptr},
      {"-5000", 1000, 0, "Got -5000 Coins."},
      {"2147483647", 1000, INT_MAX, "Got 2147483647 Coins."},
  };
  for (const Case& c : cases) {
    freshInstall();
    GameR* game = startUp();
    auto* toast = engine::World::get().createObject("Msg")->add<ShowMessage>();
    player().setCoins(c.before);
    engine::testing::LogCapture log;
    // Sent by method name with a string argument, the way a message from outside arrives, so the
    // registration of AddCoins is tested along with its parsing.
    engine::World::get().send(*game->gameObject(), "AddCoins", std::string(c.text));
    SCOPED_TRACE(c.text);
    EXPECT_EQ(player().coins, c.after);
    // The balance must be in the store even after a kill, for refused text as well, where it is
    // the value set before.
    store().kill();
    EXPECT_EQ(store().getInt("P.coins"), c.after);
    EXPECT_EQ(toast->text, c.toast ? c.toast : "");
    if (!c.toast) {
      // Refused text leaves exactly one warning and no toast.
      EXPECT_EQ(log.warnings().size(), 1u);
    }
  }
}

TEST_F(GameRTest, AddCoinsRefreshesTheStoreOnlyInTheMenuScene) {
  // Outside any scene.
  GameR* game = startUp();
  auto* store = engine::World::get().createObject("Store")->add<Store>();
  game->AddCoins("5");
  // The coins are added here too, but the label stays empty because no menu scene is active.
  EXPECT_EQ(store->coinsLabel, "");

  freshInstall();
  engine::World::get().loadScene("UI2");
  // One frame lets the scene load finish; the check of build index 0 then confirms that the menu
  // scene is the active one.
  engine::World::get().stepFrames(1);
  ASSERT_EQ(engine::World::get().activeScene().buildIndex, 0);
  game = startUp();
  store = engine::World::get().createObject("Store")->add<Store>();
  game->AddCoins("5");
  // 3000 starting coins + 5 = 3005. The medical label is filled as well, which shows that the
  // whole store display is refreshed and not just the coins.
  EXPECT_EQ(store->coinsLabel, "3005");
  EXPECT_EQ(store->medicalLabel, "3");
}

TEST_F(GameRTest, ASecondRunShowsTheStoredProfile) {
  startUp();
  player().setCoins(4321);
  player().setDefLevel(4);
  // Equipping gun 18 must set both the main gun and the gun in hand, as the second run checks them
  // separately.
  GameR::weaponManager->EquipeGun(18);
  GameR::weaponManager->GetWeapon(18)->setClips(9, false);
  GameR::weaponManager->GetWeapon(18)->setLV(2, false);
  GameR::modeManager->setSniperModeLevel(1, 6);
  GameR::modeManager->setStars(GameMode::HostageRescue, 2, 3, 2);
  // A new profile owns 3 medical items, so the second run has to show 3 + 4 = 7.
  GameR::propManager->getMedical()->add(4);
  store().kill();

  restart();
  startUp();
  EXPECT_EQ(player().coins, 4321);
  EXPECT_EQ(player().deflevel(), 4);
  EXPECT_EQ(player().curSelectedMainGun, 18);
  EXPECT_EQ(player().curSelectedGun, 18);
  EXPECT_EQ(GameR::weaponManager->GetWeapon(18)->clips, 9);
  EXPECT_EQ(GameR::weaponManager->GetWeapon(18)->LV, 2);
  EXPECT_EQ(GameR::modeManager->getSniperModeLevel(1), 6);
  EXPECT_EQ(GameR::modeManager->getStars(GameMode::HostageRescue, 2, 3), 2);
  EXPECT_EQ(GameR::propManager->getMedical()->count, 7);
  for (auto& map : GameR::mapManager->maps) EXPECT_TRUE(map->active) << map->name;
}

} // namespace
