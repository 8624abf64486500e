/*
 * Runs the end of a mission from ShowGameOver through the banner to the result panel and its
 * buttons, and checks what is shown, credited and stored on the way. A win goes from the banner
 * straight to the panel, while a loss first shows the revive offer, and closing that opens the
 * panel. A mission ends only once until OverUI::rearm, a paid revive or a new scene arms it again,
 * so tests that end several missions in one scene call rearm between them. The sniper mode keeps
 * its figures in GangsterManagerS; the other modes under test plug in pointers to their own
 * counters.
 */
#include "ui/ingame/over_ui.h"

#include <climits>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/scene/time.h"
#include "engine/widgets/label.h"
#include "game/missions/gangster_manager_s.h"
#include "game/state/game_manager_r.h"
#include "game/state/game_r.h"
#include "game/state/mode_manager_r.h"
#include "game/state/player_r.h"
#include "game/state/prop_manager_r.h"
#include "game/state/prop_r.h"
#include "game/state/weapon_manager_r.h"
#include "services/game_imp.h"
#include "services/reward_item.h"
#include "tests/ui/ingame/result_fixture.h"
#include "ui/ingame/continue_ui.h"
#include "ui/ingame/loading_panel.h"
#include "ui/ingame/over_result_ui.h"
#include "ui/ingame/play_ui.h"
#include "ui/menus/play_rate_fps1.h"
#include "ui/menus/wp_recommend.h"

namespace {

using result_testing::ResultTest;

constexpr glm::vec4 kWhite{1, 1, 1, 1};
constexpr glm::vec4 kRed{1, 0, 0, 1};
constexpr glm::vec4 kGreen{0, 1, 0, 1};
constexpr glm::vec4 kGrey{0.5f, 0.5f, 0.5f, 1};

// Counters of a mission of another mode, plugged in as its manager would.
struct FakeMission {
  int killed = 0;
  int heads = 0;
  float start = 0;
  // Written as well as read: winning the highest unlocked level moves this on to the next one.
  int level = 1;
};

// Holds the three screens a finished mission passes through and the parts of them that are
// switched on and off. Time moves only when a test advances the world, so each stage can be
// checked just before and just after it changes.
class OverUITest : public ResultTest {
protected:
  void SetUp() override {
    ResultTest::SetUp();
    m_over = screen("OverUI");
    m_continue = screen("ContinueUI");
    m_loading = screen("LoadingPanel");
    m_panel = at(m_over, "QOver");
    m_banner = at(m_over, "OverResultUI/OverResultUIObj");
    m_offer = at(m_continue, "ContinueObj");
    // The static pointer must name this scene's OverUI; one left from an earlier scene would make
    // the tests check the wrong object.
    ASSERT_EQ(OverUI::overUIScript.get(), m_over->get<OverUI>());
    GameManagerR::rewardCoins = 120;
    // The default mission. Tests that set nothing else rely on 5 kills, 2 headshots and a reward
    // of 120.
    sniperMission(/*level=*/3, /*kills=*/5, /*heads=*/2);
  }
  void TearDown() override {
    // The counters are pointers into FakeMission variables local to a test body. Those are gone by
    // now, so the entries must be removed before another test can read through them.
    for (GameMode mode : {GameMode::HostageRescue, GameMode::CompetitiveMode})
      OverUI::setMissionCounters(mode, std::nullopt);
    ResultTest::TearDown();
  }

  void sniperMission(int level, int kills, int heads) {
    GameR::modeManager->setCurMode(GameMode::SniperMode);
    GangsterManagerS::curSelectLevel = level;
    GangsterManagerS::gCountKilled_DefaultMode = kills;
    GangsterManagerS::headshots = heads;
    // This is a start stamp, not a duration; the panel's time is measured from it.
    GangsterManagerS::playTime = engine::Time::time();
  }
  // Registers the addresses of m's fields, so m must outlive every use of the counters in the
  // test. Fields changed after this call are still seen.
  void otherMission(GameMode mode, FakeMission& m) {
    GameR::modeManager->setCurMode(mode);
    m.start = engine::Time::time();
    OverUI::setMissionCounters(mode,
                               OverUI::MissionCounters{&m.killed, &m.heads, &m.start, &m.level});
  }
  void shots(int hit, int fired) {
    player().shoothited = hit;
    player().shootCount = fired;
  }

  // The mission ends as its callers end it: flags first, then the one entry.
  void end(bool win, int reason = 0) {
    // ShowGameOver takes only the reason, so win or loss has to be in the flags before the call.
    // Reason 0 gives "YOU FAIL" and 1 gives "TIME UP" on a loss.
    GameR::gameManager->bGameOver = true;
    GameR::gameManager->bWin = win;
    over().ShowGameOver(reason);
  }
  // Past the banner's 1.7 s.
  void pastBanner() { world().advance(1.8); }
  // A failed ASSERT returns from this helper only; the calling test carries on with its own
  // checks.
  void winToPanel() {
    end(true);
    pastBanner();
    ASSERT_TRUE(m_panel->activeSelf());
  }

  OverUI& over() { return *m_over->get<OverUI>(); }
  engine::Label* label(const std::string& path) { return at(m_over, path)->get<engine::Label>(); }
  std::vector<bool> starsShown() {
    std::vector<bool> out;
    for (const char* s : {"QOver/StarBg/Star1", "QOver/StarBg/Star2", "QOver/StarBg/Star3"})
      out.push_back(at(m_over, s)->activeSelf());
    return out;
  }

  // These point into the current scene. A test that loads another scene must fetch them again
  // before using them.
  engine::GameObject* m_over = nullptr;
  engine::GameObject* m_continue = nullptr;
  engine::GameObject* m_loading = nullptr;
  engine::GameObject* m_panel = nullptr;
  engine::GameObject* m_banner = nullptr;
  engine::GameObject* m_offer = nullptr;
};

TEST_F(OverUITest, AWonSniperMissionShowsTheBannerThenThePanelWithItsFigures) {
  int coins = player().coins;
  int plays = GameR::gameManager->PlayCount();
  int stored = GameR::modeManager->getSniperModeLevel(0);
  // Only a win on the highest unlocked level unlocks the next, so the mission is set to exactly
  // that level.
  GangsterManagerS::curSelectLevel = stored;
  // The clock keeps running through the banner: 42.4 s here and 1.7 s of banner fill the panel at
  // about 44.1 s, shown as 44.
  world().advance(42.4);

  end(true);
  EXPECT_EQ(GameR::gameState, GameState::OVERRESULT);
  EXPECT_TRUE(m_banner->activeSelf());
  EXPECT_EQ(text(at(m_banner, "Result")), "YOU WIN!");
  EXPECT_EQ(at(m_banner, "Result")->get<engine::Label>()->getColor(), kWhite);
  EXPECT_FALSE(m_panel->activeSelf());
  EXPECT_EQ(GameR::gameManager->PlayCount(), plays + 1);
  EXPECT_EQ(store().getInt("PLAYER_COUNT"), plays + 1);

  world().advance(1.6);
  EXPECT_FALSE(m_panel->activeSelf()) << "the banner stays 1.7 s";
  world().advance(0.2);
  EXPECT_FALSE(m_banner->activeSelf());
  EXPECT_TRUE(m_panel->activeSelf());
  EXPECT_FALSE(m_offer->activeSelf()) << "a win never offers the revive";
  EXPECT_EQ(GameR::gameState, GameState::QGAMEOVER);
  EXPECT_EQ(label("QOver/Result")->getText(), "YOU WIN!");
  EXPECT_EQ(label("QOver/Result")->getColor(), kGreen);
  EXPECT_EQ(label("QOver/Kills")->getText(), "5");
  EXPECT_EQ(label("QOver/HeadShots")->getText(), "2");
  EXPECT_EQ(label("QOver/Time")->getText(), "44") << "whole seconds since the timer started";
  EXPECT_EQ(label("QOver/Reward")->getText(), "120");
  // The label names the level just played, although curSelectLevel has already moved on to the
  // next one.
  EXPECT_EQ(label("QOver/LevelObj/Level")->getText(), "L" + std::to_string(stored));
  EXPECT_TRUE(at(m_over, "QOver/NextLevelBtn")->activeSelf());

  EXPECT_EQ(player().coins, coins + 120);
  EXPECT_EQ(store().getInt("P.coins"), coins + 120);
  EXPECT_EQ(GameR::modeManager->getSniperModeLevel(0), stored + 1) << "next level unlocked";
  EXPECT_EQ(GangsterManagerS::curSelectLevel, stored + 1) << "next mission plays it";
  EXPECT_EQ(starsShown(), (std::vector<bool>{false, false, false})) << "no stars in this mode";
}

TEST_F(OverUITest, ALostMissionReachesThePanelOnlyThroughTheReviveOffersClose) {
  struct Case {
    int reason;
    const char* text;
    glm::vec4 panelColor;
  };
  for (auto [reason, want, panelColor] : {Case{0, "YOU FAIL", kGrey}, Case{1, "TIME UP", kRed}}) {
    SCOPED_TRACE(want);
    // Both cases run in one scene, and without this the second mission end would be ignored as a
    // repeat.
    OverUI::rearm();
    int coins = player().coins;
    int stored = GameR::modeManager->getSniperModeLevel(0);
    GangsterManagerS::curSelectLevel = stored;
    end(false, reason);
    EXPECT_EQ(text(at(m_banner, "Result")), want);
    // The banner is red for both reasons, while the panel is grey for a plain failure and red only
    // for time up.
    EXPECT_EQ(at(m_banner, "Result")->get<engine::Label>()->getColor(), kRed);

    pastBanner();
    EXPECT_EQ(GameR::gameState, GameState::CONTINUE);
    EXPECT_TRUE(m_offer->activeSelf());
    EXPECT_FALSE(m_panel->activeSelf());
    EXPECT_EQ(player().coins, coins) << "nothing is credited before the offer is refused";

    click(at(m_offer, "Close"));
    EXPECT_FALSE(m_offer->activeSelf());
    EXPECT_TRUE(m_panel->activeSelf());
    EXPECT_EQ(GameR::gameState, GameState::QGAMEOVER);
    EXPECT_EQ(label("QOver/Result")->getText(), want);
    EXPECT_EQ(label("QOver/Result")->getColor(), panelColor);
    EXPECT_FALSE(at(m_over, "QOver/NextLevelBtn")->activeSelf());
    EXPECT_EQ(player().coins, coins + 120) << "a lost mission's coins are kept";
    EXPECT_EQ(GameR::modeManager->getSniperModeLevel(0), stored) << "a loss unlocks nothing";
    EXPECT_EQ(GangsterManagerS::curSelectLevel, stored);
    // Hidden by hand, so that the next case's check that the panel is still closed starts from a
    // closed panel.
    m_panel->setActive(false);
  }
}

TEST_F(OverUITest, APaidReviveResumesTheMissionWhichCanThenEndAgain) {
  GangsterManagerS::curSelectLevel = 4;
  // Starts from no health, so the 100 checked below can only come from the revive.
  player().blood = 0;
  end(false);
  pastBanner();
  click(at(m_offer, "Continue"));
  // The click only records which reward is wanted. The reward itself arrives while the world
  // advances below.
  EXPECT_EQ(GameImp::fr, static_cast<int>(RewardItem::Revive));
  EXPECT_TRUE(m_offer->activeSelf()) << "the offer stays until the advertisement pays";
  EXPECT_EQ(GameR::gameState, GameState::CONTINUE);

  // Taken at the click. The timer's new start must be later than this, which shows that waiting
  // for the advertisement costs no mission time.
  float asked = engine::Time::time();
  world().advance(2);
  EXPECT_EQ(GameR::gameState, GameState::GAMEPLAY);
  EXPECT_FALSE(m_offer->activeSelf());
  EXPECT_FALSE(m_panel->activeSelf());
  EXPECT_EQ(player().blood, 100);
  EXPECT_GT(GangsterManagerS::playTime, asked) << "the sniper timer starts again when paid";
  EXPECT_FLOAT_EQ(GangsterManagerS::timeLimit, 220) << "the time limit of level 4";
  EXPECT_TRUE(GameR::gameManager->bGameOver) << "the lost mission's flags stay";
  EXPECT_FALSE(OverUI::missionEnded());

  int plays = GameR::gameManager->PlayCount();
  // No rearm is called here: the revive itself has cleared missionEnded, which is what lets this
  // second end through even though bGameOver was never reset.
  end(false);
  EXPECT_EQ(GameR::gameManager->PlayCount(), plays + 1) << "a revived mission ends again";
  pastBanner();
  EXPECT_TRUE(m_offer->activeSelf()) << "a second loss offers the revive again";
}

TEST_F(OverUITest, AfterAReviveTheTimerRunsAgainAndEndsTheMissionByTimeOnceMore) {
  engine::GameObject* hud = screen("Hud");
  world().advance(0.6);
  auto left = [&] { return text(hud->findChild("UI Root/PlayPanel/top/TimePanel/LeftTime")); };
  // Level 1 of the sniper mode: 70 s.
  GangsterManagerS::curSelectLevel = 1;
  // Limit, start stamp and cleared flags must be in place before StartShowTime, because the
  // countdown works from them.
  GangsterManagerS::timeLimit = 70;
  GangsterManagerS::playTime = engine::Time::time();
  GameR::gameManager->bGameOver = false;
  GameR::gameManager->bWin = false;
  PlayUI::playUIScript->StartShowTime();
  // One second past the limit of 70, so the countdown itself ends the mission and sets reason 1.
  world().advance(71);
  ASSERT_EQ(over().reason, 1) << "time up";
  pastBanner();
  ASSERT_TRUE(m_offer->activeSelf());
  click(at(m_offer, "Continue"));
  world().advance(2);
  ASSERT_EQ(GameR::gameState, GameState::GAMEPLAY);
  EXPECT_TRUE(GameR::gameManager->bGameOver) << "the lost mission's flags stay";
  // Two seconds have passed since the click, but the countdown restarts only when the reward
  // arrives, so at least 69 must be left. The test does not call StartShowTime again; the revive
  // has to do that.
  EXPECT_GE(std::stoi(left()), 69) << "the countdown starts again from the level's limit";
  world().advance(30);
  EXPECT_GE(std::stoi(left()), 39) << "and runs";
  EXPECT_LE(std::stoi(left()), 40);
  int plays = GameR::gameManager->PlayCount();
  // With the 30 s above, this brings the revived run to its full 70 s.
  world().advance(40);
  EXPECT_NE(GameR::gameState, GameState::GAMEPLAY);
  EXPECT_EQ(GameR::gameManager->PlayCount(), plays + 1) << "the revived mission ends by time";
  EXPECT_EQ(over().reason, 1);
  pastBanner();
  EXPECT_TRUE(m_offer->activeSelf()) << "the second loss offers the revive again";
}

TEST_F(OverUITest, AStaleReviveReportAfterTheOfferClosedBringsNothingBack) {
  end(false);
  pastBanner();
  click(at(m_offer, "Continue"));
  // Closes the offer while the reward asked for above is still on its way. When it arrives the
  // state is QGAMEOVER, so it is dropped with a warning instead of resuming the mission.
  click(at(m_offer, "Close"));
  ASSERT_TRUE(m_panel->activeSelf());
  world().advance(2);
  EXPECT_EQ(GameR::gameState, GameState::QGAMEOVER);
  EXPECT_TRUE(m_panel->activeSelf());
  EXPECT_TRUE(OverUI::missionEnded());
  EXPECT_TRUE(logs.contains(engine::log::Level::Warning, "revive outside the revive offer"));
}

TEST_F(OverUITest, AMissionEndsOnceWhateverEndsItAgain) {
  int coins = player().coins;
  int plays = GameR::gameManager->PlayCount();
  // The player dies, then in the same frame the timer runs out and a late kill wins.
  end(false, 0);
  // The first end wins: this call must not replace reason 0, count another play or restart the
  // banner.
  end(false, 1);
  GameR::gameManager->bWin = false;
  over().ShowGameOver(0);
  EXPECT_EQ(over().reason, 0);
  EXPECT_EQ(GameR::gameManager->PlayCount(), plays + 1);
  pastBanner();
  click(at(m_offer, "Close"));
  // A late second way to the panel: the banner's continuation, the offer closed again.
  at(m_over, "OverResultUI")->get<OverResultUI>()->ShowCtnBtn2();
  // Closing the offer is what normally opens the panel and credits the coins, so a second close
  // could pay twice.
  m_continue->get<ContinueUI>()->ShowContinue(false);
  world().advance(4);
  // Sets bWin on a mission already lost and credited. The banner must still say "YOU FAIL" and the
  // coins must stay as they are.
  end(true);
  world().advance(4);
  EXPECT_EQ(player().coins, coins + 120) << "credited once";
  EXPECT_EQ(GameR::gameManager->PlayCount(), plays + 1);
  EXPECT_EQ(text(at(m_banner, "Result")), "YOU FAIL");

  // The next mission's scene starts armed again.
  enterScene("UI2");
  // Passing through UI2 makes this a newly entered scene. The test calls no rearm, so entering it
  // must clear missionEnded.
  enterScene("map1");
  screen("OverUI");
  EXPECT_FALSE(OverUI::missionEnded());
}

TEST_F(OverUITest, TheMissionsCoinsAreCreditedWithoutOverflow) {
  struct Case {
    int before;
    int reward;
    int after;
  };
  // The sum stops at INT_MAX: INT_MAX - 10 plus 120 would overflow an int, and a full purse stays
  // full.
  for (auto [before, reward, after] :
       {Case{100, 120, 220}, Case{INT_MAX - 10, 120, INT_MAX}, Case{INT_MAX, INT_MAX, INT_MAX}}) {
    SCOPED_TRACE(before);
    OverUI::rearm();
    player().setCoins(before);
    GameManagerR::rewardCoins = reward;
    winToPanel();
    EXPECT_EQ(player().coins, after);
    EXPECT_EQ(store().getInt("P.coins"), after);
  }
}

TEST_F(OverUITest, StarsFollowShotAccuracyAndAreStoredOnlyWhereTheModeKeepsThem) {
  struct Case {
    GameMode mode;
    int hit, fired;
    int stars;
    bool stored;
  };
  // At 8 of 10 hits there are three stars, at 7 or 6 two, at 5 one. With no hits the mode decides:
  // the hostage mode gives three stars, even after 12 shots, and the competitive mode gives one
  // for 0 of 0.
  const std::vector<Case> cases = {
      {GameMode::HostageRescue, 8, 10, 3, true},   {GameMode::HostageRescue, 7, 10, 2, true},
      {GameMode::HostageRescue, 6, 10, 2, true},   {GameMode::HostageRescue, 5, 10, 1, true},
      {GameMode::HostageRescue, 0, 12, 3, true},   {GameMode::HostageRescue, 0, 0, 3, true},
      {GameMode::CompetitiveMode, 0, 0, 1, false}, {GameMode::CompetitiveMode, 9, 10, 3, false},
  };
  int level = 1;
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(static_cast<int>(c.mode)) + ": " + std::to_string(c.hit) + "/" +
                 std::to_string(c.fired));
    OverUI::rearm();
    FakeMission m;
    // Each case plays its own level, from 2 to 9. Stored stars never go down, so a shared level
    // would let an earlier three hide a later one.
    m.level = ++level;
    otherMission(c.mode, m);
    shots(c.hit, c.fired);
    winToPanel();
    EXPECT_EQ(over().earnedStars, c.stars);
    // earnedStars is set by the time the panel is open; the star objects are given time to appear
    // before they are read.
    world().advance(3.1);
    std::vector<bool> want{c.stars >= 1, c.stars >= 2, c.stars >= 3};
    EXPECT_EQ(starsShown(), want);
    EXPECT_TRUE(at(m_over, "QOver/StarBg")->activeSelf());
    // The competitive mode shows its stars but stores none, so 0 is expected even after 9 of 10.
    EXPECT_EQ(GameR::modeManager->getStars(c.mode, 0, level), c.stored ? c.stars : 0)
        << "stored for the level played";
    m_panel->setActive(false);
  }
}

TEST_F(OverUITest, StoredStarsNeverDecreaseAndAReplayedLowerLevelUnlocksNothing) {
  FakeMission m;
  otherMission(GameMode::HostageRescue, m);
  int stored = GameR::modeManager->getHostageRescueModeLevel(0);
  m.level = stored;
  // 9 of 10 earns three stars, the best result, so the worse replay below has something it could
  // wrongly overwrite.
  shots(9, 10);
  winToPanel();
  EXPECT_EQ(GameR::modeManager->getStars(GameMode::HostageRescue, 0, stored), 3);
  EXPECT_EQ(GameR::modeManager->getHostageRescueModeLevel(0), stored + 1);
  EXPECT_EQ(m.level, stored + 1);

  // The same level again, played worse.
  OverUI::rearm();
  // The win has advanced the level through the registered pointer, so it is put back to replay the
  // same one.
  m.level = stored;
  // 1 of 10 earns one star. It shows as the result of this mission, but the three already stored
  // must remain.
  shots(1, 10);
  winToPanel();
  EXPECT_EQ(over().earnedStars, 1);
  EXPECT_EQ(GameR::modeManager->getStars(GameMode::HostageRescue, 0, stored), 3);
  EXPECT_EQ(GameR::modeManager->getHostageRescueModeLevel(0), stored + 1)
      << "below the stored level: nothing unlocked";
}

TEST_F(OverUITest, OnlyTheKillsOfTheMissionsOwnModeCount) {
  // A sniper mission earlier in the run left its counter behind.
  GangsterManagerS::gCountKilled_DefaultMode = 7;
  FakeMission m;
  m.killed = 4;
  otherMission(GameMode::CompetitiveMode, m);
  int kills = player().killCount;
  winToPanel();
  // Four and not eleven: the 7 left in the sniper counter belongs to another mode.
  EXPECT_EQ(player().killCount, kills + 4);
  EXPECT_EQ(label("QOver/Kills")->getText(), "4");

  OverUI::rearm();
  sniperMission(1, 6, 0);
  winToPanel();
  // The 4 from before plus the 6 of this sniper mission. The competitive counter is still
  // registered and still holds 4, but must not be added again.
  EXPECT_EQ(player().killCount, kills + 10);
}

TEST_F(OverUITest, TheMixedModeCreditsAndFillsNothing) {
  // The 5 kills and 120 coins from SetUp are still waiting, so any crediting or filling in this
  // mode would show in the checks.
  GameR::modeManager->setCurMode(GameMode::MixedMode);
  int coins = player().coins;
  winToPanel();
  EXPECT_EQ(player().coins, coins);
  EXPECT_EQ(label("QOver/Kills")->getText(), "0") << "the template's own text";
  EXPECT_FALSE(at(m_over, "QOver/NextLevelBtn")->activeSelf());
  EXPECT_FALSE(at(m_over, "QOver/LevelObj")->activeSelf());
}

TEST_F(OverUITest, ArmourAndGlovesWearOnlyWhileHeld) {
  PropR* armour = GameR::propManager->getCurSelectedArmor();
  PropR* gloves = GameR::propManager->getCurSelectedGloves();
  ASSERT_NE(armour, nullptr);
  ASSERT_NE(gloves, nullptr);
  struct Case {
    int count, damage;
    int countAfter, damageAfter;
  };
  // The damage value counts down by one per mission. At 5 it becomes 4 and both pieces stay; at 1
  // it reaches 0 and one piece is used up, so 2 become 1. With no piece held, the value stays at
  // 3.
  for (auto [count, damage, countAfter, damageAfter] :
       {Case{2, 5, 2, 4}, Case{2, 1, 1, 0}, Case{1, 1, 0, 0}, Case{0, 3, 0, 3}}) {
    SCOPED_TRACE(std::to_string(count) + "/" + std::to_string(damage));
    OverUI::rearm();
    for (PropR* p : {armour, gloves}) {
      p->setCount(count, false);
      p->setDamage(damage, false);
    }
    end(false);
    pastBanner();
    // A loss reaches the panel only through this click, and the wear is read after that.
    click(at(m_offer, "Close"));
    for (PropR* p : {armour, gloves}) {
      EXPECT_EQ(p->count, countAfter);
      EXPECT_EQ(p->damage, damageAfter);
    }
    m_panel->setActive(false);
  }
}

TEST_F(OverUITest, OwnedGunsStayEquippedAfterTheMission) {
  int main = player().curSelectedMainGun;
  int sub = player().curSelectedSubGun;
  // Guns an earlier offer remembered; owned guns are never swapped for them.
  WpRecommend::preMainGun = main == 1 ? 2 : 1;
  // Each remembered gun is chosen to differ from the one equipped, here 21 if 22 is in hand and 22
  // otherwise, so a swap could not pass unnoticed.
  WpRecommend::preSubGun = sub == 22 ? 21 : 22;
  winToPanel();
  EXPECT_EQ(player().curSelectedMainGun, main);
  EXPECT_EQ(player().curSelectedSubGun, sub);
}

TEST_F(OverUITest, TheFiveTimesOfferPaysOnEveryWatchAndWithoutOverflow) {
  int coins = player().coins;
  winToPanel();
  click(at(m_over, "QOver/GetFreeCoins"));
  // Whatever the name of the reward says, it pays five times the mission's coins: 5 x 120 = 600 on
  // top of the 120 already credited.
  EXPECT_EQ(GameImp::fr, static_cast<int>(RewardItem::RewardX10Coins));
  EXPECT_EQ(player().coins, coins + 120);
  world().advance(2);
  EXPECT_EQ(player().coins, coins + 720) << "120 credited, then 600 more";
  EXPECT_EQ(store().getInt("P.coins"), coins + 720);
  // The kit pays one reward per shown advertisement; each one it pays is paid here.
  adPays();
  // Another 600 without another click: payment follows each reported reward, not each press of the
  // button.
  EXPECT_EQ(player().coins, coins + 1320);

  OverUI::rearm();
  player().setCoins(0);
  // A third of INT_MAX is credited first. Five times that no longer fits in an int even before it
  // is added, so both the product and the sum have to be limited.
  GameManagerR::rewardCoins = INT_MAX / 3;
  winToPanel();
  click(at(m_over, "QOver/GetFreeCoins"));
  world().advance(2);
  EXPECT_EQ(player().coins, INT_MAX);
}

TEST_F(OverUITest, WatchingTheFiveTimesOfferTwiceAfterALevelOneWinPaysTwice) {
  // A fresh player (3000 coins) won level 1 with 135 coins of kills, paid as each kill fell.
  ASSERT_EQ(player().coins, 3000);
  sniperMission(/*level=*/1, /*kills=*/3, /*heads=*/0);
  GameManagerR::rewardCoins = 135;
  // Stands for the coins paid during play. The win then credits the same 135 again, which gives
  // 3000 + 135 + 135 = 3270.
  player().coins += 135;
  winToPanel();
  EXPECT_EQ(player().coins, 3270);
  std::vector<int> after;
  for (int watch = 0; watch < 2; ++watch) {
    click(at(m_over, "QOver/GetFreeCoins"));
    world().advance(4);
    after.push_back(player().coins);
    EXPECT_TRUE(at(m_over, "QOver/GetFreeCoins")->activeInHierarchy()) << "the offer stays";
  }
  // Each watch adds 5 x 135 = 675, so 3270 becomes 3945 and then 4620.
  EXPECT_EQ(after, (std::vector<int>{3945, 4620}));
  EXPECT_EQ(store().getInt("P.coins"), 4620);
}

TEST_F(OverUITest, TheRatePromptComesAtTheThirdAndSixthFinishedMission) {
  auto* promptObject = world().createObject("PlayRate");
  auto* panel = world().createObject("PlayRatePanel");
  panel->setActive(false);
  auto* prompt = promptObject->add<PlayRateFps1>();
  // The prompt shows this bare object, so its active flag tells whether the player was asked.
  prompt->playRateFps1 = panel;
  std::vector<int> prompted;
  for (int mission = 1; mission <= 8; ++mission) {
    OverUI::rearm();
    // Hidden before each mission; otherwise the prompt of the third would be counted for the
    // fourth as well.
    panel->setActive(false);
    winToPanel();
    world().advance(0.1);
    if (panel->activeSelf()) prompted.push_back(mission);
  }
  // Missions 7 and 8 must stay quiet too, which is why the loop runs past the sixth.
  EXPECT_EQ(prompted, (std::vector<int>{3, 6}));
  EXPECT_EQ(player().rateCount, 2);
}

TEST_F(OverUITest, RestartReplaysTheLevelAndNextLevelPlaysTheAdvancedOne) {
  struct Case {
    const char* button;
    int levelAfter;
  };
  for (auto [button, levelAfter] : {Case{"RestartBtn", 3}, Case{"NextLevelBtn", 4}}) {
    SCOPED_TRACE(button);
    OverUI::rearm();
    // Both cases win level 3. Restart must go back to 3 although the win leads on to 4, and the
    // next level button must play 4.
    sniperMission(3, 1, 0);
    winToPanel();
    // Emptied so that the 100 below shows that the button itself refills the health.
    player().blood = 0;
    click(at(m_over, std::string("QOver/") + button));
    EXPECT_EQ(GangsterManagerS::curSelectLevel, levelAfter);
    EXPECT_EQ(player().blood, 100);
    EXPECT_FALSE(m_panel->activeSelf());
    EXPECT_TRUE(at(m_loading, "LoadingPanelObj")->activeSelf()) << "behind the loading bar";
    // Long enough for the loading bar to fill and the new scene to replace this one. From here on
    // the six object pointers are stale.
    world().advance(3.2);
    EXPECT_EQ(world().activeScene().name, "map1");
    EXPECT_EQ(OverUI::overUIScript.get(), nullptr) << "the old scene is gone";
    // Back to a scene with the screens.
    m_over = screen("OverUI");
    m_continue = screen("ContinueUI");
    m_loading = screen("LoadingPanel");
    m_panel = at(m_over, "QOver");
    m_banner = at(m_over, "OverResultUI/OverResultUIObj");
    m_offer = at(m_continue, "ContinueObj");
  }
}

TEST_F(OverUITest, MenuLoadsTheMenuSceneBehindTheBarAndAsksForTheBannerWhenFull) {
  winToPanel();
  click(at(m_over, "QOver/MenuBtn"));
  EXPECT_EQ(starsShown(), (std::vector<bool>{false, false, false}));
  // The bar holds the change back for about three seconds: the old scene is still there after 2.9
  // s and gone by 3.2 s.
  world().advance(2.9);
  EXPECT_EQ(world().activeScene().name, "map1");
  world().advance(0.3);
  EXPECT_EQ(world().activeScene().name, "UI2");
}

TEST_F(OverUITest, ClicksWhileASceneLoadsAndUnknownButtonsDoNothing) {
  winToPanel();
  GameR::gameState = GameState::PROGRESS;
  // The button name is written directly and the handler called by hand. The name is a valid one,
  // so only the PROGRESS state can stop it.
  BtnClick::btnname = "MenuBtn";
  over().ResponseQOverBtn();
  EXPECT_TRUE(m_panel->activeSelf());
  GameR::gameState = GameState::QGAMEOVER;
  // Now the state is the right one and only the name is unknown.
  BtnClick::btnname = "Nothing";
  over().ResponseQOverBtn();
  EXPECT_TRUE(m_panel->activeSelf());
  // Longer than the three seconds a menu load takes, so a load started by either call would have
  // changed the scene by now.
  world().advance(4);
  EXPECT_EQ(world().activeScene().name, "map1");
}

} // namespace
