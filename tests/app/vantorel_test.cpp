#include <array>
#include <cstdio>
#include <filesystem>
#include <map>
#include <sstream>
#include <string>

#include <gtest/gtest.h>

#include "tests/app/run_vantorel.h"
#include "tests/content/content_copy.h"

namespace {

using vantorel_test::Run;
using vantorel_test::runVantorel;

std::string tempDir() {
  std::string tpl = (std::filesystem::temp_directory_path() / "vantorel-app-XXXXXX").string();
  return mkdtemp(tpl.data());
}

TEST(Vantorel, HelpListsEveryOption) {
  auto r = runVantorel("--help");
  EXPECT_EQ(r.status, 0);
  for (const char* opt : {"--data", "--content", "--seed", "--frames", "--seconds", "--realtime",
                          "--trace", "--help"})
    EXPECT_NE(r.out.find(opt), std::string::npos) << opt;
}

TEST(Vantorel, BootsTheMenuSceneAndPrintsASummary) {
  auto data = tempDir();
  auto r = runVantorel("--data " + data + " --frames 30 --seed 7");
  EXPECT_EQ(r.status, 0) << r.out;
  EXPECT_NE(r.out.find("vantorel: 30 frames, 0.50 s game time, scene UI2 (index 0)"),
            std::string::npos)
      << r.out;
  EXPECT_NE(r.out.find("seed 7"), std::string::npos);
  std::filesystem::remove_all(data);
}

TEST(Vantorel, RejectsBadOptions) {
  for (const char* args : {"--frames", "--frames -3", "--seed x", "--bogus", "--seconds 1,5"}) {
    auto r = runVantorel(args);
    EXPECT_EQ(r.status, 2) << args << "\n" << r.out;
  }
}

// A broken installation stops before the menu scene, naming the file at fault.
TEST(Vantorel, ABrokenInstallationStopsBeforeTheMenusNamingTheFile) {
  struct Case {
    const char* what;
    const char* file;
    const char* text; // none: the file is removed
  };
  const Case cases[] = {
      {"empty weapon table", "resources/Weapons.xml", ""},
      {"no rig", "resources/Player/PlayerRig.tpl.json", nullptr},
      {"broken gangster", "resources/Gangsters/SniperGangster.tpl.json", "{\"object\": 3}"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    game_testing::ContentCopy copy;
    if (c.text)
      copy.write(c.file, c.text);
    else
      copy.remove(c.file);
    auto data = tempDir();
    auto r = runVantorel("--content " + copy.root() + " --data " + data + " --trace --frames 5");
    EXPECT_NE(r.status, 0) << r.out;
    EXPECT_NE(r.out.find("vantorel: broken installation: " + copy.file(c.file)), std::string::npos)
        << r.out;
    EXPECT_EQ(r.out.find("scene load UI2"), std::string::npos) << r.out;
    std::filesystem::remove_all(data);
  }
}

TEST(Vantorel, BadOptionsSayWhatIsWrong) {
  struct Case {
    const char* args;
    const char* message;
  };
  for (auto c : {Case{"--frames", "vantorel: --frames needs a value\n"},
                 Case{"--seed 1 --data", "vantorel: --data needs a value\n"},
                 Case{"--bogus", "vantorel: unknown option \"--bogus\" (see --help)\n"},
                 Case{"--frames -3", "vantorel: bad value \"-3\" for --frames\n"},
                 Case{"--frame-step 2", "vantorel: bad value \"2\" for --frame-step\n"},
                 Case{"--mode Nope", "vantorel: bad value \"Nope\" for --mode\n"},
                 Case{"--screen 800x0", "vantorel: bad value \"800x0\" for --screen\n"},
                 Case{"--missions 0", "vantorel: bad value \"0\" for --missions\n"},
                 Case{"--crash-at 0", "vantorel: bad value \"0\" for --crash-at\n"},
                 Case{"--map 6", "vantorel: bad value \"6\" for --map (maps are 1 to 5)\n"},
                 Case{"--map 9", "vantorel: bad value \"9\" for --map (maps are 1 to 5)\n"},
                 Case{"--map 0", "vantorel: bad value \"0\" for --map (maps are 1 to 5)\n"}}) {
    auto r = runVantorel(c.args);
    EXPECT_EQ(r.status, 2) << c.args;
    EXPECT_EQ(r.out, c.message) << c.args;
  }
  // The last map is taken: the unknown option after it is what stops the parse.
  EXPECT_EQ(runVantorel("--map 5 --zz").out, "vantorel: unknown option \"--zz\" (see --help)\n");
  // The first bad option ends the parse; --help is only shown when reached.
  EXPECT_EQ(runVantorel("--bogus --help").status, 2);
  auto help = runVantorel("-h --bogus");
  EXPECT_EQ(help.status, 0);
  EXPECT_EQ(help.out.rfind("Usage: vantorel [options]", 0), 0u) << help.out;
}

// Every option --help lists is one the parser takes, with a value where the help names one:
// an unknown option placed after it is the first thing the parse rejects.
TEST(Vantorel, TheParserTakesEveryOptionTheHelpLists) {
  auto help = runVantorel("--help");
  ASSERT_EQ(help.status, 0);
  // A valid value for each of the help's names of a value.
  const std::map<std::string, std::string> samples = {
      {"DIR", "/tmp"},       {"N", "1"}, {"S", "0.5"}, {"WxH", "800x480"}, {"NAME", "SniperMode"},
      {"FILE", "run.script"}};
  std::istringstream lines(help.out);
  int listed = 0;
  for (std::string line; std::getline(lines, line);) {
    if (line.rfind("  --", 0) != 0) continue;
    std::istringstream words(line);
    std::string flag, value;
    words >> flag >> value;
    if (flag == "--help") continue;
    ++listed;
    auto sample = samples.find(value);
    std::string args = flag + (sample != samples.end() ? " " + sample->second : "") + " --zz";
    auto r = runVantorel(args);
    EXPECT_EQ(r.status, 2) << args;
    EXPECT_EQ(r.out, "vantorel: unknown option \"--zz\" (see --help)\n") << args;
  }
  EXPECT_EQ(listed, 23);
}

TEST(Vantorel, TraceLogsTheSceneLoad) {
  auto data = tempDir();
  auto r = runVantorel("--data " + data + " --frames 2 --trace");
  EXPECT_NE(r.out.find("scene load UI2"), std::string::npos) << r.out;
  std::filesystem::remove_all(data);
}

// A scene asked by name comes in after the menu scene's start-up; a name outside the build list
// is refused before anything runs, with the names there are.
TEST(Vantorel, SceneLoadsANamedSceneOfTheBuildList) {
  auto data = tempDir();
  auto r = runVantorel("--data " + data + " --scene map2 --frames 3 --trace");
  EXPECT_EQ(r.status, 0) << r.out;
  auto menu = r.out.find("scene load UI2");
  auto map = r.out.find("scene load map2");
  ASSERT_NE(map, std::string::npos) << r.out;
  EXPECT_LT(menu, map);
  EXPECT_NE(r.out.find("scene map2 (index 2)"), std::string::npos) << r.out;

  auto bad = runVantorel("--data " + data + " --scene nowhere --frames 3");
  EXPECT_EQ(bad.status, 2);
  EXPECT_NE(bad.out.find("bad value \"nowhere\" for --scene (scenes are UI2, map1,"),
            std::string::npos)
      << bad.out;
  std::filesystem::remove_all(data);
}

} // namespace
