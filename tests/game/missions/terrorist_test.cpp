/*
 * Drives one real terrorist through shooting, reloading, being hit, dying, seeing and choosing
 * where to walk. The fixture spawns a competitive wave and then leaves play, so state changes come
 * from direct calls and from damage messages sent by hitT(). What the terrorist does to the player
 * is read from the recording damage component, and what its death does is read from the static
 * counters and the player's coins. The last test returns to play and lets the AI run by itself.
 */
#include "game/missions/terrorist.h"

#include <gtest/gtest.h>

#include "engine/core/mathf.h"
#include "engine/navigation/nav_mesh_agent.h"
#include "game/player/player_r_manager.h"
#include "game/state/player_r.h"
#include "tests/game/missions/wave_fixture.h"

namespace wave_testing {
namespace {

// One terrorist of the first competitive wave, held still outside play so that only the
// test drives it.
class TerroristTest : public WaveTest {
public:
  // The order matters: the base level must exist before the wave is created, and the wave before
  // its first member is picked. CreateQGangsters() places the wave at once, so no time has to pass
  // in between.
  void SetUp() override {
    WaveTest::SetUp();
    q->CreateQGangsters();
    ASSERT_FALSE(terrorists().empty());
    t = terrorists()[0];
    // Outside play the AI step, which finds the player links, does not run.
    GameR::gameState = GameState::SETTING;
    // These links are static and shared by all roles, so setting them once here serves each
    // terrorist of the wave.
    RoleI::SetPlayerObj(player);
    RoleI::SetTowardPlayer(world().findWithTag("TowardTo"));
    // The eye line is cast against the world's layer only, as the templates author it.
    player->setLayer(world().layerIndex("Player"));
    world().stepFrames(1);
  }
  Terrorist* t = nullptr;
};

TEST_F(TerroristTest, ItReloadsAfterThirtyShotsAndHitsByItsChance) {
  struct Case {
    float hitPlayRandom;
    size_t hits;
  };
  // The two ends of the hit chance make the result certain: at 1 all 30 shots reach the player, at
  // 0 none do.
  for (Case c : {Case{1.0f, 30}, Case{0.0f, 0}}) {
    SCOPED_TRACE(c.hitPlayRandom);
    // Both cases use the same terrorist and the same recorder, so hits from the first would
    // otherwise be counted in the second.
    damage->taken.clear();
    t->SetRoleState(RoleState::Fighting);
    t->bulletsPerClip = 30;
    t->beginAttackTime = 0;
    t->hitPlayRandom = c.hitPlayRandom;
    t->attackTimeInterval = 0.1f;
    t->attackforce = 3;
    int shots = 0;
    // ShootGun() returns false while the attack interval has not passed, so only true counts as a
    // shot. Thirty shots 0.1 s apart need about 3 s, and 400 steps of 0.02 s allow 8 s before the
    // loop gives up.
    for (int i = 0; i < 400 && t->roleState != RoleState::Reload; ++i) {
      if (t->ShootGun()) ++shots;
      world().advance(0.02);
    }
    EXPECT_EQ(shots, 30);
    EXPECT_EQ(t->roleState, RoleState::Reload);
    EXPECT_EQ(t->beginAttackTime, 0);
    EXPECT_EQ(damage->taken.size(), c.hits);
    for (float d : damage->taken) EXPECT_EQ(d, 3);
    // Called by hand to end the reload; it must both refill the magazine and return to fighting.
    t->ReloadComplete();
    EXPECT_EQ(t->bulletsPerClip, 30);
    EXPECT_EQ(t->roleState, RoleState::Fighting);
  }
}

TEST_F(TerroristTest, ADeathCountsInItsOwnManagerAndPaysCoinsAtOnce) {
  int coins = PlayerRManager::player->coins;
  // The body hit leaves 50 blood and starts a fight; the head shot then kills. Both count as hits
  // for the player, hence 2 below.
  hitT(t, false);
  EXPECT_EQ(t->blood, 50);
  EXPECT_EQ(t->roleState, RoleState::Fighting);
  hitT(t, true);
  EXPECT_EQ(t->roleState, RoleState::Die);
  EXPECT_EQ(t->gameObject()->tag(), "GangstersDeath");
  EXPECT_FALSE(t->man);
  EXPECT_EQ(GangsterQModeManager::killedCount, 1);
  EXPECT_EQ(GangsterQModeManager::headshots, 1);
  // The sniper missions keep kill counters of their own, which a terrorist's death must leave
  // alone.
  EXPECT_EQ(GangsterManagerS::gCountKilled_DefaultMode, 0);
  EXPECT_EQ(GangsterManagerS::headshots, 0);
  EXPECT_GT(GameManagerR::rewardCoins, 0);
  EXPECT_EQ(PlayerRManager::player->coins, coins + GameManagerR::rewardCoins);
  EXPECT_EQ(PlayerRManager::player->shoothited, 2);

  // A hit on the dead body changes nothing and is not counted for the player's accuracy.
  hitT(t, true);
  EXPECT_EQ(PlayerRManager::player->shoothited, 2);
  EXPECT_EQ(GangsterQModeManager::killedCount, 1);
}

TEST_F(TerroristTest, AHitFromBehindTurnsItToThePlayerAtOnce) {
  // Face away from the player (who stands at -z).
  t->transform().setRotation(glm::quat(1, 0, 0, 0));
  t->SetRoleState(RoleState::Hide);
  hitT(t, false);
  EXPECT_EQ(t->roleState, RoleState::Fighting);
  EXPECT_EQ(t->preRoleState, RoleState::Hide);
  // No frame runs between the hit and this check, so the turn must happen while the damage is
  // handled. A dot product above 0.999 allows an error of less than 3 degrees.
  glm::vec3 f = t->transform().forward();
  glm::vec3 to = RoleI::towardPlayer->transform().position() - t->transform().position();
  EXPECT_GT(glm::dot(glm::normalize(f), glm::normalize(to)), 0.999f);
}

TEST_F(TerroristTest, DistancesIgnoreHeightAndBlockedSightNeverSees) {
  EXPECT_EQ(RoleI::Distance2Pos({1, 0, 2}, {1, 30, 2}), 0);
  // The offsets 3 and 4 on the ground give 5; the height difference of 7 is left out.
  EXPECT_FLOAT_EQ(RoleI::Distance2Pos({0, 5, 0}, {3, -2, 4}), 5);
  // Facing the target and seeing it first makes the wall the only thing that can turn the later
  // answer to false.
  t->TowardTargetJustNow(RoleI::towardPlayer.get());
  EXPECT_TRUE(t->CanSeeTarget(RoleI::towardPlayer.get()));
  staticBox("Wall",
            (t->transform().position() + RoleI::towardPlayer->transform().position()) * 0.5f,
            {10, 10, 0.5f});
  world().stepFrames(1);
  EXPECT_FALSE(t->NoObstacle());
  EXPECT_FALSE(t->CanSeeTarget(RoleI::towardPlayer.get()));
}

TEST_F(TerroristTest, AHidingDestinationAlwaysComesFromTheHidingPoints) {
  t->SetRoleState(RoleState::Hide);
  int fromHide = 0;
  // Hiding points lie at z = 10 and free points at z = 5, so the destination's z tells which group
  // it came from. Odd rounds ask for Hide and must always get a hiding point; the 100 even rounds
  // ask for RandomWalk, which may use either group, so only a wide band is checked.
  for (int i = 0; i < 200; ++i) {
    t->ChangeRoleState(i % 2 ? RoleState::Hide : RoleState::RandomWalk);
    bool hide = std::abs(t->destination.z - 10) < 0.01f;
    if (i % 2)
      EXPECT_TRUE(hide);
    else if (hide)
      ++fromHide;
  }
  EXPECT_GT(fromHide, 20);
  EXPECT_LT(fromHide, 80);
}

TEST_F(TerroristTest, AfterTheMissionEndsItWalksToALastDestination) {
  t->SetRoleState(RoleState::Fighting);
  // The game state is still outside play here, so the reaction to the end of a mission must not
  // depend on play running.
  GameR::gameManager->bGameOver = true;
  world().stepFrames(2);
  EXPECT_EQ(t->roleState, RoleState::RandomWalk);
  ASSERT_TRUE(t->man);
  EXPECT_FALSE(t->man->isStopped());
}

TEST_F(TerroristTest, InPlayItFightsAndShootsThePlayer) {
  GameR::gameState = GameState::GAMEPLAY;
  // The whole wave is set to fight with a certain hit, so the result does not hang on one
  // terrorist's position or luck.
  for (Terrorist* o : terrorists()) {
    o->hitPlayRandom = 1;
    o->SetRoleState(RoleState::Fighting);
    o->tAnimIndex.fStandRunWalkOrCrouchShoot = 0;
  }
  world().advance(6);
  EXPECT_FALSE(damage->taken.empty()) << "no shot reached the player";
}

} // namespace
} // namespace wave_testing
