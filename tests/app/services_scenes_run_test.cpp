/*
 * Plays scripted sessions in the real game content and checks them by exact counts of log lines,
 * by files left in the data folder and by the coin total saved there. The step files sit beside
 * the content folder, found through VANTOREL_CONTENT, which both tests check before anything else.
 * Each run gets its own data folder, so it starts without saved preferences, and the test removes
 * the folder after its last check.
 */
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "tests/app/run_vantorel.h"

namespace {

namespace fs = std::filesystem;

// mkdtemp overwrites the X's in place, so it needs the string's own writable buffer; the name is
// copied into the result before that buffer goes away.
std::string tempDir() {
  std::string tpl = (fs::temp_directory_path() / "vantorel-scenes-XXXXXX").string();
  return mkdtemp(tpl.data());
}

std::string script(const std::string& name) {
  const char* content = std::getenv("VANTOREL_CONTENT");
  return content
             ? (fs::path(content).parent_path() / "tests/app/scripts" / (name + ".txt")).string()
             : std::string();
}

size_t count(const std::string& text, const std::string& what) {
  size_t n = 0;
  for (size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + 1)) ++n;
  return n;
}

// Gives -1 when the file is missing or is not valid JSON, because parsing is told not to throw. A
// valid object without the coin entry throws in get<int>() instead.
int storedCoins(const std::string& data) {
  std::ifstream in(data + "/prefs.json");
  nlohmann::json prefs = nlohmann::json::parse(in, nullptr, false);
  if (prefs.is_discarded()) return -1;
  return prefs["values"]["P.coins"]["int"].get<int>();
}

// Carries the data folder along with the result so that the caller can look at its files and then
// delete it.
struct SceneRun {
  std::string data;
  vantorel_test::Run run;
};

// The scene's name also picks the step file, so "consent" runs with consent.txt.
SceneRun playScene(const std::string& scene) {
  SceneRun r{tempDir(), {}};
  r.run = vantorel_test::runVantorel("--data " + r.data + " --trace --scene " + scene +
                                     " --script " + script(scene));
  return r;
}

std::string tail(const std::string& out) {
  return out.substr(out.size() > 4000 ? out.size() - 4000 : 0);
}

// Each test scene's script presses every button and checks the screen; the lines its handlers
// write show the effect of each press.
TEST(ServicesScenesRun, EveryTestScenesScriptPassesAndEachPressLeavesItsLine) {
  ASSERT_NE(std::getenv("VANTOREL_CONTENT"), nullptr);
  struct Case {
    const char* scene;
    std::vector<std::pair<std::string, size_t>> lines;
  };
  // Each number is the exact count expected over the whole output. A trailing newline keeps a
  // longer line from matching; "Banner IsLoaded: " leaves it out, so both lines count whatever
  // value follows.
  const Case cases[] = {
      {"ads_test", {{"LogsZn: showInterstitialAd\n", 1}, {"LogsZn: showRewardedVideoAd\n", 1}}},
      {"consent",
       {{"LogsZn: No Where\n", 1},
        {"LogsZn: bConsentUpdated:True\n", 1},
        {"LogsZn: isLocationInEea:True\n", 1},
        {"LogsZn: ShowConsent\n", 1},
        {"application: open https://tavik.example/privacy-policy.html\n", 1},
        {"LogsZn: setIsShowNonPersonalizedAdRequests:False\n", 1},
        {"LogsZn: setIsShowNonPersonalizedAdRequests:True\n", 1}}},
      {"kit_test",
       {{"Interstitial IsLoaded: False\n", 1},
        {"[error] CCCCCCC\n", 1},
        {"Reward Get Item\n", 1},
        {"Banner IsLoaded: ", 2},
        // The kit writes the same line for two of the consent dialog's answers.
        {"GDPRAccpet Result: True\n", 3},
        {"OpenAdInspector:\n", 1},
        {"Event: SelfAds_ShowSelfFullAd\n", 2},
        {"Event: SelfAds_ShowSelfFullCenterAd\n", 1},
        {"Get Self Ad Reward\n", 1},
        {"Event: SelfAds_ShowMoreSelfAd\n", 1},
        {"Event: SelfAds_ShowSelfAdBanner\n", 3},
        {"Event: SelfAds_ShowBannerSelfAdCanvas\n", 1},
        {"scene load map1 (index 1)\n", 1},
        {"scene load UI2 (index 0)\n", 2}}},
      {"wall",
       {{"application: open https://tavik.example/games/harrier\n", 1},
        {"application: open https://tavik.example/games/wimbrel\n", 1}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.scene);
    SceneRun r = playScene(c.scene);
    EXPECT_EQ(r.run.status, 0) << tail(r.run.out);
    for (const auto& [line, times] : c.lines) EXPECT_EQ(count(r.run.out, line), times) << line;
    if (std::string(c.scene) == "wall") {
      // The packaged wall and both pictures are cached; nothing reached the network.
      for (const char* file : {"Tq.wat", "wimbrel.png", "harrier.png"})
        EXPECT_TRUE(fs::exists(fs::path(r.data) / file)) << file;
      EXPECT_EQ(count(r.run.out, "[warning] http:"), 0u);
    }
    fs::remove_all(r.data);
  }
}

TEST(ServicesScenesRun, PhoneRewardAndPaymentInTheMenuSceneAreStored) {
  ASSERT_NE(std::getenv("VANTOREL_CONTENT"), nullptr);
  std::string data = tempDir();
  auto r =
      vantorel_test::runVantorel("--data " + data + " --trace --script " + script("ui2_phone"));
  EXPECT_EQ(r.status, 0) << tail(r.out);
  // 3000 coins on a first run, 2000 for a reward with no ad asked and the 500 paid.
  EXPECT_EQ(storedCoins(data), 3000 + 2000 + 500) << tail(r.out);
  // The folder goes only now, since the coin total is read from its prefs.json.
  fs::remove_all(data);
}

} // namespace
