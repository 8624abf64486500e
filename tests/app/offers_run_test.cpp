#include <cstdlib>
#include <filesystem>
#include <string>

#include <gtest/gtest.h>

#include "tests/app/run_vantorel.h"

namespace {

std::string tempDir() {
  std::string tpl = (std::filesystem::temp_directory_path() / "vantorel-offers-XXXXXX").string();
  return mkdtemp(tpl.data());
}

// The script walks a fresh installation's first mission to its end and the next mission
// through the medical and grenade offers, the weapon panel, the recommended-weapon dialog and
// the newcomer gift; its expectations check the screens and counters, the log the rest.
TEST(OffersRun, AFreshInstallationWalksEveryInMissionOffer) {
  const char* content = std::getenv("VANTOREL_CONTENT");
  ASSERT_NE(content, nullptr);
  std::string script =
      (std::filesystem::path(content).parent_path() / "tests/app/scripts/offers.txt").string();
  std::string data = tempDir();
  auto r = vantorel_test::runVantorel("--data " + data + " --verbose --trace --script " + script);
  EXPECT_EQ(r.status, 0) << r.out.substr(r.out.size() > 4000 ? r.out.size() - 4000 : 0);
  size_t firstPlay = r.out.find("TryWp: First Play");
  size_t allActive = r.out.find("TryWp: All Weapons Active");
  ASSERT_NE(firstPlay, std::string::npos) << "the first mission offers no trial";
  ASSERT_NE(allActive, std::string::npos) << "the second finds nothing to offer";
  EXPECT_LT(firstPlay, allActive);
  for (const char* line : {"GameImp: Reward 5 \"Medical\"", "GameImp: Reward 4 \"Grenade\"",
                           "WeaponShop: weapon 4 (P90) in hand"})
    EXPECT_NE(r.out.find(line), std::string::npos) << line;
  std::filesystem::remove_all(data);
}

} // namespace
