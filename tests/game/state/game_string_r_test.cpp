/*
 * Checks the game's text table: templates are filled by swapping single placeholder characters,
 * and fixed strings are compared exactly, since they reach the screen as they stand. The fills go
 * through replaceAll, so a placeholder character must not also occur as an ordinary letter of its
 * template.
 */
#include "game/state/game_string_r.h"

#include <algorithm>
#include <string>

#include <gtest/gtest.h>

#include "engine/core/text.h"

namespace {

using engine::text::replaceAll;

TEST(GameStringRTest, PlaceholdersAreFilledByPlainReplacement) {
  struct Case {
    std::string filled;
    std::string expected;
  };
  // The upgrade text is filled in two passes: "$" becomes 3, then "c" becomes 1200. The capital C
  // of "Coins" stays because the match is case-sensitive. The last row expects "1" with no 9 in
  // it, so that text has no "a" to fill.
  const Case cases[] = {
      {replaceAll(GameStringR::needKill, "$", "7"), "Protect SJ,Need Kill 7 Zombie."},
      {replaceAll(replaceAll(GameStringR::upgradeLevelNeedCoins, "$", "3"), "c", "1200"),
       "Upgrade To 3 Level Need 1200 Coins"},
      {replaceAll(GameStringR::unlockSuccessGunAndEquiped, "$", "AWP"),
       "Successfully Unlock AWP,,And Equiped"},
      {replaceAll(GameStringR::buySuccess, "$", "450"), "Buy Success, Spend 450 Coins."},
      {replaceAll(GameStringR::upgradeLv, "$", "2"), "Upgrade To LV2"},
      {replaceAll(GameStringR::task1, "$", "13"), "Kill Zombies:13"},
      {replaceAll(GameStringR::TJResult, "a", "9"), "1"},
  };
  for (const Case& c : cases) EXPECT_EQ(c.filled, c.expected);
}

TEST(GameStringRTest, FixedTexts) {
  EXPECT_EQ(GameStringR::noCoins, "Not Enough Coins.");
  EXPECT_EQ(GameStringR::noBullets, "No Bullets, Click Red Icon To Buy");
  EXPECT_EQ(GameStringR::cantBuyBullet, "Weapons Not Yet Unlocked Can't Buy Bullets");
  EXPECT_EQ(GameStringR::tjUpgradeTo, "Please:Upgrade Defense To LV");
  EXPECT_EQ(GameStringR::TJBestResult, "1:");
  EXPECT_EQ(std::string(GameStringR::buy), "\r\nBuy");
  EXPECT_EQ(std::string(GameStringR::LAKGold), "Glod AK");
  // The only lower-case c of the upgrade text is its cost placeholder.
  const std::string& t = GameStringR::upgradeLevelNeedCoins;
  EXPECT_EQ(std::count(t.begin(), t.end(), 'c'), 1);
}

} // namespace
