/*
 * Checks how zombies and gangsters take hits, die, attack and change state. Most tests place one
 * opponent, set its state by hand and then run a single AI step or a stretch of frames. Distances
 * are laid out from the x and z of the object tagged TowardTo, kept in aim. Gangsters are built on
 * a bare object beside a recorder, whose timed list of sounds stands for the shots and the reload.
 */
#include "game/missions/role_imp.h"

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/scene/time.h"
#include "game/missions/gangster_q.h"
#include "game/missions/zombie_q.h"
#include "tests/game/missions/horde_fixture.h"

namespace horde_testing {
namespace {

// Records the gun sounds a gangster asks for, with the time of each.
class SoundRecorder : public engine::Component {
public:
  std::vector<std::pair<std::string, float>> heard;
  void note(const char* what) { heard.emplace_back(what, engine::Time::time()); }
  void AK47ShootSound() { note("shoot"); }
  void AK47ClipSound() { note("clip"); }
  void KnifeShoot() { note("knife"); }
  // The handlers are registered under the names of the sounds; one left out here would be missing
  // from heard.
  static void describe(engine::ClassBuilder<SoundRecorder>& c) {
    c.method("AK47ShootSound", &SoundRecorder::AK47ShootSound)
        .method("AK47ClipSound", &SoundRecorder::AK47ClipSound)
        .method("KnifeShoot", &SoundRecorder::KnifeShoot);
  }
};

class ClipOpponentsTest : public HordeTest {
protected:
  void SetUp() override {
    HordeTest::SetUp();
    RoleImp::SetPlayerTag("Player");
    RoleImp::SetTowardTag("TowardTo");
    aim = world().findWithTag("TowardTo");
  }
  // A zombie of the template standing at `p`, its state set.
  ZombieQ* zombieAt(const char* tpl, glm::vec3 p, RoleState s) {
    // The state is set before the frame runs, so whatever happens on entering it, such as a first
    // blow, may already have happened when this returns.
    engine::GameObject* o =
        world().instantiate(world().content()->loadTemplate(tpl), p, glm::quat(1, 0, 0, 0));
    auto* z = o->get<ZombieQ>();
    z->ChangeRoleState(s);
    world().stepFrames(1);
    return z;
  }
  template <class G> G* gangsterAt(glm::vec3 p) {
    engine::GameObject* o = world().createObject("Gangster");
    o->transform().setPosition(p);
    // Each call points recorder at the newest gangster's recorder, so an earlier one can no longer
    // be read through it.
    recorder = o->add<SoundRecorder>();
    G* g = o->add<G>();
    world().stepFrames(1);
    return g;
  }
  engine::GameObject* aim = nullptr;
  SoundRecorder* recorder = nullptr;
};

TEST_F(ClipOpponentsTest, HitsTakeTheDefenceOfTheGunsPowerAndDistancesIgnoreHeight) {
  ZombieQ* z = zombieAt("Zombies/Zombie1", {0, 0, 0}, RoleState::RandomWalk);
  // With a defense of 0.1 the plain hit takes 5 (100 to 95) and the hit passed as true takes 10
  // (95 to 85), twice as much.
  z->defense = 0.1f;
  z->blood = 100;
  hitZ(z, false);
  EXPECT_FLOAT_EQ(z->blood, 95);
  hitZ(z, true);
  EXPECT_FLOAT_EQ(z->blood, 85);
  EXPECT_EQ(z->hitedCount, 2);

  engine::GameObject* target = world().createObject("Target");
  struct Case {
    float dx;
    bool near;
  };
  for (auto [dx, near] : {Case{1.49f, true}, Case{1.5f, false}}) {
    // The target stands 10 higher, so a distance that counted height would be over 10 in both
    // cases and fail the first. The limit itself is out of reach: 1.49 is near, 1.5 is not.
    target->transform().setPosition(z->transform().position() + glm::vec3(dx, 10, 0));
    EXPECT_EQ(z->NearTarget(target), near) << dx;
  }
}

TEST_F(ClipOpponentsTest, ADeathPaysTheMissionsCoinsOnlyAndLaterHitsChangeNothing) {
  ZombieQ* z = zombieAt("Zombies/Zombie1", {0, 0, 0}, RoleState::RandomWalk);
  int coins = PlayerRManager::player->coins;
  killZ(z);
  EXPECT_GT(GameManagerR::rewardCoins, 0);
  EXPECT_EQ(PlayerRManager::player->coins, coins) << "the result screen credits the player";
  int paid = GameManagerR::rewardCoins;
  int hits = z->hitedCount;
  // A hit on a dead zombie must neither count nor pay, or shots landing after the death would
  // raise the reward again.
  hitZ(z, true);
  EXPECT_EQ(z->hitedCount, hits);
  EXPECT_EQ(GameManagerR::rewardCoins, paid);
}

TEST_F(ClipOpponentsTest, AGunmanFiresAfterOneIntervalAndReloadsOnTheThirtieth) {
  auto* g = gangsterAt<GangsterQ>({0, 0, 0});
  g->attackTimeInterval = 0.1f;
  g->ChangeRoleState(RoleState::Fighting);
  float start = engine::Time::time();
  // ShootGun is called on each frame and keeps to the interval itself: at 0.1 s the first shot
  // falls about 0.1 s after the start and the thirtieth at about 3 s. The cap of 400 frames, over
  // 6 s at 60 frames a second, ends the loop if no reload comes.
  for (int i = 0; i < 400 && g->roleState != RoleState::Reload; ++i) {
    g->ShootGun();
    world().stepFrames(1);
  }
  std::vector<float> shots;
  for (auto& [what, at] : recorder->heard)
    if (what == "shoot") shots.push_back(at - start);
  ASSERT_EQ(shots.size(), 30u);
  EXPECT_NEAR(shots.front(), 0.1f, 1.0f / 60 + 1e-4f) << "one interval after it first faces";
  EXPECT_GE(shots.back(), 3.0f - 1e-4f);
  EXPECT_EQ(recorder->heard.back().first, "clip") << "the 30th shot starts the reload";
  // Equal times mean the reload begins in the same frame as the last shot, not one interval later.
  EXPECT_FLOAT_EQ(recorder->heard.back().second - start, shots.back());
  EXPECT_EQ(g->beginAttackTime, 0);
  // The reload is ended by this message, sent by hand here; it returns the gangster to the fight
  // with a full clip of 30.
  world().send(*g->gameObject(), "ReloadComplete");
  EXPECT_EQ(g->roleState, RoleState::Fighting);
  EXPECT_EQ(g->bulletsPerClip, 30);
}

TEST_F(ClipOpponentsTest, AKnifeFighterOutOfReachSearchesAgain) {
  glm::vec3 a = aim->transform().position();
  struct Case {
    float away;
    RoleState after;
  };
  for (auto [away, after] :
       {Case{1.6f, RoleState::FindingPlayer}, Case{1.2f, RoleState::Fighting}}) {
    auto* g = gangsterAt<GangsterKnifeQ>({a.x + away, 0, a.z});
    g->REACHTARGETDISTANCE = 1.5f;
    g->ChangeRoleState(RoleState::Fighting);
    // With starTime at the present and TIMELONG at 10, the clip has only just begun when the AI
    // step runs. At 1.6 m, beyond the reach of 1.5, the fighter must still go back to searching at
    // once; at 1.2 m it fights on.
    g->curAnim = "shoot";
    g->starTime = engine::Time::time();
    g->TIMELONG = 10;
    g->PlayFightingAi();
    EXPECT_EQ(g->roleState, after) << away;
  }
}

TEST_F(ClipOpponentsTest, AZombieOnItsWayToTheCrystalTurnsOnAPlayerCloserThanFourMetres) {
  glm::vec3 a = aim->transform().position();
  ZombieQModeManager::destroyObjPos = crystalSpot;
  struct Case {
    float away;
    RoleState after;
  };
  for (auto [away, after] :
       {Case{3.9f, RoleState::FindingPlayer}, Case{4.0f, RoleState::FindingDestroyObj}}) {
    ZombieQ* z = zombieAt("Zombies/Zombie1", {a.x + away, 0, a.z}, RoleState::FindingDestroyObj);
    // zombieAt has run a frame in which the zombie may have moved, so it is put back to make the
    // distance exact. The limit is strict: 3.9 turns it on the player, 4.0 does not.
    z->transform().setPosition({a.x + away, 0, a.z});
    z->PlayFindingDestroyAi();
    EXPECT_EQ(z->roleState, after) << away;
  }
}

TEST_F(ClipOpponentsTest, AFightingZombieStrikesOncePerAttackClip) {
  glm::vec3 a = aim->transform().position();
  damage->taken.clear();
  ZombieQ* z = zombieAt("Zombies/Zombie1", {a.x + 1.0f, 0, a.z}, RoleState::Fighting);
  EXPECT_EQ(damage->taken, (std::vector<float>{4})) << "a blow on entering the fight";
  // Changed after the entry blow of 4, so that the later blows can be told from it. The 4.2 s end
  // before a third clip would be over at 4.5 s, which leaves two blows of 7.
  z->attackforce = 7;
  world().advance(4.2);
  // The attack clip runs 1.5 s: the next blows at 1.5 and 3 s.
  EXPECT_EQ(damage->taken, (std::vector<float>{4, 7, 7}));
  // Out of reach the blows stop.
  z->transform().setPosition({a.x + 6.0f, 0, a.z});
  if (z->man) z->man->warp({a.x + 6.0f, 0, a.z});
  damage->taken.clear();
  GameR::gameState = GameState::PAUSE;
  world().advance(3);
  EXPECT_TRUE(damage->taken.empty());
}

TEST_F(ClipOpponentsTest, ABossKeepsItsBodyAndAZombieIsRemoved) {
  ZombieQ* boss = zombieAt("Zombies/Boss", {-4, 0, 0}, RoleState::RandomWalk);
  boss->zmb = ZMB::Boss;
  ZombieQ* zombie = zombieAt("Zombies/Zombie1", {4, 0, 0}, RoleState::RandomWalk);
  // These references read as empty once their object is destroyed, so the bodies can be checked
  // after the deaths, where a plain pointer would dangle.
  engine::Ref<engine::GameObject> bossBody(boss->gameObject());
  engine::Ref<engine::GameObject> zombieBody(zombie->gameObject());
  killZ(boss);
  killZ(zombie);
  world().stepFrames(3);
  ASSERT_TRUE(bossBody);
  EXPECT_EQ(bossBody->tag(), "GangstersDeath");
  EXPECT_FALSE(zombieBody) << "an ordinary zombie's body goes at its death";
}

} // namespace
} // namespace horde_testing
