#include <filesystem>
#include <fstream>
#include <string>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "tests/app/run_vantorel.h"

namespace {

std::string tempDir() {
  std::string tpl = (std::filesystem::temp_directory_path() / "vantorel-reward-XXXXXX").string();
  return mkdtemp(tpl.data());
}

int storedCoins(const std::string& data) {
  std::ifstream in(data + "/prefs.json");
  nlohmann::json prefs = nlohmann::json::parse(in, nullptr, false);
  if (prefs.is_discarded()) return -1;
  return prefs["values"]["P.coins"]["int"].get<int>();
}

// The menu's free-coin offer, asked by a touch on the running game: the rewarded advertisement
// plays, the reward is stored once, and watching on does not pay again.
TEST(RewardRun, AFreeCoinAdvertisementPaysOnceAndIsStored) {
  std::string data = tempDir();
  std::string script = data + "/steps.txt";
  std::ofstream(script) << "click BtnClose\nwait 4.5\nclick GetFreeCoins\nwait 5\n"
                           "expect active GetMsg\nwait 10\n";
  auto r = vantorel_test::runVantorel("--data " + data + " --script " + script);
  EXPECT_EQ(r.status, 0) << r.out;
  EXPECT_EQ(storedCoins(data), 3000 + 2000) << r.out;
  std::filesystem::remove_all(data);
}

} // namespace
