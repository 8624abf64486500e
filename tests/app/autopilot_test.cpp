#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "tests/app/run_vantorel.h"

namespace {

using vantorel_test::runVantorel;

std::string tempDir() {
  std::string tpl = (std::filesystem::temp_directory_path() / "vantorel-pilot-XXXXXX").string();
  return mkdtemp(tpl.data());
}

// The fields of the closing "result:" line; empty when the output does not end with one.
std::map<std::string, std::string> resultOf(const std::string& out) {
  std::map<std::string, std::string> fields;
  auto at = out.rfind("\nresult: ");
  if (at == std::string::npos) return fields;
  std::string line = out.substr(at + 9);
  if (!line.empty() && line.back() == '\n') line.pop_back();
  if (line.find('\n') != std::string::npos) return fields; // not the last line
  std::istringstream in(line);
  std::string word;
  in >> word;
  fields["outcome"] = word;
  while (in >> word) {
    auto eq = word.find('=');
    if (eq != std::string::npos) fields[word.substr(0, eq)] = word.substr(eq + 1);
  }
  return fields;
}

// An elite run's closing result on `map` with a goal of three waves: the goal reached, or a
// loss that says how far it came. Returns the result's fields.
std::map<std::string, std::string> expectEliteResult(const std::string& out, int map) {
  auto result = resultOf(out);
  EXPECT_EQ(result["mode"], "EliteMode") << out;
  EXPECT_EQ(result["map"], std::to_string(map));
  if (result["outcome"] == "survived") {
    EXPECT_EQ(result["waves"], "3") << out;
    EXPECT_NE(out.find("] wave 3 cleared"), std::string::npos) << out;
  } else {
    EXPECT_EQ(result["outcome"], "lose") << out;
    EXPECT_FALSE(result["waves"].empty()) << out;
    EXPECT_LE(std::stoi(result["waves"]), 3);
  }
  return result;
}

class AutopilotTest : public ::testing::Test {
protected:
  void SetUp() override { data = tempDir(); }
  void TearDown() override { std::filesystem::remove_all(data); }

  // A run on a new profile: the data folder emptied first, as on a fresh install.
  vantorel_test::Run freshRun(const std::string& options) {
    std::filesystem::remove_all(data);
    return runVantorel("--data " + data + " " + options);
  }

  std::string data;
};

TEST_F(AutopilotTest, TheDefaultJobPlaysAMissionFromTheMenuAndEndsWithItsResult) {
  vantorel_test::Run r = runVantorel("--data " + data + " --seed 3");
  ASSERT_EQ(r.status, 0) << r.out;
  auto result = resultOf(r.out);
  ASSERT_FALSE(result.empty()) << r.out;
  EXPECT_EQ(result["outcome"], "win") << r.out;
  EXPECT_EQ(result["mode"], "SniperMode");
  EXPECT_EQ(result["map"], "1");
  for (const char* field : {"level", "kills", "headshots", "coins", "accuracy", "time"})
    EXPECT_TRUE(result.count(field)) << field;
  // The way there is told screen by screen.
  for (const char* line :
       {"screen UI2 MENU", "tap Play", "screen map1 GAMEPLAY", "wave 1", "kill 1"})
    EXPECT_NE(r.out.find(line), std::string::npos) << line << "\n" << r.out;
  // In causal order: the mission starts on its screen, and its last kill comes before the
  // result screen that kill brings.
  auto start = r.out.find("screen map1 GAMEPLAY");
  EXPECT_LT(start, r.out.find("mission start: "));
  auto over = r.out.find("screen map1 OVERRESULT");
  ASSERT_NE(over, std::string::npos) << r.out;
  EXPECT_LT(r.out.find("] kill "), over) << r.out;
  EXPECT_EQ(r.out.find("] kill ", over), std::string::npos) << "no kill after the result\n"
                                                            << r.out;

  // The win was stored: the next run plays the next level.
  vantorel_test::Run next = runVantorel("--data " + data + " --seed 3");
  ASSERT_EQ(next.status, 0) << next.out;
  EXPECT_EQ(resultOf(next.out)["level"], std::to_string(std::stoi(result["level"]) + 1))
      << next.out;
}

// The mission has its own music: the start jingle when it starts, and the ambience while it
// is played; both come after the map scene is loaded.
TEST_F(AutopilotTest, TheMissionPlaysItsStartJingleAndItsAmbience) {
  vantorel_test::Run r = runVantorel("--data " + data + " --seed 3 --trace");
  ASSERT_EQ(r.status, 0) << r.out;
  auto mission = r.out.find("scene load map1");
  ASSERT_NE(mission, std::string::npos) << r.out;
  auto jingle = r.out.find("sound play \"startgame\"", mission);
  EXPECT_NE(jingle, std::string::npos) << "no start jingle in the mission";
  auto ambience = r.out.find("sound play \"surroundings", mission);
  EXPECT_NE(ambience, std::string::npos) << "no ambience in the mission";
  EXPECT_EQ(r.out.find("sound play \"startgame\""), jingle) << "the jingle is the mission's";
}

TEST_F(AutopilotTest, ALevelOneSniperMissionIsWonOnEveryMap) {
  for (int map = 1; map <= 5; ++map) {
    std::filesystem::remove_all(data);
    vantorel_test::Run r = runVantorel("--data " + data + " --map " + std::to_string(map) +
                                       " --seed " + std::to_string(10 + map));
    auto result = resultOf(r.out);
    EXPECT_EQ(result["outcome"], "win") << "map " << map << "\n" << r.out;
    EXPECT_EQ(result["map"], std::to_string(map));
    EXPECT_EQ(result["level"], "1");
    EXPECT_EQ(std::stoi(result["kills"]), 3) << r.out;
  }
}

TEST_F(AutopilotTest, AMissionWithoutFiringIsLostByTime) {
  vantorel_test::Run r = runVantorel("--data " + data + " --no-fire --no-revive --seed 5");
  auto result = resultOf(r.out);
  EXPECT_EQ(result["outcome"], "lose") << r.out;
  EXPECT_EQ(result["kills"], "0");
  EXPECT_EQ(result["reason"], "time") << r.out;
  EXPECT_NE(r.out.find("tap Close (no revive)"), std::string::npos) << r.out;
  // The gangsters only fight once hit, so the time limit ends it, not the player's death.
  EXPECT_EQ(r.out.find("damage "), std::string::npos) << r.out;
  EXPECT_NEAR(std::stod(result["time"]), 70.0, 1.0) << r.out;
}

size_t count(const std::string& text, const std::string& part) {
  size_t n = 0;
  for (auto at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) ++n;
  return n;
}

// The revive restarts the mission's countdown, or leaves it standing (then the pilot gives the
// mission up through the pause dialog once the mission's time has passed again); either way
// the mission is revived once and ends lost, well past its first time limit.
TEST_F(AutopilotTest, ALostMissionIsRevivedOnceForAnAdvertisement) {
  vantorel_test::Run r = runVantorel("--data " + data + " --no-fire --seed 5");
  ASSERT_EQ(r.status, 0) << r.out;
  auto result = resultOf(r.out);
  EXPECT_EQ(result["outcome"], "lose") << r.out;
  EXPECT_EQ(result["revives"], "1") << r.out;
  EXPECT_TRUE(result["reason"] == "time" || result["reason"] == "quit") << r.out;
  EXPECT_GT(std::stod(result["time"]), 135.0) << r.out;
  EXPECT_EQ(count(r.out, "tap Continue (revive)"), 1u) << r.out;
  EXPECT_EQ(count(r.out, "] revived"), 1u) << r.out;
  EXPECT_EQ(count(r.out, "tap Continue"), 1u) << "a second loss is not revived\n" << r.out;
}

// A stored profile: the first-run defaults, with these values set.
void writePrefs(const std::string& data, const std::map<std::string, int>& values) {
  std::ofstream out(data + "/prefs.json");
  out << "{\"format\": 1, \"values\": {";
  const char* sep = "";
  for (const auto& [key, value] : values) {
    out << sep << "\"" << key << "\": {\"int\": " << value << "}";
    sep = ", ";
  }
  out << "}}";
}

// The held gun (the Desert Eagle of a first run, 5 magazines for 80 coins each) starts without
// a spare magazine: the pilot buys some at the HUD's counter and wins.
TEST_F(AutopilotTest, ThePilotBuysMagazinesWhenNoSpareIsLeft) {
  writePrefs(data, {{"W.clipsdeserteagle", 0}});
  vantorel_test::Run r = runVantorel("--data " + data + " --seed 3");
  ASSERT_EQ(r.status, 0) << r.out;
  auto tap = r.out.find("tap ClipCount (no spare magazine)");
  ASSERT_NE(tap, std::string::npos) << r.out;
  EXPECT_NE(r.out.find("coins -400 (total 2600)", tap), std::string::npos) << r.out;
  EXPECT_EQ(count(r.out, "tap ClipCount"), 1u) << "bought once\n" << r.out;
  EXPECT_EQ(resultOf(r.out)["outcome"], "win") << r.out;
}

// Too few coins for one magazine: the shop's dialog is closed and the pilot plays on, asking
// again only once its coins have grown.
TEST_F(AutopilotTest, WithoutCoinsForAMagazineThePilotClosesTheShopsDialogAndPlaysOn) {
  writePrefs(data, {{"W.clipsdeserteagle", 0}, {"P.coins", 40}});
  vantorel_test::Run r = runVantorel("--data " + data + " --seed 3");
  ASSERT_EQ(r.status, 0) << r.out;
  auto refused = r.out.find("tap Close (not enough coins)");
  ASSERT_NE(refused, std::string::npos) << r.out;
  auto earned = r.out.find("] coins +", refused);
  auto again = r.out.find("tap ClipCount", refused);
  ASSERT_NE(again, std::string::npos) << "a kill's coins pay for one\n" << r.out;
  EXPECT_LT(earned, again) << "asked again only with more coins\n" << r.out;
  EXPECT_NE(r.out.find("coins -80", again), std::string::npos) << r.out;
  EXPECT_EQ(resultOf(r.out)["outcome"], "win") << r.out;
}

// A level far beyond a first run's guns, declined revive: the gangsters kill the player, and
// the result line says so.
TEST_F(AutopilotTest, AMissionLostByDeathSaysSoInItsResult) {
  writePrefs(data, {{"SniperModeLevelIce Brick", 15}});
  vantorel_test::Run r = runVantorel("--data " + data + " --no-revive --seed 4");
  ASSERT_EQ(r.status, 0) << r.out;
  auto result = resultOf(r.out);
  EXPECT_EQ(result["outcome"], "lose") << r.out;
  EXPECT_EQ(result["level"], "15");
  EXPECT_EQ(result["reason"], "killed") << r.out;
  EXPECT_EQ(result.count("revives"), 0u) << r.out;
  auto death = r.out.find("(health 0.0)");
  ASSERT_NE(death, std::string::npos) << r.out;
  auto lost = r.out.find("mission lost (killed)", death);
  EXPECT_NE(lost, std::string::npos) << r.out;
  // The health settling after the end is no damage taken.
  EXPECT_EQ(r.out.find("] damage ", death + 1), std::string::npos) << r.out;
}

// The game time at the start of the report line that holds `at` ("[29.8s] ...").
double timeOfLine(const std::string& out, size_t at) {
  auto start = out.rfind('\n', at);
  start = start == std::string::npos ? 0 : start + 1;
  return std::stod(out.substr(start + 1, out.find('s', start) - start - 1));
}

// In this run the last opponent of the first mission is seen only past a fallen body, which
// stops bullets: the pilot steps aside instead of sweeping the view, and shoots.
TEST_F(AutopilotTest, AnOpponentBehindAFallenBodyIsShotAfterASideStep) {
  vantorel_test::Run r = runVantorel("--data " + data + " --seed 1");
  ASSERT_EQ(r.status, 0) << r.out;
  auto step = r.out.find("step aside (a fallen body hides the target)");
  ASSERT_NE(step, std::string::npos) << r.out;
  auto kill = r.out.find("] kill 3", step);
  ASSERT_NE(kill, std::string::npos) << r.out;
  EXPECT_LT(timeOfLine(r.out, kill) - timeOfLine(r.out, step), 3.0) << r.out;
  EXPECT_EQ(resultOf(r.out)["outcome"], "win") << r.out;
}

TEST_F(AutopilotTest, SeveralMissionsGoOnFromLevelToLevel) {
  vantorel_test::Run r = runVantorel("--data " + data + " --missions 2 --seed 8");
  ASSERT_EQ(r.status, 0) << r.out;
  EXPECT_NE(r.out.find("mission 1: win mode=SniperMode map=1 level=1"), std::string::npos) << r.out;
  EXPECT_EQ(resultOf(r.out)["level"], "2") << r.out;
}

TEST_F(AutopilotTest, AKilledRunLeavesTheStoredProfileLoadable) {
  // One won mission stores some progress.
  vantorel_test::Run first = runVantorel("--data " + data + " --seed 2");
  ASSERT_EQ(resultOf(first.out)["outcome"], "win") << first.out;
  std::string prefs = data + "/prefs.json";
  ASSERT_TRUE(std::filesystem::exists(prefs));

  // A second run dies in the middle of its mission, as a phone kills an app.
  vantorel_test::Run killed = runVantorel("--data " + data + " --seed 2 --crash-at 15");
  EXPECT_NE(killed.status, 0) << killed.out;
  EXPECT_NE(killed.out.find("mission start"), std::string::npos) << killed.out;

  vantorel_test::Run again = runVantorel("--data " + data + " --seed 2");
  EXPECT_EQ(again.out.find("Preferences: " + prefs), std::string::npos) << again.out;
  auto result = resultOf(again.out);
  EXPECT_EQ(result["outcome"], "win") << again.out;
  EXPECT_EQ(result["level"], "2") << "the first run's win was kept\n" << again.out;
}

} // namespace

namespace {

// The menus reach no wave mission yet: the runner's developer option starts them. Each level-one
// wave mission is won by touch on every map: the opponents shot, the hostage walked to by the
// stick and freed.
TEST_F(AutopilotTest, EachWaveMissionIsWonByTouchOnEveryMap) {
  struct Case {
    const char* mode;
    int kills;
    const char* line; // a report line the win needs
  };
  const Case cases[] = {
      {"CompetitiveMode", 2, "] wave 1"},
      {"HostageRescue", 1, "] rescue 1"},
      {"BreakBomb", 2, "] wave 1"},
  };
  for (const Case& c : cases) {
    for (int map = 1; map <= 5; ++map) {
      SCOPED_TRACE(std::string(c.mode) + " map " + std::to_string(map));
      vantorel_test::Run r = freshRun(std::string("--mode ") + c.mode + " --map " +
                                      std::to_string(map) + " --level 1");
      auto result = resultOf(r.out);
      EXPECT_EQ(result["outcome"], "win") << r.out;
      EXPECT_EQ(result["mode"], c.mode);
      EXPECT_EQ(result["map"], std::to_string(map));
      EXPECT_EQ(result["level"], "1");
      EXPECT_EQ(std::stoi(result["kills"]), c.kills) << r.out;
      EXPECT_NE(r.out.find("] wave 1"), std::string::npos) << r.out;
      EXPECT_NE(r.out.find(c.line), std::string::npos) << r.out;
    }
  }
}

// At level 2 of map 3 the player starts at a stand far from the hostages: none is in sight, so
// the pilot walks towards their calls for help until it sees one, and frees both.
TEST_F(AutopilotTest, HostagesOutOfSightAreFoundByTheirCallsForHelp) {
  vantorel_test::Run r = runVantorel("--data " + data + " --mode HostageRescue --map 3 --level 2");
  ASSERT_EQ(r.status, 0) << r.out;
  auto call = r.out.find("] walk towards a call for help");
  ASSERT_NE(call, std::string::npos) << r.out;
  auto seen = r.out.find("] walk to a hostage", call);
  ASSERT_NE(seen, std::string::npos) << r.out;
  EXPECT_NE(r.out.find("] rescue 1", seen), std::string::npos) << r.out;
  EXPECT_NE(r.out.find("] rescue 2", seen), std::string::npos) << r.out;
  auto result = resultOf(r.out);
  EXPECT_EQ(result["outcome"], "win") << r.out;
  EXPECT_EQ(result["level"], "2");
}

TEST_F(AutopilotTest, TheKnifeModeShowsEmptyWavesAndNeverEnds) {
  vantorel_test::Run r =
      runVantorel("--data " + data + " --mode KnifeMode --map 1 --level 1 --max-seconds 14");
  EXPECT_NE(r.out.find("] wave 3"), std::string::npos) << r.out;
  EXPECT_EQ(r.out.find("kill "), std::string::npos) << r.out;
  EXPECT_EQ(resultOf(r.out)["outcome"], "none") << r.out;
}

} // namespace

namespace {

// With --scene the autopilot goes through that scene's own menus to the mode, map and level
// asked, passing their screens in order, and wins the mission they start.
TEST_F(AutopilotTest, TheFurtherMenusLeadToAWonMissionOfTheModeAskedOnEveryMap) {
  struct Case {
    const char* scene;
    const char* mode;
    const char* level; // extra options
    std::vector<const char*> screens;
  };
  const std::vector<const char*> armory = {"MODE", "WEAPON", "RECOMMANDEQUIPED", "MAP", "PROGRESS"};
  const std::vector<const char*> zombie = {"MODE",  "WEAPON",      "RECOMMANDEQUIPED", "MAP",
                                           "LEVEL", "LEVELSELECT", "UPGRADETJ",        "PROGRESS"};
  const std::vector<const char*> older = {"MENU", "LEVEL", "PROGRESS"};
  const std::vector<const char*> hostages = {"MENU", "LEVEL", "LEVELINFO", "PROGRESS"};
  for (const Case& c : {Case{"armory", "CompetitiveMode", "", armory},
                        Case{"armory", "ZombieMode", " --level 1", zombie},
                        Case{"older_menu", "CompetitiveMode", "", older},
                        Case{"older_menu", "BreakBomb", " --level 1", older},
                        Case{"older_menu", "HostageRescue", " --level 1", hostages}}) {
    for (int map = 1; map <= 5; ++map) {
      SCOPED_TRACE(std::string(c.scene) + " " + c.mode + " map " + std::to_string(map));
      vantorel_test::Run r = freshRun(std::string("--scene ") + c.scene + " --mode " + c.mode +
                                      " --map " + std::to_string(map) + c.level);
      ASSERT_EQ(r.status, 0) << r.out;
      auto result = resultOf(r.out);
      EXPECT_EQ(result["outcome"], "win") << r.out;
      EXPECT_EQ(result["mode"], c.mode);
      EXPECT_EQ(result["map"], std::to_string(map));
      size_t at = 0;
      for (const char* state : c.screens) {
        at = r.out.find(std::string("screen ") + c.scene + " " + state, at);
        EXPECT_NE(at, std::string::npos) << state << "\n" << r.out;
        if (at == std::string::npos) break;
      }
      EXPECT_NE(r.out.find("screen map" + std::to_string(map) + " GAMEPLAY"), std::string::npos);
    }
  }
}

} // namespace

namespace {

TEST_F(AutopilotTest, AZombieLevelOneIsWonOnEveryMapAfterTheBossWarning) {
  for (int map = 1; map <= 5; ++map) {
    vantorel_test::Run r =
        freshRun("--mode ZombieMode --map " + std::to_string(map) + " --level 1");
    auto result = resultOf(r.out);
    EXPECT_EQ(result["outcome"], "win") << "map " << map << "\n" << r.out;
    EXPECT_EQ(result["mode"], "ZombieMode");
    EXPECT_EQ(result["level"], "1");
    EXPECT_EQ(result["kills"], "3") << r.out;
    auto wave3 = r.out.find("] wave 3\n");
    auto warning = r.out.find("] boss warning\n");
    ASSERT_NE(wave3, std::string::npos) << r.out;
    EXPECT_GT(warning, wave3) << r.out;
    EXPECT_LT(warning, r.out.find("\nresult: "));
  }
}

// The elite mission has no win: a run ends with the wave goal reached, or with a loss that
// says how far it came.
TEST_F(AutopilotTest, AnEliteRunEndsAtItsWaveGoalOrWithTheWavesItReached) {
  for (int map = 1; map <= 5; ++map) {
    vantorel_test::Run r = freshRun("--mode EliteMode --map " + std::to_string(map) + " --waves 3");
    EXPECT_EQ(r.status, 0) << r.out;
    auto result = expectEliteResult(r.out, map);
    // The pilot holds out to the goal on every map: it takes the opponent heard firing first,
    // follows its mark through the jolts of the hits and takes the packs an advertisement
    // offers once its own are gone.
    EXPECT_EQ(result["outcome"], "survived") << "map " << map << "\n" << r.out;
  }
}

TEST_F(AutopilotTest, TheClipGangstersShootReloadStabAndDieInTheirScene) {
  const char* content = std::getenv("VANTOREL_CONTENT");
  ASSERT_NE(content, nullptr);
  std::string script =
      (std::filesystem::path(content).parent_path() / "tests/app/scripts/clip_gangsters.txt")
          .string();
  vantorel_test::Run r =
      runVantorel("--data " + data + " --scene clip_gangsters --trace --script " + script);
  EXPECT_EQ(r.status, 0) << r.out;
  const std::string& log = r.out;
  for (const char* line : {"message AK47ShootSound() -> ClipGangsters/GangsterQ:",
                           "message AK47ClipSound() -> ClipGangsters/GangsterQ:",
                           "message ReloadComplete() -> ClipGangsters/GangsterQ:",
                           "message KnifeShoot() -> ClipGangsters/GangsterKnifeQ:",
                           "message JujiShootSound() -> ClipGangsters/GangsterSniperQ:",
                           "message ReloadComplete() -> ClipGangsters/GangsterSniperQ:",
                           "GangsterQ dies", "GangsterKnifeQ dies", "GangsterSniperQ dies"})
    EXPECT_NE(log.find(line), std::string::npos) << line;
  // The deaths come after the gangsters have fought.
  EXPECT_GT(log.find("GangsterQ dies"),
            log.find("message ReloadComplete() -> ClipGangsters/GangsterQ:"));
}

} // namespace

namespace {

// The armory's elite mode: the menus lead to the mission as for the other modes; the run ends
// at its wave goal or with the waves it reached, as an elite run from the runner does.
// The count of the last "kill N" line of a run's report; 0 without one.
int lastKillLine(const std::string& out) {
  size_t at = out.rfind("] kill ");
  return at == std::string::npos ? 0 : std::stoi(out.substr(at + 7));
}

// A mission revived and then cut off by the time cap is a quit: its result tells the kills and
// waves of that moment, as the kill lines counted them, not those of the death before the
// revive.
TEST_F(AutopilotTest, ARevivedEliteRunCutOffAtTheTimeCapReportsItsKillsAtTheEnd) {
  vantorel_test::Run r =
      // Map 2 falls once in wave 3; after its revive a kill and wave 4 come before the cap,
      // the next kill after it.
      runVantorel("--data " + data + " --mode EliteMode --map 2 --waves 6 --max-seconds 63");
  auto result = resultOf(r.out);
  ASSERT_EQ(result["outcome"], "lose") << r.out;
  EXPECT_EQ(result["reason"], "quit") << r.out;
  EXPECT_EQ(result["revives"], "1") << r.out;
  size_t revived = r.out.find("] revived");
  ASSERT_NE(revived, std::string::npos) << r.out;
  ASSERT_NE(r.out.find("] kill ", revived), std::string::npos) << "no kill after the revive\n"
                                                               << r.out;
  EXPECT_EQ(result["kills"], std::to_string(lastKillLine(r.out))) << r.out;
  size_t wave = r.out.rfind("] wave ");
  ASSERT_NE(wave, std::string::npos) << r.out;
  EXPECT_EQ(result["waves"], std::to_string(std::stoi(r.out.substr(wave + 7)))) << r.out;
}

TEST_F(AutopilotTest, TheArmoryLeadsToAnEliteRunThatEndsAtItsWaveGoalOrWithTheWavesReached) {
  for (int map = 1; map <= 5; ++map) {
    SCOPED_TRACE("map " + std::to_string(map));
    vantorel_test::Run r =
        freshRun("--scene armory --mode EliteMode --map " + std::to_string(map) + " --waves 3");
    ASSERT_EQ(r.status, 0) << r.out;
    size_t at = 0;
    for (const char* state : {"MODE", "WEAPON", "EQUIP", "RECOMMANDEQUIPED", "MAP", "PROGRESS"}) {
      at = r.out.find(std::string("screen armory ") + state, at);
      ASSERT_NE(at, std::string::npos) << state << "\n" << r.out;
    }
    // The strongest armour the 3000 coins of a fresh start pay for (the heavy one, 2500) is
    // bought on the equipment tab and worn: the first hit of the mission lands on more than
    // the bare 100 health.
    size_t bought = r.out.find("] tap Frame1/ButtonBuy (armour for the elite run)");
    ASSERT_NE(bought, std::string::npos) << r.out;
    EXPECT_NE(r.out.find("] coins -2500 (total 500)", bought), std::string::npos) << r.out;
    size_t hit = r.out.find("] damage ", r.out.find("] mission start"));
    ASSERT_NE(hit, std::string::npos) << r.out;
    float damage = 0, health = 0;
    ASSERT_EQ(std::sscanf(r.out.c_str() + hit, "] damage %f (health %f)", &damage, &health), 2);
    EXPECT_GT(damage + health, 100.5f) << r.out;
    auto result = expectEliteResult(r.out, map);
    // Behind the armour the pilot holds out to the goal on every map, as it does from the
    // runner's own start.
    EXPECT_EQ(result["outcome"], "survived") << r.out;
    EXPECT_EQ(result["kills"], std::to_string(lastKillLine(r.out))) << r.out;
    EXPECT_EQ(r.out.find("stopped at the time cap"), std::string::npos) << r.out;
  }
}

} // namespace
