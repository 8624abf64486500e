/*
 * Runs purchases through Shop::Buy and checks the pieces bought, the coins left, the toast text
 * and the refusals. Buy pays for as many whole pieces as the coins cover, so a purchase can be
 * partial. The outcome is seen through a bare ShowMessage object and a counter hung on
 * Shop::noCoinsDialog.
 */
#include "ui/ingame/shop.h"

#include <climits>
#include <string>

#include <gtest/gtest.h>

#include "engine/scene/world.h"
#include "tests/ui/ingame/ingame_fixture.h"
#include "ui/ingame/show_message.h"

namespace {

using ingame_testing::InGameTest;

class ShopTest : public InGameTest {
protected:
  void SetUp() override {
    InGameTest::SetUp();
    startUp();
    m_toast = engine::World::get().createObject("Msg")->add<ShowMessage>();
    Shop::noCoinsDialog = [this] { ++m_dialogs; };
  }
  // The callback is static and captures this fixture, so it is cleared before the fixture goes
  // away. A later refusal would otherwise call into a destroyed object.
  void TearDown() override {
    Shop::noCoinsDialog = nullptr;
    InGameTest::TearDown();
  }
  ShowMessage* m_toast = nullptr;
  int m_dialogs = 0;
};

TEST_F(ShopTest, BuysAllPartOrNothingAndTellsWhatWasSpent) {
  struct Case {
    int count, price, coins;
    bool msg;
    int bought, coinsAfter;
    const char* toast; // "" when none
    int dialogs;
  };
  // With 350 coins at 100 each, three of five pieces are bought for 300 and 50 coins stay. A price
  // of zero or less ends without toast or dialog, while a count of zero or less still reports 0
  // coins spent. Three times INT_MAX does not fit an int, yet the purchase must simply be refused.
  const Case cases[] = {
      {5, 100, 500, true, 5, 0, "Buy Success, Spend 500 Coins.", 0},
      {5, 100, 350, true, 3, 50, "Buy Success, Spend 300 Coins.", 0}, // partial buy
      {5, 100, 99, true, 0, 99, "", 1},                               // too few coins
      {5, 0, 1000, true, 0, 1000, "", 0},                             // no price
      {5, -3, 1000, true, 0, 1000, "", 0},
      {0, 100, 1000, true, 0, 1000, "Buy Success, Spend 0 Coins.", 0},
      {2, 40, 100, false, 2, 20, "", 0},                                // no toast asked
      {3, INT_MAX, 1000, true, 0, 1000, "", 1},                         // no wrapped total
      {-2, 100, 1000, true, 0, 1000, "Buy Success, Spend 0 Coins.", 0}, // pays nothing out
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.count) + " x " + std::to_string(c.price) + " with " +
                 std::to_string(c.coins));
    player().setCoins(c.coins);
    // The toast text and the counter outlive a row, so both are emptied to keep one row's result
    // out of the next.
    m_toast->text.clear();
    m_dialogs = 0;
    EXPECT_EQ(Shop::Buy(c.count, c.price, c.msg), c.bought);
    EXPECT_EQ(player().coins, c.coinsAfter);
    EXPECT_EQ(m_toast->text, c.toast);
    EXPECT_EQ(m_dialogs, c.dialogs);
    store().kill();
    EXPECT_EQ(store().getInt("P.coins"), c.coinsAfter) << "stored";
  }
}

TEST_F(ShopTest, WithoutADialogARefusalIsLogged) {
  Shop::noCoinsDialog = nullptr;
  player().setCoins(5);
  engine::testing::LogCapture log;
  EXPECT_EQ(Shop::Buy(1, 10, true), 0);
  EXPECT_TRUE(log.contains(engine::log::Level::Info, "not enough coins"));
  EXPECT_EQ(player().coins, 5);
}

} // namespace
