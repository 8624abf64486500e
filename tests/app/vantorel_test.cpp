#include <array>
#include <cstdio>
#include <filesystem>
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

TEST(Vantorel, TraceLogsTheSceneLoad) {
  auto data = tempDir();
  auto r = runVantorel("--data " + data + " --frames 2 --trace");
  EXPECT_NE(r.out.find("scene load UI2"), std::string::npos) << r.out;
  std::filesystem::remove_all(data);
}

} // namespace
