/*
 * Checks that loading a map scene starts a mission by itself and connects the scene's parts to the
 * game state. SetUp writes one complete scene and three that each lack something the start needs.
 * Before a load, startUpAfterAMission leaves the marks of an ended mission: game over, 55 coins
 * and a result of 1. A start shows by wiping them and a refused start by keeping them, so they
 * have to be set before loadScene, which runs the start and the first frame itself.
 */
#include "game/missions/game_play_r.h"

#include <string>

#include <gtest/gtest.h>

#include "engine/render/render_settings.h"
#include "game/missions/game_res_r.h"
#include "game/player/effects_manager_r.h"
#include "game/state/map_manager_r.h"
#include "game/state/map_r.h"
#include "game/state/prop_manager_r.h"
#include "game/state/prop_r.h"
#include "game/state/weapon_manager_r.h"
#include "game/state/weapon_r.h"
#include "tests/game/missions/mission_fixture.h"
#include "ui/ingame/adjust_gui.h"
#include "ui/ingame/arm_r.h"
#include "ui/ingame/move_r.h"
#include "ui/menus/defense_ui.h"

namespace {

// Remembers what the game looked like at its own first update and first frame, to show that
// the mission had started before any component of the scene ran a frame.
class MissionStartProbe : public engine::Component {
public:
  // Static because the scene creates the probe during the load and the tests hold no pointer to
  // it; SetUp therefore has to reset all three for each test.
  static bool startedAtOwnStart;
  static bool startedAtFirstFrame;
  static int frames;

  // Tells something only if the ended mission's marks were set before the load: with fresh values,
  // no game over and 0 coins, it would be true without any start.
  static bool missionStarted() {
    return GameR::gameManager && !GameR::gameManager->bGameOver && GameManagerR::rewardCoins == 0;
  }
  void start() override { startedAtOwnStart = missionStarted(); }
  void update() override {
    if (frames++ == 0) startedAtFirstFrame = missionStarted();
  }
  // The low order is meant to put the probe ahead of the other components, so that its first
  // update samples the game before theirs.
  static void describe(engine::ClassBuilder<MissionStartProbe>& c) { c.order(-100); }
};
bool MissionStartProbe::startedAtOwnStart = false;
bool MissionStartProbe::startedAtFirstFrame = false;
int MissionStartProbe::frames = 0;
// Registers the type while the program starts, so that the scene loader can find the name used in
// kProbe.
const bool kProbeRegistered = engine::registerComponent<MissionStartProbe>("MissionStartProbe");

const char* kProbe = R"({"name": "Probe", "components": [{"type": "MissionStartProbe"}]})";
// The names here are the targets of the paths in kGames, such as "Holders/W0", so the two texts
// must change together. Most of the children are inactive, and the paths must find them all the
// same.
const char* kHolders = R"({"name": "Holders", "children": [
  {"name": "W0", "active": false}, {"name": "W1", "active": false},
  {"name": "M1"}, {"name": "Decoy", "active": false}]})";
const char* kGames = R"({"name": "Games", "tag": "Games", "components": [
  {"type": "GameResR", "weapons": ["Holders/W0", "Holders/W1"], "maps": ["Holders/M1"],
   "decoy": "Holders/Decoy", "skybox1": {"name": "SkyA"}, "skybox2": {"name": "SkyB"}},
  {"type": "MoveR"}, {"type": "EffectsManagerR"}, {"type": "GamePlayR"}]})";
const char* kCrosshair = R"({"name": "ArmCanvas", "components": [{"type": "RectTransform"},
  {"type": "Canvas"}], "children": [{"name": "Arm", "tag": "Arms", "components": [
  {"type": "RectTransform"}, {"type": "ArmR"}]}]})";

class GamePlayRTest : public mission_testing::MissionTest {
protected:
  void SetUp() override {
    MissionTest::SetUp();
    MissionStartProbe::startedAtOwnStart = false;
    MissionStartProbe::startedAtFirstFrame = false;
    MissionStartProbe::frames = 0;
    // The mission sound registry is left out: it has no bearing on the start.
    writeScene("map_fixture", {kProbe, kHolders, kGames, kCrosshair});
    // The bootstrap on an object that lost its tag.
    std::string untagged = kGames;
    const std::string tag = "\"tag\": \"Games\", ";
    // The text has to match kGames to the letter, with the comma and space after it. If kGames is
    // laid out differently, find returns npos and erase throws, which fails the tests here instead
    // of loading a scene that still has its tag.
    untagged.erase(untagged.find(tag), tag.size());
    writeScene("no_games", {kProbe, kHolders, untagged, kCrosshair});
    writeScene("no_arms", {kProbe, kHolders, kGames});
    // The holders are left out too, as no GameResR is there to refer to them.
    writeScene("no_templates",
               {kProbe,
                R"({"name": "Games", "tag": "Games", "components": [{"type": "GamePlayR"}]})",
                kCrosshair});
    openContent();
  }

  // A run of the game state whose last mission ended; as the menus leave it.
  void startUpAfterAMission() {
    startUp();
    manager().bGameOver = true;
    GameManagerR::rewardCoins = 55;
    DefenseUI::result = 1;
  }

  // Takes the part before the first slash as a root object and the rest as a path below it:
  // "Holders/W0" finds "Holders" and then its child "W0". A name without a slash gives the root
  // itself, and a missing root gives null.
  engine::GameObject* object(const std::string& path) {
    engine::GameObject* root = engine::World::get().findByName(path.substr(0, path.find('/')));
    if (!root || path.find('/') == std::string::npos) return root;
    return root->findChild(path.substr(path.find('/') + 1));
  }
};

TEST_F(GamePlayRTest, LoadingAMapSceneStartsTheMissionBeforeAnyFrame) {
  startUpAfterAMission();
  // Set before the load because the start runs inside it; the spread of 40 checked below is the
  // one expected at this scale.
  AdjustGui::xScale = 2.0f;
  loadScene("map_fixture");

  EXPECT_FALSE(MissionStartProbe::startedAtOwnStart)
      << "the mission starts after every other first update of the scene";
  // The two samples bracket the start: not yet done at the probe's first update, done by its first
  // frame. This also shows that loadScene has run a frame before it returns.
  EXPECT_TRUE(MissionStartProbe::startedAtFirstFrame);
  EXPECT_FALSE(manager().bGameOver);
  EXPECT_EQ(GameManagerR::rewardCoins, 0);
  EXPECT_EQ(DefenseUI::result, -1);
  // The crosshair's own first update sets a default spread, which the start overrides.
  EXPECT_FLOAT_EQ(ArmR::lSize, 40.0f);
  ASSERT_NE(engine::RenderSettings::skybox(), nullptr);
  EXPECT_EQ(engine::RenderSettings::skybox()->name(), "SkyA");

  auto* games = engine::World::get().findWithTag("Games");
  ASSERT_NE(games, nullptr);
  auto* play = games->get<GamePlayR>();
  EXPECT_TRUE(play->bGame);
  EXPECT_FALSE(play->bStartGame);
  EXPECT_EQ(GamePlayR::gameRes.get(), games->get<GameResR>());
  EXPECT_EQ(GamePlayR::move.get(), games->get<MoveR>());
  EXPECT_EQ(GamePlayR::effectsManager.get(), games->get<EffectsManagerR>());
  EXPECT_EQ(GamePlayR::arm.get(), object("ArmCanvas/Arm")->get<ArmR>());
  EXPECT_EQ(GamePlayR::Canvas.get(), object("ArmCanvas"));
}

TEST_F(GamePlayRTest, SceneObjectsAreHandedToTheTablesOnce) {
  startUpAfterAMission();
  loadScene("map_fixture");
  // The place in the scene's list is the index in the table: the first entry of "weapons" becomes
  // weapon 0, the second weapon 1.
  EXPECT_EQ(GameR::weaponManager->GetWeapon(0)->getPref(), object("Holders/W0"));
  EXPECT_EQ(GameR::weaponManager->GetWeapon(1)->getPref(), object("Holders/W1"));
  EXPECT_EQ(GameR::mapManager->GetMapByIndex(0)->getPref(), object("Holders/M1"));
  EXPECT_EQ(GameR::propManager->getDecoy()->getPref(), object("Holders/Decoy"));

  // A second start would wipe these two values, so their surviving three frames shows that none
  // came. The reload afterwards must wipe them, which shows that the start belongs to the load and
  // not to the program's run.
  GameManagerR::rewardCoins = 7;
  manager().bGameOver = true;
  engine::World::get().stepFrames(3);
  EXPECT_EQ(GameManagerR::rewardCoins, 7) << "one start per scene load";
  EXPECT_TRUE(manager().bGameOver);

  loadScene("map_fixture");
  EXPECT_EQ(GameManagerR::rewardCoins, 0) << "every load of a map scene is a new mission";
  EXPECT_FALSE(manager().bGameOver);
}

TEST_F(GamePlayRTest, AnIncompleteSceneStartsNoMission) {
  struct Case {
    const char* scene;
    const char* missing;
  };
  for (auto [scene, missing] : {Case{"no_games", "\"Games\""}, Case{"no_arms", "\"Arms\""},
                                Case{"no_templates", "no GameResR"}}) {
    // A new capture for each case keeps an error logged for one scene from satisfying the check of
    // the next. It has to exist before the load, as the error is logged there.
    engine::testing::LogCapture log;
    startUpAfterAMission();
    loadScene(scene);
    EXPECT_TRUE(log.contains(engine::log::Level::Error, missing)) << scene;
    EXPECT_TRUE(manager().bGameOver) << scene;
    EXPECT_EQ(GameManagerR::rewardCoins, 55) << scene;
  }
}

TEST_F(GamePlayRTest, WithoutTheGameStateNothingIsHandedOverAndNoMissionStarts) {
  // Puts a bare manager in place of the full startUp, so the flags can be set and read although
  // the rest of the game state was not set up. bGame staying false is the sign that GamePlayR
  // noticed.
  GameR::gameManager = std::make_unique<GameManagerR>();
  manager().bGameOver = true;
  GameManagerR::rewardCoins = 55;
  loadScene("map_fixture");
  auto* play = engine::World::get().findWithTag("Games")->get<GamePlayR>();
  EXPECT_FALSE(play->bGame);
  EXPECT_TRUE(manager().bGameOver);
  EXPECT_EQ(GameManagerR::rewardCoins, 55);
}

TEST_F(GamePlayRTest, HeldGunOfTheFirstMissions) {
  // Each row gives the play count, the held, main and sub guns before the load, then the same
  // three guns after it. In the first row, play count 0 with gun 20 held, the starters 20 and 21
  // replace guns 3 and 7, and 21 ends up in hand. A held gun that is neither main nor sub falls
  // back to the main one, so 5 becomes 3, while 7 stays because it is the sub gun. Gun 23 gives
  // way to the sub gun, not the main one.
  struct Case {
    int playCount, current, main, sub;
    int expectedCurrent, expectedMain, expectedSub;
  };
  for (auto c : {
           // The first two missions file both starter guns and open with the pistol, then
           // with the rifle.
           Case{0, 20, 3, 7, 21, 20, 21},
           Case{0, 21, 3, 7, 21, 20, 21},
           Case{1, 20, 3, 7, 20, 20, 21},
           Case{1, 21, 3, 7, 20, 20, 21},
           // Any other gun is left alone; the mission start then takes the main gun.
           Case{0, 5, 3, 7, 3, 3, 7},
           Case{1, 7, 3, 7, 7, 3, 7},
           // Later missions never open with the grenade in hand.
           Case{2, 23, 3, 7, 7, 3, 7},
           Case{9, 23, 20, 21, 21, 20, 21},
           Case{2, 7, 3, 7, 7, 3, 7},
           Case{2, 3, 3, 7, 3, 3, 7},
       }) {
    // Starting up again for each row keeps the guns filed by one row out of the next.
    startUpAfterAMission();
    manager().set_PlayCount(c.playCount);
    player().setCurSelectedMainGun(c.main);
    player().setCurSelectedSubGun(c.sub);
    player().setCurSelectedGun(c.current);
    loadScene("map_fixture");
    EXPECT_EQ(player().getCurSelectedGun(), c.expectedCurrent)
        << "play count " << c.playCount << ", gun " << c.current;
    EXPECT_EQ(player().getCurSelectedMainGun(), c.expectedMain)
        << "play count " << c.playCount << ", gun " << c.current;
    EXPECT_EQ(player().getCurSelectedSubGun(), c.expectedSub)
        << "play count " << c.playCount << ", gun " << c.current;
  }
}

TEST_F(GamePlayRTest, TemplateHolderSaysGoodbye) {
  startUpAfterAMission();
  loadScene("map_fixture");
  // Capturing starts after the load, so only a message logged from here on can satisfy the check.
  engine::testing::LogCapture log;
  engine::World::get().destroy(engine::World::get().findWithTag("Games"));
  // The frame lets the removal take effect before the log and the static reference are read.
  engine::World::get().stepFrames(1);
  EXPECT_TRUE(log.contains(engine::log::Level::Info, "GameResR Destroy"));
  EXPECT_FALSE(GamePlayR::gameRes) << "the static reads as gone with its scene";
}

} // namespace
