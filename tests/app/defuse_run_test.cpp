#include <cstdlib>
#include <filesystem>
#include <string>

#include <gtest/gtest.h>

#include "tests/app/run_vantorel.h"

namespace {

std::string tempDir() {
  std::string tpl = (std::filesystem::temp_directory_path() / "vantorel-defuse-XXXXXX").string();
  return mkdtemp(tpl.data());
}

// The crosshair held on the bomb ahead of map 1's first stand defuses that bomb, by touch alone:
// the HUD's bar sends it "Breaked", and the bomb mission counts it.
TEST(DefuseRun, HoldingTheCrosshairOnTheBombAheadDefusesIt) {
  const char* content = std::getenv("VANTOREL_CONTENT");
  ASSERT_NE(content, nullptr);
  std::string script =
      (std::filesystem::path(content).parent_path() / "tests/app/scripts/defuse.txt").string();
  std::string data = tempDir();
  auto r = vantorel_test::runVantorel(
      "--data " + data + " --mode BreakBomb --map 1 --level 1 --trace --script " + script);
  std::filesystem::remove_all(data);
  EXPECT_EQ(r.status, 0) << r.out.substr(r.out.size() > 4000 ? r.out.size() - 4000 : 0);
  EXPECT_NE(r.out.find("message Breaked() -> Bombs/Bomb0:BreakBomb"), std::string::npos)
      << r.out.substr(r.out.size() > 4000 ? r.out.size() - 4000 : 0);
  EXPECT_EQ(r.out.find("message Breaked() -> Bombs/Bomb1"), std::string::npos);
  EXPECT_EQ(r.out.find("message Breaked() -> Bombs/Bomb2"), std::string::npos);
}

} // namespace
