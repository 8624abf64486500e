/*
 * Sends clip requests by name to a spawned gangster and checks how its animation driver plays
 * them: at what speed, looping or once, and what follows when they end. The driver and the
 * gangster share state, so the end of a reload clip shows up as a changed gState and a refilled
 * bullet count on the gangster.
 */
#include "game/missions/gangster_anim_s.h"

#include <gtest/gtest.h>

#include "engine/animation/animation.h"
#include "engine/scene/time.h"
#include "game/missions/gangster_s.h"
#include "tests/game/missions/sniper_fixture.h"

namespace sniper_testing {
namespace {

// The driver of a real gangster whose own state machine is switched off, so that only the
// requests of the test reach the clips.
class GangsterAnimSTest : public SniperTest {
public:
  void SetUp() override {
    SniperTest::SetUp();
    GangsterManagerS::curSelectLevel = 1;
    engine::GameObject* o =
        world().instantiate(manager->gangster, glm::vec3(0, 0, 0), glm::quat(1, 0, 0, 0));
    // One frame runs before the gangster is disabled, so its first update has already happened
    // when a test starts.
    world().stepFrames(1);
    gangster = o->get<GangsterS>();
    gangster->setEnabled(false);
    driver = o->get<GangsterAnimS>();
    animation = o->get<engine::Animation>();
  }
  void play(const std::string& clip) {
    world().send(*driver->gameObject(), "playAnimByName", clip);
  }

  GangsterS* gangster = nullptr;
  GangsterAnimS* driver = nullptr;
  engine::Animation* animation = nullptr;
};

TEST_F(GangsterAnimSTest, RunningShotsPlayAtDoubleSpeedAndPosesLoop) {
  for (const char* clip :
       {"run_shootfront_AK47", "run_shootfront_ShotGun", "run_shootup_AK47", "run_shootup_ShotGun"})
    EXPECT_EQ(animation->state(clip)->speed(), 2.0f) << clip;
  EXPECT_EQ(animation->state("walk_shootup_Ak47")->speed(), 1.0f);
  play("idle_stand_free1");
  // Two and a half lengths put a looping clip in the middle of its third pass, while a clip played
  // once would have stopped long before.
  world().advance(animation->clipLength("idle_stand_free1") * 2.5);
  EXPECT_TRUE(animation->isPlaying("idle_stand_free1"));
  EXPECT_EQ(animation->state("idle_stand_free1")->weight(), 1.0f);
}

TEST_F(GangsterAnimSTest, AReloadClipPlaysOnceWhateverIsAskedAndThenReportsItsEnd) {
  gangster->gState = GangsterStateS::Reload;
  gangster->bulletsPerClip = 0;
  const std::string clip = "crouch_reload_AK47";
  float length = animation->clipLength(clip);
  float began = engine::Time::time();
  play(clip);
  EXPECT_TRUE(driver->bReload);
  // Asked for again on every frame, as the gangster does.
  while (driver->bReload && engine::Time::time() - began < length + 1) {
    world().stepFrames(1);
    // The flag is read again after the step, because the frame may have ended the reload and
    // another request would start a new one.
    if (driver->bReload) play(clip);
  }
  float took = engine::Time::time() - began;
  // If repeated requests restarted the clip, it would not end, and the loop would give up about a
  // second past its length.
  EXPECT_NEAR(took, length, 0.05f);
  EXPECT_EQ(gangster->gState, GangsterStateS::Fighting);
  EXPECT_EQ(gangster->bulletsPerClip, 20);
  EXPECT_FALSE(animation->isPlaying(clip));
}

TEST_F(GangsterAnimSTest, ADeathClipPlaysOnceAndTheBodyStaysDown) {
  play("die_backdown");
  world().advance(animation->clipLength("die_backdown") + 0.2);
  EXPECT_FALSE(animation->isPlaying("die_backdown"));
  EXPECT_FALSE(driver->bReload);
  // A reload end never revives a dead gangster.
  gangster->gState = GangsterStateS::Die;
  // The message is sent by hand, as if a reload had been running when the gangster died.
  world().send(*gangster->gameObject(), "ReloadComplete");
  EXPECT_EQ(gangster->gState, GangsterStateS::Die);
}

} // namespace
} // namespace sniper_testing
