/*
 * Checks a single gangster from spawn to death, and how several of them share an alert. A spawned
 * gangster draws its gun and its level stats, strolls while idle, and after the first hit either
 * fights or hides. A fight leads to shooting, to reloading when the clip is empty, or to a search
 * when something blocks the line to the player. The alert, the fighting quota and the chance to
 * move are static and shared by all gangsters, so tests set them after spawning. Behaviour that is
 * drawn at random is checked by limits or over many gangsters.
 */
#include "game/missions/gangster_s.h"

#include <algorithm>
#include <set>
#include <string>

#include <gtest/gtest.h>

#include "engine/animation/animation.h"
#include "engine/navigation/nav_mesh_agent.h"
#include "engine/physics/physics.h"
#include "engine/scene/time.h"
#include "game/missions/gangster_manager_s.h"
#include "game/missions/gangster_state_s.h"
#include "tests/game/missions/sniper_fixture.h"

namespace sniper_testing {
namespace {

// Adds ways to place a gangster in a known situation and to ask which clip it shows. The helpers
// write the state fields directly instead of waiting for the state machine to get there.
class GangsterSTest : public SniperTest {
public:
  // One gangster of the level at `p`, after its first update.
  GangsterS* spawn(glm::vec3 p, int level = 1) {
    // The level must be set before the gangster is created, because its health and other stats are
    // derived from it.
    GangsterManagerS::curSelectLevel = level;
    engine::GameObject* o = world().instantiate(manager->gangster, p, glm::quat(1, 0, 0, 0));
    world().stepFrames(1);
    return o ? o->get<GangsterS>() : nullptr;
  }

  // A gangster 20 m in front of the player, fighting from a standing pose that only ends after
  // 5.5 s, and never switching to a moving one.
  GangsterS* standingShooter() {
    GangsterS* g = spawn({0, 0, 5});
    g->gState = GangsterStateS::Fighting;
    // The gun is drawn at spawn, so the pose has to be chosen to match it.
    g->gFighting = g->gunType == GunType::AK47 ? FIGHTING::Stand_ShootFront_AK47
                                               : FIGHTING::Stand_ShootFront_ShotGun;
    // This comes after the spawn, since spawning draws moveFight anew with at least 0.1.
    GangsterS::moveFight = 0;
    return g;
  }

  static bool isPlaying(GangsterS* g, const std::string& clip) {
    return g->gameObject()->get<engine::Animation>()->isPlaying(clip);
  }

  // The clip that has faded in.
  static std::string playingClip(GangsterS* g) {
    auto* a = g->gameObject()->get<engine::Animation>();
    // During a fade two clips can be enabled at once; a weight above one half picks the one that
    // dominates.
    for (auto* s : a->states())
      if (s->enabled() && s->weight() > 0.5f) return s->name();
    return "";
  }
};

TEST_F(GangsterSTest, LevelStatsFollowTheLevelUpToTheirCaps) {
  struct Case {
    int level;
    float health, attackMax, hitMax, moveMax;
  };
  // The limits are linear in the level and then capped. Health is 80 + 20 * level up to 4000,
  // reached at level 196. Attack tops out at 2.5 + 0.2 * level up to 10, hit chance at 0.45 +
  // 0.015 * level up to 0.8, and moveFight at 0.1 + 0.02 * level up to 0.5. Level 38 would give an
  // attack of 10.1, so it is the first case to meet that cap.
  for (auto c : {Case{1, 100, 2.7f, 0.465f, 0.12f}, Case{20, 480, 6.5f, 0.75f, 0.5f},
                 Case{38, 840, 10, 0.8f, 0.5f}, Case{196, 4000, 10, 0.8f, 0.5f},
                 Case{900, 4000, 10, 0.8f, 0.5f}}) {
    GangsterS* g = spawn({0, 0, 0}, c.level);
    ASSERT_NE(g, nullptr);
    EXPECT_EQ(g->gBlood, c.health) << "level " << c.level;
    // maxBlood holds the reciprocal of the starting health, 0.01 for 100, so health times maxBlood
    // gives the share that is left.
    EXPECT_FLOAT_EQ(g->maxBlood, 1.0f / c.health);
    // Attack, hit chance and moveFight are drawn from a range, so only their ends can be checked;
    // health is exact.
    EXPECT_GE(g->attackforce, 2.5f);
    EXPECT_LE(g->attackforce, c.attackMax + 1e-4f) << "level " << c.level;
    EXPECT_GE(g->hitPlayRandom, 0.45f);
    EXPECT_LE(g->hitPlayRandom, c.hitMax + 1e-4f) << "level " << c.level;
    EXPECT_GE(GangsterS::moveFight, 0.1f);
    EXPECT_LE(GangsterS::moveFight, c.moveMax + 1e-4f) << "level " << c.level;
    world().destroy(g->gameObject());
  }
}

TEST_F(GangsterSTest, TheGunDrawnDecidesModelMuzzleAndFirstClip) {
  std::set<GunType> seen;
  // One gangster shows one gun, so twelve are spawned, two metres apart, to see both kinds.
  for (int i = 0; i < 12; ++i) {
    GangsterS* g = spawn({-10.0f + 2 * i, 0, 0});
    seen.insert(g->gunType);
    bool ak = g->gunType == GunType::AK47;
    EXPECT_EQ(g->ak47Obj->activeSelf(), ak);
    EXPECT_EQ(g->shotGunObj->activeSelf(), !ak);
    EXPECT_EQ(g->bulletsPerClip, ak ? 20 : 12);
    // The muzzle must belong to the visible gun, or shots would start from the hidden model.
    EXPECT_EQ(g->shootPos.get(), ak ? g->ak47ShootPos.get() : g->shotGunShootPos.get());
    EXPECT_TRUE(g->man);
  }
  EXPECT_EQ(seen.size(), 2u);
}

TEST_F(GangsterSTest, EveryPoseClipIsOnTheTemplate) {
  GangsterS* g = spawn({0, 0, 0});
  auto* a = g->gameObject()->get<engine::Animation>();
  ASSERT_NE(a, nullptr);
  std::vector<std::string> names;
  // The loops walk the numeric values of the enums, so adding or renumbering a pose means changing
  // these bounds. FIGHTING starts at 3 here because some of its values have no clip.
  for (int v = 1; v <= 8; ++v) names.push_back(clipName(static_cast<IDLE>(v)));
  for (int v = 1; v <= 6; ++v) names.push_back(clipName(static_cast<READYFIGHT>(v)));
  for (int v = 1; v <= 4; ++v) names.push_back(clipName(static_cast<HIDE>(v)));
  for (int v = 3; v <= 22; ++v) names.push_back(clipName(static_cast<FIGHTING>(v)));
  for (int v = 1; v <= 6; ++v) names.push_back(clipName(static_cast<RELOAD>(v)));
  for (int v = 1; v <= 6; ++v) names.push_back(clipName(static_cast<DIE>(v)));
  for (auto& n : names) {
    ASSERT_FALSE(n.empty());
    // This stops the test at a missing clip, before its length is asked for.
    ASSERT_NE(a->state(n), nullptr) << n;
    EXPECT_GT(a->clipLength(n), 0.3f) << n;
  }
  // Poses without a clip give an empty string rather than null, which this comparison of
  // characters would tell apart.
  EXPECT_STREQ(clipName(FIGHTING::Hide_Stand_Walk_AK47), "");
  EXPECT_STREQ(clipName(FIGHTING::None), "");
}

// The weapon hits what its ray finds and sends the hit up the collider's parents.
TEST_F(GangsterSTest, APlayersRayFindsTheHeadAndTheBodyOfTheTemplate) {
  GangsterS* g = spawn({0, 0, 5}, 11);
  // The gangster is disabled so that it stays on the line of the ray; damage still reaches it
  // through messages.
  g->setEnabled(false);
  world().stepFrames(2);
  struct Case {
    float height;
    const char* tag;
    float healthLeft;
  };
  // The two cases build on each other. Level 11 starts with 300 health, the body hit takes 50 and
  // leaves 250, and the head hit takes 100 and leaves 150.
  for (auto [height, tag, healthLeft] :
       {Case{0.8f, "GangsterBody", 250}, Case{1.6f, "GangsterHead", 150}}) {
    // The ray starts 15 m in front of the gangster and is 30 m long. Its height is measured from
    // the gangster's own position, wherever the ground has put it.
    glm::vec3 from(0, g->transform().position().y + height, -10);
    auto hitInfo = engine::Physics::raycast(from, {0, 0, 1}, 30);
    ASSERT_TRUE(hitInfo) << tag;
    EXPECT_EQ(hitInfo->bodyTag, tag);
    world().sendUpwards(*hitInfo->gameObject, "ApplyDamage", std::string(tag) == "GangsterHead");
    EXPECT_EQ(g->gBlood, healthLeft) << tag;
  }
  // The colliders carry the head and body tags, while the root keeps the tag by which living
  // gangsters are found.
  EXPECT_EQ(g->gameObject()->tag(), "Gangsters");
}

TEST(GangsterStateSTest, ReloadPosesFollowTheFightingPose) {
  struct Case {
    FIGHTING pose;
    RELOAD reload;
  };
  // Walking and running poses share the run reload, whereas standing and crouching have their own.
  // Poses that do not shoot have no reload, so they map to None.
  for (auto [pose, reload] :
       {Case{FIGHTING::Walk_ShootFront_AK47, RELOAD::Run_Reload_AK47},
        Case{FIGHTING::Run_ShootUp_AK47, RELOAD::Run_Reload_AK47},
        Case{FIGHTING::Stand_ShootFront_ShotGun, RELOAD::Stand_Reload_ShotGun},
        Case{FIGHTING::Crouch_ShootUp_Ak47, RELOAD::Crouch_Reload_AK47},
        Case{FIGHTING::Walk_ShootUp_ShotGun, RELOAD::Run_Reload_ShotGun},
        Case{FIGHTING::Crouch_ShootUp_ShotGun, RELOAD::Crouch_Reload_ShotGun},
        Case{FIGHTING::RUN_AK472, RELOAD::None}, Case{FIGHTING::RUN_ShotGun, RELOAD::None},
        Case{FIGHTING::Hide_Stand_Walk_ShotGun, RELOAD::None}, Case{FIGHTING::None, RELOAD::None}})
    EXPECT_EQ(reloadPoseFor(pose), reload) << static_cast<int>(pose);
}

TEST_F(GangsterSTest, BeforeTheFirstHitEveryoneStrollsAndStands) {
  startLevel(11);
  auto wave = gangsters();
  ASSERT_GE(wave.size(), 4u);
  std::vector<glm::vec3> start;
  for (auto* g : wave) start.push_back(g->transform().position());
  world().advance(20);
  float moved = 0;
  for (size_t i = 0; i < wave.size(); ++i) {
    EXPECT_EQ(wave[i]->gState, GangsterStateS::Idle);
    // The largest distance is kept, because one walking gangster is enough and the others may
    // stand throughout.
    moved = std::max(moved, glm::length(wave[i]->transform().position() - start[i]));
    EXPECT_NE(playingClip(wave[i]), "");
  }
  EXPECT_GT(moved, 2.0f) << "nobody walked";
  EXPECT_TRUE(damage->taken.empty());
}

TEST_F(GangsterSTest, TheFirstHitRaisesTheAlertAndTheQuotaFightsWhileTheOthersHide) {
  startLevel(11);
  auto wave = gangsters();
  ASSERT_GE(wave.size(), 4u);
  // Set after the level has started, since making the wave draws a quota of its own.
  GangsterS::fightingGCount = 1;
  hit(wave[0], false);
  EXPECT_EQ(GangsterS::crossFireState, CrossFireState::CrossFire);
  EXPECT_EQ(wave[0]->hitedCount, 1);
  EXPECT_EQ(wave[0]->gBlood, 300 - 50);
  // The hit raises the alert at once, but the other gangsters need an update to react to it.
  world().stepFrames(1);
  int fighting = 0, hiding = 0;
  for (auto* g : wave) {
    EXPECT_NE(g->gState, GangsterStateS::Idle);
    // Each comparison adds 0 or 1, so the two sums count gangsters by state.
    fighting += g->gState == GangsterStateS::Fighting;
    hiding += g->gState == GangsterStateS::Hide;
  }
  EXPECT_EQ(GangsterS::hasFightingGCount, 1);
  // The hit one may have turned to fight on its own, outside the quota.
  EXPECT_GE(fighting, 1);
  EXPECT_LE(fighting, 2);
  // Nobody may be left in a third state one frame after the alert.
  EXPECT_EQ(fighting + hiding, static_cast<int>(wave.size()));

  // A new wave starts its quota again.
  GangsterS::ResetGangster();
  EXPECT_EQ(GangsterS::hasFightingGCount, 0);
}

TEST_F(GangsterSTest, AHitTurnsAGangsterToFightOnlyHalfOfTheTime) {
  std::vector<GangsterS*> all;
  for (int i = 0; i < 16; ++i) all.push_back(spawn({-15.0f + 2 * i, 0, 0}));
  // With no places in the quota, a gangster that fights must have been turned by its own hit.
  GangsterS::fightingGCount = 0;
  int turned = 0;
  for (auto* g : all) {
    hit(g, false);
    turned += g->gState == GangsterStateS::Fighting;
  }
  // With even odds, fewer than 3 or more than 13 of 16 come up in about 0.4 percent of runs, so
  // the limits are wide enough for a random draw.
  EXPECT_GT(turned, 2);
  EXPECT_LT(turned, 14);
}

TEST_F(GangsterSTest, AHidingGangsterWaitsAtItsPointFacingThePlayer) {
  GangsterS* g = spawn({0, 0, 5});
  g->gState = GangsterStateS::Hide;
  // The walk takes as long as the route needs, so the loop steps up to 1200 frames and stops at
  // the first change of state.
  for (int i = 0; i < 60 * 20 && g->gState == GangsterStateS::Hide; ++i) world().stepFrames(1);
  ASSERT_EQ(g->gState, GangsterStateS::ReadyFight);
  ASSERT_TRUE(g->hideTarget);
  EXPECT_LT(glm::length(g->transform().position() - g->hideTarget->transform().position()), 1.1f);
  glm::vec3 toPlayer = player->transform().position() - g->transform().position();
  // The height difference is removed before normalizing, because a gangster turns only in the
  // plane.
  toPlayer.y = 0;
  // A dot product of 0.99 allows about 8 degrees between the view direction and the player.
  EXPECT_GT(glm::dot(glm::normalize(toPlayer), g->transform().forward()), 0.99f);
}

TEST_F(GangsterSTest, AFightingGangsterShootsThePlayerItSees) {
  GangsterS* g = standingShooter();
  // A hit chance of 1 makes each shot land, so the damage entries can be matched with the bullets
  // used.
  g->hitPlayRandom = 1;
  float startBullets = g->bulletsPerClip;
  world().advance(3);
  ASSERT_FALSE(damage->taken.empty());
  for (float d : damage->taken) EXPECT_EQ(d, g->attackforce);
  // One bullet is spent for each entry in the damage list.
  EXPECT_EQ(g->bulletsPerClip, startBullets - damage->taken.size());
  EXPECT_EQ(g->gState, GangsterStateS::Fighting);
  // It turned to face the player.
  glm::vec3 toPlayer = player->transform().position() - g->transform().position();
  toPlayer.y = 0;
  EXPECT_GT(glm::dot(glm::normalize(toPlayer), g->transform().forward()), 0.99f);

  // Shots that miss still use bullets.
  g->hitPlayRandom = 0;
  size_t hits = damage->taken.size();
  float bullets = g->bulletsPerClip;
  world().advance(2);
  EXPECT_EQ(damage->taken.size(), hits);
  EXPECT_LT(g->bulletsPerClip, bullets);
}

TEST_F(GangsterSTest, CoverBetweenThemHidesThePlayerAndTheGangsterSearches) {
  GangsterS* g = standingShooter();
  g->hitPlayRandom = 1;
  // The box stands between the gangster at z = 5 and the player 20 m away at z = -15.
  staticBox("Cover", {0, 1.5f, -5}, {6, 3, 0.5f});
  float bullets = g->bulletsPerClip;
  engine::testing::LogCapture log;
  world().advance(2);
  EXPECT_TRUE(damage->taken.empty());
  EXPECT_EQ(g->bulletsPerClip, bullets) << "a shot fired at a hidden player";
  EXPECT_EQ(g->gState, GangsterStateS::FindingPlayer);
  // The logged line is the text noplayer followed by the tag of what blocks the view; the box has
  // the default tag.
  EXPECT_TRUE(log.contains(engine::log::Level::Info, "noplayerUntagged"));
}

TEST_F(GangsterSTest, EveryStateChangeLogsAndResetsWhatItShould) {
  using S = GangsterStateS;
  struct Case {
    S from, to;
    const char* logged; // the info line written, or null for none
    int quota;          // hasFightingGCount after the change, from 1
    bool shotTimerRestarts;
  };
  GangsterS* g = spawn({0, 0, 5});
  g->setEnabled(false);
  // A change to FindingPlayer logs only when it comes from another state. Death gives back a quota
  // place only from Fighting or Reload, and only entering Reload clears the shot timer.
  for (auto c :
       {Case{S::Fighting, S::FindingPlayer, "noplayerCover", 1, false},
        Case{S::Reload, S::FindingPlayer, "noplayerCover", 1, false},
        Case{S::FindingPlayer, S::FindingPlayer, nullptr, 1, false},
        Case{S::FindingPlayer, S::Fighting, nullptr, 1, false},
        Case{S::Fighting, S::Reload, nullptr, 1, true},
        Case{S::Reload, S::Fighting, nullptr, 1, false}, Case{S::Idle, S::Hide, nullptr, 1, false},
        Case{S::Hide, S::ReadyFight, nullptr, 1, false},
        Case{S::Fighting, S::Die, nullptr, 0, false}, Case{S::Reload, S::Die, nullptr, 0, false},
        Case{S::FindingPlayer, S::Die, nullptr, 1, false},
        Case{S::Idle, S::Die, nullptr, 1, false}}) {
    std::string label =
        std::to_string(static_cast<int>(c.from)) + " to " + std::to_string(static_cast<int>(c.to));
    // The starting state is written directly and not through enter, so the setup causes none of
    // the effects being tested.
    g->gState = c.from;
    GangsterS::hasFightingGCount = 1;
    // A value other than zero, so that a restart of the timer can be told from no change.
    g->beginShootTime = 4;
    engine::testing::LogCapture log;
    g->enter(c.to, "Cover");
    EXPECT_EQ(g->gState, c.to) << label;
    std::vector<std::string> expected;
    if (c.logged) expected.push_back(c.logged);
    // Comparing the whole list also catches extra lines, not just a missing one.
    EXPECT_EQ(log.lines(engine::log::Level::Info), expected) << label;
    EXPECT_EQ(GangsterS::hasFightingGCount, c.quota) << label;
    EXPECT_EQ(g->beginShootTime, c.shotTimerRestarts ? 0 : 4) << label;
  }
}

TEST_F(GangsterSTest, TheSightTestOnlyReportsWhatIsOnTheLine) {
  GangsterS* g = standingShooter();
  g->setEnabled(false);
  world().stepFrames(1);
  GangsterS::Sight clear = g->sightTest();
  EXPECT_TRUE(clear.inSight);
  EXPECT_FALSE(clear.blocker);

  staticBox("Cover", {0, 1.5f, -5}, {6, 3, 0.5f});
  // The new box needs a frame before the sight test can meet it.
  world().stepFrames(1);
  engine::testing::LogCapture log;
  GangsterS::Sight hidden = g->sightTest();
  EXPECT_FALSE(hidden.inSight);
  ASSERT_TRUE(hidden.blocker);
  EXPECT_EQ(*hidden.blocker, "Untagged");
  // The gangster was left in Fighting by the helper. Changing to FindingPlayer is up to the caller
  // of sightTest, not the test itself.
  EXPECT_EQ(g->gState, GangsterStateS::Fighting) << "a query changed the state";
  EXPECT_TRUE(log.lines(engine::log::Level::Info).empty());

  // Without an aim point nothing can be tested: neither in sight nor blocked.
  GangsterS::towardPlayer.reset();
  world().destroy(world().findWithTag("TowardTo"));
  world().stepFrames(1);
  GangsterS::Sight untested = g->sightTest();
  EXPECT_FALSE(untested.inSight);
  EXPECT_FALSE(untested.blocker);
}

TEST_F(GangsterSTest, TheSearchEndsInAFightFromAheadWhenThePlayerIsSeenAgain) {
  // With this flag set, the fight draws poses numbered 13 or higher. A pose from the set below can
  // therefore only come from the end of the search.
  GangsterS::bLookDownMap = true;
  GangsterS* g = spawn({0, 0, 5});
  g->gState = GangsterStateS::FindingPlayer;
  world().stepFrames(2);
  ASSERT_EQ(g->gState, GangsterStateS::Fighting);
  bool ak = g->gunType == GunType::AK47;
  std::set<FIGHTING> ahead =
      ak ? std::set<FIGHTING>{FIGHTING::Stand_ShootFront_AK47, FIGHTING::Crouch_ShootFront_AK47}
         : std::set<FIGHTING>{FIGHTING::Stand_ShootFront_ShotGun,
                              FIGHTING::Crouch_ShootFront_ShotGun};
  EXPECT_EQ(ahead.count(g->gFighting), 1u) << static_cast<int>(g->gFighting);
  // Poses drawn by the fight itself aim up.
  g->gFighting = FIGHTING::None;
  world().stepFrames(1);
  EXPECT_GE(static_cast<int>(g->gFighting), 13);
}

TEST_F(GangsterSTest, ARunningGangsterNeitherShootsNorStops) {
  GangsterS* g = standingShooter();
  g->hitPlayRandom = 1;
  g->gFighting = g->gunType == GunType::AK47 ? FIGHTING::RUN_AK47 : FIGHTING::RUN_ShotGun;
  // The last free point lies to the side of the line to the player, so running to it shows as
  // speed along x.
  g->moveTarget = freePoints.back();
  float bullets = g->bulletsPerClip;
  world().advance(1.5);
  EXPECT_TRUE(damage->taken.empty());
  EXPECT_EQ(g->bulletsPerClip, bullets);
  EXPECT_GT(g->man->velocity().x, 1.0f) << "it should run to the point at x = 10";
}

TEST_F(GangsterSTest, AnEmptyClipReloadsForTheClipsLengthAndRefillsTwenty) {
  GangsterS* g = standingShooter();
  g->hitPlayRandom = 0;
  // Two bullets bring the reload after two shots instead of a full clip.
  g->bulletsPerClip = 2;
  for (int i = 0; i < 60 * 5 && g->gState != GangsterStateS::Reload; ++i) world().stepFrames(1);
  ASSERT_EQ(g->gState, GangsterStateS::Reload);
  // The shot timer is cleared on entering Reload, so shooting resumes with a fresh interval
  // afterwards.
  EXPECT_EQ(g->beginShootTime, 0);
  float began = engine::Time::time();
  bool ak = g->gunType == GunType::AK47;
  std::string clip = ak ? "stand_reload_AK47" : "stand_reload_ShotGun";
  // The clip is requested during an update, so one frame must pass before it plays.
  world().stepFrames(1);
  EXPECT_TRUE(isPlaying(g, clip));
  for (int i = 0; i < 60 * 5 && g->gState == GangsterStateS::Reload; ++i) world().stepFrames(1);
  ASSERT_EQ(g->gState, GangsterStateS::Fighting);
  float took = engine::Time::time() - began;
  float length = g->gameObject()->get<engine::Animation>()->clipLength(clip);
  // The two limits belong together: the lower one catches a reload that is cut short, the upper
  // one a clip started again on later frames.
  EXPECT_GT(took, length - 0.05f);
  EXPECT_LT(took, length + 0.15f) << "the reload clip was restarted";
  // A reload gives 20 bullets to both guns, although a shotgun starts with 12.
  EXPECT_EQ(g->bulletsPerClip, 20);
}

TEST_F(GangsterSTest, AReloadWithoutAShootingPoseStillEnds) {
  GangsterS* g = standingShooter();
  // This pose has no matching reload clip, so no clip end can report that the reload is done. The
  // state has to end by time instead, or the gangster would stay in it for good.
  g->gFighting = FIGHTING::None;
  g->bulletsPerClip = 0;
  g->gState = GangsterStateS::Reload;
  world().advance(3.5);
  EXPECT_EQ(g->gState, GangsterStateS::Fighting);
  EXPECT_EQ(g->bulletsPerClip, 20);
}

TEST_F(GangsterSTest, DeathPaysCoinsCountsTheKillAndEndsTheGangster) {
  struct Case {
    std::vector<bool> hits;
    bool dies;
    int headshots, coins;
  };
  // Attack power 50 against 100 health; a bullet costs 90 / 30 = 3 coins, a kill pays twice
  // the bullets it took.
  for (auto c : {Case{{false}, false, 0, 0}, Case{{false, false}, true, 0, 12},
                 Case{{true}, true, 1, 6}, Case{{false, true}, true, 1, 12}}) {
    GangsterManagerS::gCountKilled_DefaultMode = 0;
    GangsterManagerS::headshots = 0;
    GameManagerR::rewardCoins = 0;
    PlayerRManager::player->coins = 1000;
    GangsterS* g = spawn({0, 0, 0});
    g->gState = GangsterStateS::Fighting;
    // One place is marked as taken, matching the state set above, so the death has something to
    // give back.
    GangsterS::hasFightingGCount = 1;
    for (bool head : c.hits) hit(g, head);
    std::string label =
        "hits " + std::to_string(c.hits.size()) + " head " + std::to_string(c.headshots);
    EXPECT_EQ(g->gState == GangsterStateS::Die, c.dies) << label;
    EXPECT_EQ(GangsterManagerS::gCountKilled_DefaultMode, c.dies ? 1 : 0) << label;
    EXPECT_EQ(GangsterManagerS::headshots, c.headshots) << label;
    EXPECT_EQ(GameManagerR::rewardCoins, c.coins) << label;
    EXPECT_EQ(PlayerRManager::player->coins, 1000 + c.coins) << label;
    if (c.dies) {
      // Health stops at zero: after a body hit and a head hit it would be 50 - 100 = -50.
      EXPECT_EQ(g->gBlood, 0);
      EXPECT_EQ(g->gameObject()->tag(), "GangstersDeath");
      // The body has no navigation agent any more, and the gangster's own reference to it must be
      // empty too.
      EXPECT_FALSE(g->man);
      EXPECT_EQ(g->gameObject()->get<engine::NavMeshAgent>(), nullptr);
      EXPECT_EQ(GangsterS::hasFightingGCount, 0) << "a fighter's death frees its place";
      // A hit on the body does nothing more.
      hit(g, true);
      EXPECT_EQ(g->hitedCount, static_cast<int>(c.hits.size()));
      EXPECT_EQ(PlayerRManager::player->coins, 1000 + c.coins);
      // The death clip starts with the next update, not within the hit itself.
      world().stepFrames(1);
      EXPECT_TRUE(isPlaying(g, clipName(g->gDie))) << static_cast<int>(g->gDie);
    } else {
      EXPECT_EQ(g->gBlood, 50);
      EXPECT_EQ(g->gameObject()->tag(), "Gangsters");
    }
    // The gangster is removed before the next case, so each case works with a single one.
    world().destroy(g->gameObject());
    world().stepFrames(1);
  }
}

} // namespace
} // namespace sniper_testing
