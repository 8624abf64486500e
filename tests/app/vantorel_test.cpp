#include <array>
#include <cstdio>
#include <filesystem>
#include <string>

#include <gtest/gtest.h>

#include "tests/app/run_vantorel.h"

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

TEST(Vantorel, TraceLogsTheSceneLoad) {
  auto data = tempDir();
  auto r = runVantorel("--data " + data + " --frames 2 --trace");
  EXPECT_NE(r.out.find("scene load UI2"), std::string::npos) << r.out;
  std::filesystem::remove_all(data);
}

} // namespace
