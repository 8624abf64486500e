/*
 * Checks the thrown decoy, which announces itself through static fields while it is active and
 * removes itself when its life is over. The tests spawn it from its template, since the flag, the
 * followed object and the life span start to matter only with its first update. As these fields
 * are shared by all decoys, one test covers two at once and another the reset between tests.
 */
#include "game/player/egg.h"

#include "tests/game/player/world_objects_fixture.h"

namespace {

using world_objects_testing::WorldObjectsTest;

class DecoyTest : public WorldObjectsTest {
public:
  engine::GameObject* throwDecoy(glm::vec3 at) {
    return engine::World::get().instantiate(tpl("Props/Decoy"), at, glm::quat(1, 0, 0, 0));
  }
};

TEST_F(DecoyTest, LivesItsLifeFromItsFirstUpdate) {
  struct Case {
    float liveTime;
  };
  for (auto [liveTime] : {Case{10}, Case{20}, Case{3}}) {
    EXPECT_FALSE(Egg::bHasEgg);
    engine::GameObject* decoy = throwDecoy({1, 0, 4});
    // Set after the spawn and still in force, because the life is counted from the first update.
    Egg::liveTime = liveTime;
    EXPECT_FALSE(Egg::bHasEgg) << "not before its first update";
    stepFrames(1);
    float started = now();
    ASSERT_TRUE(Egg::bHasEgg);
    EXPECT_EQ(Egg::eggTran.get(), decoy);
    engine::Ref<engine::GameObject> ref(decoy);
    advance(liveTime - 0.1);
    EXPECT_TRUE(ref) << liveTime;
    EXPECT_TRUE(Egg::bHasEgg);
    while (ref && now() - started < liveTime + 0.1f) stepFrames(1);
    EXPECT_FALSE(ref) << liveTime;
    // Two frames of 60 Hz are allowed either way.
    EXPECT_NEAR(now() - started, liveTime, 1.0f / 30.0f) << liveTime;
    EXPECT_FALSE(Egg::bHasEgg);
    EXPECT_FALSE(Egg::eggTran);
  }
}

TEST_F(DecoyTest, SpinsLyingOnItsSide) {
  engine::GameObject* decoy = throwDecoy({0, 0, 3});
  stepFrames(1);
  float started = now();
  float yaw = decoy->get<Egg>()->vec3.y;
  advance(1.0);
  float elapsed = now() - started;
  glm::vec3 e = decoy->transform().eulerAngles();
  // Lying on its side is a pitch of -90 degrees, which reads back as 270.
  EXPECT_NEAR(e.x, 270.0f, 0.01f);
  EXPECT_NEAR(e.z, 0.0f, 0.01f);
  // One radian per second about the vertical.
  EXPECT_NEAR(decoy->get<Egg>()->vec3.y - yaw, glm::degrees(elapsed), 0.01f);
  EXPECT_NEAR(glm::dot(decoy->transform().position(), glm::vec3(0, 0, 1)), 3.0f, 1e-5f);
}

TEST_F(DecoyTest, AnyDecoyEndingClearsTheFlagAndTheLastStartedIsFollowed) {
  engine::GameObject* first = throwDecoy({0, 0, 3});
  stepFrames(1);
  engine::GameObject* second = throwDecoy({2, 0, 3});
  stepFrames(1);
  EXPECT_EQ(Egg::eggTran.get(), second);
  EXPECT_TRUE(Egg::bHasEgg);
  // The mission's clean-up of objects tagged "Egg".
  for (auto* o : engine::World::get().findAllWithTag("Egg")) engine::World::get().destroy(o);
  // The flag drops at the destroy call itself, before another frame has run.
  EXPECT_FALSE(Egg::bHasEgg);
  stepFrames(1);
  EXPECT_FALSE(Egg::eggTran);
  (void)first;
}

TEST_F(DecoyTest, AResetRestoresTheFirstLife) {
  Egg::liveTime = 10;
  Egg::bHasEgg = true;
  engine::World::get().resetForTest();
  EXPECT_FLOAT_EQ(Egg::liveTime, 20.0f);
  EXPECT_FALSE(Egg::bHasEgg);
}

} // namespace
