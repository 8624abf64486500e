/*
 * Plays the hostage mission on a small level: the numbers for each level, the placing of hostages,
 * the range at which a rescue starts, and the win, which needs every hostage freed and every
 * gangster killed, in either order. Tests set curSelectLevel first and then let the manager create
 * its roles. After that, free() and killAll() run the world until the rescue or the last kill has
 * happened, and the outcome is read from the manager's static counters and the game manager's
 * flags.
 */
#include "game/missions/hostage_rescue_mode_manager.h"

#include <gtest/gtest.h>

#include "game/missions/hostage.h"
#include "game/missions/numerical_hostage_rescue_mode_manager.h"
#include "game/missions/terrorist_for_resued_hostage.h"
#include "tests/game/missions/wave_fixture.h"
#include "ui/ingame/show_message.h"

namespace wave_testing {
namespace {

// Compared character by character with the toast, line break included, so it has to change
// together with the game's text.
constexpr const char* kToast = "Rescue Hostage Sccessfully\r\n,Please Rescue Next Hostage";

// The wave level with the hostage mission's manager, its real guard and hostage templates, hostage
// spots on a row at z = 0 (x = -12, -6, 0, 6, 12) and the scene's toast line.
class HostageRescueTest : public WaveTest {
public:
  void SetUp() override {
    WaveTest::SetUp();
    GameR::modeManager->curMode = GameMode::HostageRescue;
    engine::GameObject* map = world().findWithTag("GenerateGangstersPoints")->findChild("Map1");
    engine::GameObject* spots = point(map, "BombBreak", {-12, 0, 0});
    // "BombBreak" is itself the first spot and the parent of the other four: i = 1 gives x = -12 +
    // 6 = -6, and i = 4 gives 12.
    for (int i = 1; i < 5; ++i) point(spots, "Spot" + std::to_string(i), {-12.0f + 6 * i, 0, 0});
    h = world().createObject("Hostages")->add<HostageRescueModeManager>();
    auto* content = world().content();
    h->gangsterAK47 = {content->loadTemplate("Gangsters/TerroristForResuedHostageAK47")};
    h->gangsterM4 = {content->loadTemplate("Gangsters/TerroristForResuedHostageM4")};
    h->hostagePref = content->loadTemplate("Gangsters/Hostage");
    ASSERT_TRUE(h->hostagePref);
    toast = world().createObject("Toast")->add<ShowMessage>();
    world().stepFrames(1);
  }

  std::vector<Hostage*> hostages() const {
    std::vector<Hostage*> out;
    // Empty entries and objects without a Hostage are skipped, and the order of the list is kept,
    // so tests can address hostages by index.
    for (auto& o : h->hostagesList)
      if (o)
        if (auto* x = o->get<Hostage>()) out.push_back(x);
    return out;
  }

  // "Rescued", then frames until the stand-up has played.
  void free(Hostage* x) {
    world().send(*x->gameObject(), "Rescued");
    // The limit of 300 frames keeps a rescue that never finishes from hanging the test. The ASSERT
    // below leaves only this helper; the calling test goes on.
    for (int i = 0; i < 300 && !x->bRescued; ++i) world().stepFrames(1);
    ASSERT_TRUE(x->bRescued);
  }

  void killAll() {
    // Kills whoever stands, then waits 3.1 s for more gangsters to arrive, for at most 20 rounds.
    // It returns before the wait once the count is reached, so no time passes after the last kill
    // and callers can check that very moment.
    for (int i = 0; i < 20; ++i) {
      for (Terrorist* t : terrorists()) killT(t);
      if (HostageRescueModeManager::killedCount >= HostageRescueModeManager::gangstersCount) return;
      world().advance(3.1);
    }
  }

  HostageRescueModeManager* h = nullptr;
  ShowMessage* toast = nullptr;
};

TEST(HostageLevelsTest, CountsAndTimeFollowTheLevel) {
  struct Case {
    int level, gangsters, hostages, seconds;
  };
  // The hostage count does not simply grow with the level: 5 at level 6 but 4 at level 10. The
  // expected seconds fit 20 per gangster plus 30 per hostage, so level 10 has 200 + 120 = 320.
  for (Case c : {Case{2, 2, 2, 100}, Case{10, 10, 4, 320}, Case{6, 6, 5, 270}, Case{1, 1, 1, 50}}) {
    SCOPED_TRACE(c.level);
    EXPECT_EQ(NumericalHostageRescueModeManager::getGangstersCount(c.level), c.gangsters);
    EXPECT_EQ(NumericalHostageRescueModeManager::getNeedRescueHostageCount(c.level), c.hostages);
    EXPECT_EQ(NumericalHostageRescueModeManager::getTimeLimit(c.level), c.seconds);
  }
}

TEST_F(HostageRescueTest, TheMissionPlacesItsHostagesOnDistinctSpotsAndSendsOneGuard) {
  HostageRescueModeManager::curSelectLevel = 3;
  GameR::modeManager->CreateModeRoles();
  EXPECT_EQ(HostageRescueModeManager::gangstersCount, 3);
  EXPECT_FLOAT_EQ(HostageRescueModeManager::timeLimit, 150);
  ASSERT_EQ(hostages().size(), 3u);
  for (Hostage* x : hostages()) {
    EXPECT_EQ(x->gameObject()->tag(), "Hostage");
    EXPECT_NEAR(x->transform().position().z, 0, 0.01f);
    EXPECT_EQ(x->roleState, HostageRoleState::Down);
  }
  int seekers = 0;
  for (Terrorist* t : terrorists()) {
    EXPECT_NE(dynamic_cast<TerroristForResuedHostage*>(t), nullptr);
    // The comparison adds 1 for a guard that seeks a hostage and 0 for the others.
    seekers += t->roleState == RoleState::SeekHostage;
  }
  EXPECT_EQ(seekers, 1);
  EXPECT_EQ(h->gangstersList[0]->get<Terrorist>()->roleState, RoleState::SeekHostage);
}

TEST_F(HostageRescueTest, MoreHostagesThanSpotsPlacesOnlyTheSpots) {
  HostageRescueModeManager::curSelectLevel = 6; // five hostages
  for (int i = 0; i < 2; ++i)
    world().destroy(world()
                        .findWithTag("GenerateGangstersPoints")
                        ->findChild("Map1/BombBreak/Spot" + std::to_string(i + 1)));
  // A frame passes so that the two spots are gone before the hostages are placed: five hostages
  // then meet three spots.
  world().stepFrames(1);
  h->CreateQGangsters();
  EXPECT_EQ(hostages().size(), 3u);
}

TEST_F(HostageRescueTest, TheRescueStartsWithinTwoAndAHalfMetresAtAnyHeight) {
  HostageRescueModeManager::curSelectLevel = 1;
  h->CreateQGangsters();
  ASSERT_EQ(hostages().size(), 1u);
  glm::vec3 at = hostages()[0]->transform().position();
  struct Case {
    float distance, height;
    bool starts;
  };
  // Only the horizontal distance counts: at 2.4 m sideways and 12 m up the player is over 12 m
  // away, yet the rescue starts. The last case follows two that start, so it also shows the flag
  // falling back when the player moves out of range.
  for (Case c :
       {Case{2.6f, 0, false}, Case{2.4f, 0, true}, Case{2.4f, 12, true}, Case{2.6f, -3, false}}) {
    SCOPED_TRACE(c.distance);
    player->transform().setPosition(at + glm::vec3(c.distance, c.height, 0));
    world().advance(1.05);
    EXPECT_EQ(HostageRescueModeManager::rescueingHostag, c.starts);
  }
}

TEST_F(HostageRescueTest, TheManagerLearnsOfARescueWhenTheStandUpHasPlayed) {
  HostageRescueModeManager::curSelectLevel = 3;
  h->CreateQGangsters();
  Hostage* first = hostages()[0];
  world().send(*first->gameObject(), "Rescued");
  world().stepFrames(2);
  EXPECT_EQ(first->roleState, HostageRoleState::Up);
  EXPECT_EQ(HostageRescueModeManager::hasRescueHostageCount, 0) << "told before the stand-up";
  free(first);
  EXPECT_EQ(HostageRescueModeManager::hasRescueHostageCount, 1);
  EXPECT_EQ(toast->text, kToast);
  // Cleared so that the next check sees a newly written toast and not the one left from the
  // previous rescue.
  toast->text.clear();
  free(hostages()[1]);
  EXPECT_EQ(HostageRescueModeManager::hasRescueHostageCount, 2);
  EXPECT_EQ(toast->text, kToast);
  toast->text.clear();
  // A freed hostage keeps its place in the list, which is why the indices run on 0, 1, 2.
  free(hostages()[2]);
  EXPECT_EQ(toast->text, "") << "the toast after the last hostage";
  EXPECT_FALSE(GameR::gameManager->bGameOver) << "a win with gangsters left";
  killAll();
  EXPECT_TRUE(GameR::gameManager->bWin) << "the last kill does not win";
}

TEST_F(HostageRescueTest, WithTheGangstersDeadTheLastRescueWins) {
  HostageRescueModeManager::curSelectLevel = 2;
  h->CreateQGangsters();
  killAll();
  EXPECT_FALSE(GameR::gameManager->bGameOver) << "a win with a hostage waiting";
  int wave = HostageRescueModeManager::curWave;
  // Longer than the 3.1 s killAll() waits between rounds, so a further wave would have had time to
  // come.
  world().advance(4);
  EXPECT_EQ(HostageRescueModeManager::curWave, wave) << "a wave after the last kill";
  free(hostages()[0]);
  EXPECT_FALSE(GameR::gameManager->bGameOver);
  free(hostages()[1]);
  EXPECT_TRUE(GameR::gameManager->bGameOver);
  EXPECT_TRUE(GameR::gameManager->bWin);
}

} // namespace
} // namespace wave_testing
