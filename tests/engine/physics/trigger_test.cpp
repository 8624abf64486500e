/*
 * Sends a gravity-free ball into a trigger box and checks which hooks the two sides receive. The
 * fixture builds both objects and puts a recorder on each; the tests differ in how the ball gets
 * in and in what happens to it or to the zone afterwards.
 */
#include <gtest/gtest.h>

#include "engine/physics/collider.h"
#include "tests/engine/physics/physics_fixture.h"

namespace engine::testing {
namespace {

class TriggerTest : public PhysicsTest {
protected:
  // The base SetUp comes first, since the helpers build into the world it prepares.
  void SetUp() override {
    PhysicsTest::SetUp();
    BoxCollider* zone = box("Zone", {0, 0, 5}, {2, 2, 2}, false, "Finish");
    zone->setTrigger(true);
    zoneRec = zone->gameObject()->add<ContactRecorder>();
    body = ball("Runner", {0, 0, 0}, 0.25f);
    body->setUseGravity(false);
    body->gameObject()->setTag("Player");
    bodyRec = body->gameObject()->add<ContactRecorder>();
  }
  ContactRecorder* zoneRec = nullptr;
  ContactRecorder* bodyRec = nullptr;
  Rigidbody* body = nullptr;
};

TEST_F(TriggerTest, EnterAndExitFireOnceOnBothSidesWithStaysBetween) {
  body->setVelocity({0, 0, 5});
  physicsSteps(100); // 10 m: through the zone and out
  EXPECT_EQ(zoneRec->count("triggerEnter"), 1);
  EXPECT_EQ(zoneRec->count("triggerExit"), 1);
  // At 0.1 m per step, crossing a zone of size 2 takes at least 20 steps, so the bound of 5 leaves
  // ample room.
  EXPECT_GT(zoneRec->count("triggerStay"), 5);
  EXPECT_EQ(bodyRec->count("triggerEnter"), 1);
  EXPECT_EQ(bodyRec->count("triggerExit"), 1);
  EXPECT_EQ(zoneRec->seen.front().otherTag, "Player");
  EXPECT_EQ(bodyRec->seen.front().otherTag, "Finish");
  // The trigger did not stop the body, and no collision hooks ran.
  EXPECT_NEAR(body->velocity().z, 5.0f, 1e-4f);
  EXPECT_EQ(zoneRec->count("collisionEnter") + bodyRec->count("collisionEnter"), 0);
  // Order: enter, stays, exit.
  EXPECT_EQ(zoneRec->seen.front().hook, "triggerEnter");
  EXPECT_EQ(zoneRec->seen.back().hook, "triggerExit");
}

TEST_F(TriggerTest, AHookMayDestroyWhatItTouched) {
  struct Eater : Component {
    // Destroys the other object while its contact is still being reported.
    void onTriggerEnter(Collider& other) override { World::get().destroy(other.gameObject()); }
  };
  world().findByName("Zone")->add<Eater>();
  body->setVelocity({0, 0, 5});
  physicsSteps(100);
  // The ball is gone, so body and bodyRec are not used from here on; the zone's recorder must show
  // the enter and no exit.
  EXPECT_EQ(world().findByName("Runner"), nullptr);
  EXPECT_EQ(zoneRec->count("triggerEnter"), 1);
  EXPECT_EQ(zoneRec->count("triggerExit"), 0);
}

TEST_F(TriggerTest, ATriggerSwitchedOffStopsReporting) {
  body->setVelocity({0, 0, 0});
  // Placed inside without crossing the edge; the enter must come all the same.
  body->transform().setPosition({0, 0, 5});
  physicsSteps(3);
  EXPECT_EQ(zoneRec->count("triggerEnter"), 1);
  world().findByName("Zone")->get<BoxCollider>()->setEnabled(false);
  int before = static_cast<int>(zoneRec->seen.size());
  physicsSteps(3);
  // The total is compared, so switching off may add neither a stay nor an exit.
  EXPECT_EQ(static_cast<int>(zoneRec->seen.size()), before);
}

} // namespace
} // namespace engine::testing
