#include <cstdlib>
#include <filesystem>
#include <string>

#include <gtest/gtest.h>

#include "tests/app/run_vantorel.h"

namespace {

std::string tempDir() {
  std::string tpl = (std::filesystem::temp_directory_path() / "vantorel-more-XXXXXX").string();
  return mkdtemp(tpl.data());
}

size_t count(const std::string& text, const std::string& what) {
  size_t n = 0;
  for (size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + 1)) ++n;
  return n;
}

// The more-games panel from the result screen (no exit button) and from the menu's "Exit" (with
// it): the exit button quits two real seconds later, and the run ends in that frame, so the
// script's last expectation, which would fail, never runs.
TEST(MoreGamesRun, TheMenuExitQuitsThroughTheMoreGamesPanel) {
  const char* content = std::getenv("VANTOREL_CONTENT");
  ASSERT_NE(content, nullptr);
  std::string script =
      (std::filesystem::path(content).parent_path() / "tests/app/scripts/more_games.txt").string();
  std::string data = tempDir();
  auto r = vantorel_test::runVantorel("--data " + data +
                                      " --mode SniperMode --map 1 --trace --script " + script);
  EXPECT_EQ(r.status, 0) << r.out.substr(r.out.size() > 4000 ? r.out.size() - 4000 : 0);
  EXPECT_EQ(count(r.out, "Event: SelfAds_ShowMoreSelfAd\n"), 2u);
  EXPECT_EQ(count(r.out, "application: quit"), 1u);
  EXPECT_NE(r.out.find("frames,"), std::string::npos) << "the summary line is written";
  std::filesystem::remove_all(data);
}

} // namespace
