/*
 * Runs small scenes built with the fixture's helpers through a fixed number of 0.02 s physics
 * steps, then compares position, speed and recorded contact hooks with values worked out by hand.
 * A scene is set up first, stepped, and only then read, because contacts and queued forces show up
 * after a step. ContactRecorder components keep the hooks in arrival order, so the first and last
 * entries can be checked as well as the counts. Tests that loop over cases reset the world at the
 * start of each round, so no body or contact carries over.
 */
#include "engine/physics/rigidbody.h"

#include <gtest/gtest.h>

#include "tests/engine/physics/physics_fixture.h"

namespace engine::testing {
namespace {

TEST_F(PhysicsTest, ADroppedBodyComesToRestOnTheFloorAndHearsTheContactOnce) {
  // 200 steps are 4 s. The fall takes about 0.7 s, which leaves over 3 s for the ball to settle
  // and fall asleep. It comes to rest with its centre at 0.5, its radius above the floor.
  floor();
  Rigidbody* b = ball("Grenade", {0, 3, 0});
  auto* rec = b->gameObject()->add<ContactRecorder>();
  auto* floorRec = world().findByName("Floor")->add<ContactRecorder>();
  physicsSteps(200);
  glm::vec3 p = b->transform().position();
  EXPECT_NEAR(p.y, 0.5f, 0.03f);
  EXPECT_NEAR(p.x, 0.0f, 0.01f);
  EXPECT_LT(glm::length(b->velocity()), 0.05f);
  EXPECT_EQ(rec->count("collisionEnter"), 1);
  EXPECT_EQ(rec->count("collisionExit"), 0);
  EXPECT_GT(rec->count("collisionStay"), 10);
  EXPECT_EQ(floorRec->count("collisionEnter"), 1);
  // An ASSERT rather than an EXPECT, because front() on an empty vector is undefined.
  ASSERT_FALSE(rec->seen.empty());
  auto& first = rec->seen.front();
  EXPECT_EQ(first.otherTag, "Floor");
  EXPECT_NEAR(first.normal.y, 1.0f, 0.05f) << "the normal points toward the receiver";
  // Fallen 2.5 m: about 7 m/s, the floor comes up at the ball.
  EXPECT_GT(first.relativeVelocity.y, 6.0f);
  // The same contact seen from the other side: the ball is above the floor, so the normal that
  // points toward the floor is -y, the mirror of the ball's +y.
  EXPECT_NEAR(floorRec->seen.front().normal.y, -1.0f, 0.05f);
  EXPECT_EQ(floorRec->seen.front().otherTag, "Ball");
  // At rest for seconds it sleeps; a push wakes it.
  EXPECT_TRUE(b->isSleeping());
  // 3 m/s upward for 0.1 s, less the pull of gravity, lifts the centre by about 0.24 m from 0.5 to
  // 0.74, so the 0.6 bound below fails if the push was lost on the sleeping body.
  b->addForce({0, 3, 0}, ForceMode::VelocityChange);
  EXPECT_FALSE(b->isSleeping());
  physicsSteps(5);
  EXPECT_GT(b->transform().position().y, 0.6f);
}

TEST_F(PhysicsTest, CollisionExitFollowsWhenTheBodiesPart) {
  box("Wall", {3, 0, 0}, {1, 4, 4}, true, "Respawn");
  Rigidbody* b = ball("Ball", {0, 0, 0});
  b->setUseGravity(false);
  auto* rec = b->gameObject()->add<ContactRecorder>();
  // At 5 m/s the ball could cover 3 m in the 30 steps, the distance to the wall's centre, so it is
  // sure to have hit.
  b->setVelocity({5, 0, 0});
  physicsSteps(30);
  ASSERT_EQ(rec->count("collisionEnter"), 1);
  EXPECT_EQ(rec->seen.front().otherTag, "Respawn");
  EXPECT_NEAR(rec->seen.front().normal.x, -1.0f, 0.05f);
  // Relative velocity is the other side's minus the receiver's: 0 - 5 = -5. The dropped ball above
  // follows the same rule, 0 - (-7) = +7.
  EXPECT_NEAR(rec->seen.front().relativeVelocity.x, -5.0f, 0.1f);
  EXPECT_GE(rec->seen.front().contacts, 1u);
  EXPECT_EQ(rec->count("collisionExit"), 0);
  // The ball now leaves at 0.1 m per step. One exit must follow as the last entry, and the enter
  // count must stay at 1, so parting does not count as a new contact.
  b->setVelocity({-5, 0, 0});
  physicsSteps(10);
  EXPECT_EQ(rec->count("collisionExit"), 1);
  EXPECT_EQ(rec->seen.back().hook, "collisionExit");
  EXPECT_EQ(rec->count("collisionEnter"), 1);
}

TEST_F(PhysicsTest, ForceModesChangeVelocityAsDocumented) {
  struct Case {
    ForceMode mode;
    float afterCall; // x velocity right after addForce
    float afterStep; // after one physics step
  };
  // Mass 2, force 10 along x, 0.02 s step.
  for (auto c :
       {Case{ForceMode::Force, 0.0f, 0.1f}, Case{ForceMode::Acceleration, 0.0f, 0.2f},
        Case{ForceMode::Impulse, 5.0f, 5.0f}, Case{ForceMode::VelocityChange, 10.0f, 10.0f}}) {
    // Names the mode in a failure message, since the expectations are shared by all four cases.
    SCOPED_TRACE(static_cast<int>(c.mode));
    world().resetForTest();
    Rigidbody* b = ball("Body", {0, 10, 0});
    b->setUseGravity(false);
    b->setMass(2);
    // One step first, so the force meets a body that already exists in the simulation.
    physicsSteps(1);
    // Force and Acceleration wait for the next step: 10 / 2 * 0.02 = 0.1 and 10 * 0.02 = 0.2.
    // Impulse and VelocityChange act within the call: 10 / 2 = 5 and 10. Only modes that divide by
    // the mass depend on the 2 set above.
    b->addForce({10, 0, 0}, c.mode);
    EXPECT_NEAR(b->velocity().x, c.afterCall, 1e-4f);
    physicsSteps(1);
    // The call is made once, so the two immediate modes must show the same speed after the step as
    // before it.
    EXPECT_NEAR(b->velocity().x, c.afterStep, 1e-3f);
    EXPECT_NEAR(b->velocity().y, 0.0f, 1e-5f);
  }
}

TEST_F(PhysicsTest, AnImpulseThrowsAGrenadeAlongABallisticArc) {
  Rigidbody* g = ball("Grenade", {0, 10, 0}, 0.1f);
  g->setMass(0.5f);
  g->addForce({0, 2, 3}, ForceMode::Impulse); // 6 m/s forward, 4 m/s up
  EXPECT_NEAR(g->velocity().z, 6.0f, 1e-4f);
  physicsSteps(50); // 1 s
  glm::vec3 p = g->transform().position();
  EXPECT_NEAR(p.z, 6.0f, 0.05f);
  // The formula is the exact arc, 9.095 m. Updating the speed once per step shifts the height by
  // about 0.5 * 9.81 * 0.02 = 0.1 m over this second, hence the tolerance of 0.15.
  EXPECT_NEAR(p.y, 10.0f + 4.0f - 0.5f * 9.81f, 0.15f);
  EXPECT_NEAR(g->velocity().y, 4.0f - 9.81f, 0.05f);
}

TEST_F(PhysicsTest, VelocityWritesTakeEffectAtOnceAndGravityCanBeSwitchedOff) {
  Rigidbody* b = ball("Body", {0, 10, 0});
  b->setVelocity({1, 2, 3}); // before the body exists in the simulation
  EXPECT_EQ(b->velocity(), glm::vec3(1, 2, 3));
  physicsSteps(1);
  // The velocity written before the first step must be carried into the simulation, where one step
  // of gravity takes off 0.196: 2 becomes 1.804.
  EXPECT_NEAR(b->velocity().y, 2.0f - 9.81f * 0.02f, 1e-3f);
  b->setVelocity({0, 0, 0});
  EXPECT_EQ(b->velocity(), glm::vec3(0.0f));
  b->setUseGravity(false);
  physicsSteps(10);
  EXPECT_NEAR(b->velocity().y, 0.0f, 1e-5f);
  // Taken once the body already hangs still, so the next ten steps measure drift alone.
  float y = b->transform().position().y;
  physicsSteps(10);
  EXPECT_NEAR(b->transform().position().y, y, 1e-4f);
}

TEST_F(PhysicsTest, KinematicAndFrozenBodiesIgnoreForces) {
  Rigidbody* k = ball("Kinematic", {0, 10, 0});
  k->setKinematic(true);
  // On a simulated body this impulse would give a large sideways speed. The position is compared
  // exactly, so neither the impulse nor gravity may move it at all.
  k->addForce({100, 0, 0}, ForceMode::Impulse);
  physicsSteps(10);
  EXPECT_EQ(k->transform().position(), glm::vec3(0, 10, 0));

  Rigidbody* f = ball("Frozen", {5, 10, 0});
  f->setUseGravity(false);
  f->setFreezeRotation(true);
  EXPECT_TRUE(f->freezeRotation());
  // Both ways of turning a body are tried, an immediate world-space impulse and a torque in the
  // body's own frame, and the freeze must stop both.
  f->addTorque({0, 50, 0}, ForceMode::Impulse);
  f->addRelativeTorque({10, 0, 0});
  physicsSteps(10);
  EXPECT_NEAR(glm::length(f->angularVelocity()), 0.0f, 1e-5f);
  // A quaternion and its negation describe the same rotation, so |w| = 1 means unrotated whichever
  // sign comes back.
  EXPECT_NEAR(std::fabs(f->transform().rotation().w), 1.0f, 1e-5f);
}

TEST_F(PhysicsTest, SpinIsClampedToTheMaximumAngularSpeed) {
  Rigidbody* b = ball("Spinner", {0, 10, 0});
  b->setUseGravity(false);
  b->setMaxAngularVelocity(3);
  physicsSteps(1);
  // Asks for 1000 rad/s against a limit of 3. The speed is read only after two steps, so the test
  // does not depend on whether the limit acts in the call or in the step.
  b->addTorque({0, 1000, 0}, ForceMode::VelocityChange);
  physicsSteps(2);
  EXPECT_NEAR(glm::length(b->angularVelocity()), 3.0f, 0.01f);
  // Torque at a point off the centre turns the body; force at the centre does not.
  Rigidbody* c = ball("Pushed", {5, 10, 0});
  c->setUseGravity(false);
  physicsSteps(1);
  // The point lies 1 m along +x from the centre, so a +z impulse of 1 gives the torque (1,0,0) x
  // (0,0,1) = (0,-1,0). The body gains 1 m/s along z and also a spin about y, whose sign the check
  // below ignores.
  c->addForceAtPosition({0, 0, 1}, {6, 10, 0}, ForceMode::Impulse);
  EXPECT_NEAR(c->velocity().z, 1.0f, 1e-4f);
  EXPECT_GT(std::fabs(c->angularVelocity().y), 0.1f);
}

TEST_F(PhysicsTest, ExplosionForceFallsOffToZeroAtTheRadius) {
  struct Case {
    float distance;
    float expectedSpeed;
  };
  // Force 10 as a velocity change, radius 5: linear fall-off.
  for (auto c : {Case{1, 8}, Case{2.5f, 5}, Case{4, 2}, Case{5.5f, 0}}) {
    SCOPED_TRACE(c.distance);
    world().resetForTest();
    Rigidbody* b = ball("Body", {c.distance, 10, 0});
    b->setUseGravity(false);
    physicsSteps(1);
    b->addExplosionForce(10, {0, 10, 0}, 5, 0, ForceMode::VelocityChange);
    EXPECT_NEAR(glm::length(b->velocity()), c.expectedSpeed, 1e-3f);
    // The body sits on the +x side of the blast, so the push must point outward; at zero speed
    // there is no direction to check.
    if (c.expectedSpeed > 0) {
      EXPECT_GT(b->velocity().x, 0);
    }
  }
  // Lowering the centre lifts the body.
  Rigidbody* up = ball("Lifted", {20, 10, 0});
  up->setUseGravity(false);
  // The blast centre drops by 2, from y = 10 to 8, so the line to the body at (20, 10) rises at 45
  // degrees instead of running flat. The radius is 0 here, and the expected lift shows that it
  // does not mean a blast without reach.
  up->addExplosionForce(10, {18, 10, 0}, 0, 2, ForceMode::VelocityChange);
  EXPECT_GT(up->velocity().y, 1.0f);
}

TEST_F(PhysicsTest, MovingATransformTeleportsItsBodyAndChildrenFollowTheirParent) {
  Rigidbody* b = ball("Crate", {0, 10, 0});
  b->setUseGravity(false);
  b->setVelocity({1, 0, 0});
  physicsSteps(1);
  // The transform is written directly, not through the body. The next step must start from there
  // and still add one step of motion, 50 + 1 * 0.02 = 50.02.
  b->transform().setPosition({50, 10, 0});
  physicsSteps(1);
  EXPECT_NEAR(b->transform().position().x, 50.02f, 1e-3f);
  EXPECT_NEAR(b->velocity().x, 1.0f, 1e-4f) << "a teleport keeps the motion";

  // A platform (a plain moved transform) carrying a body parented under it.
  GameObject* platform = object("Platform", {0, 0, 0});
  Rigidbody* rider = ball("Rider", {0, 1, 0});
  rider->gameObject()->setParent(platform, true);
  rider->setKinematic(true);
  for (int i = 1; i <= 5; ++i) {
    // Only the parent is written. The rider's own transform is never touched, so its body has to
    // pick up the change through the hierarchy before each step.
    platform->transform().setPosition({0, float(i), 0});
    physicsSteps(1);
  }
  // The ray asks the physics scene, not the transforms. After five moves the platform is at y = 5
  // and the rider at 6, so the ray from above meets the top of the ball at 6 + 0.5 = 6.5.
  auto hit = physics().raycast({0, 20, 0}, {0, -1, 0});
  ASSERT_TRUE(hit);
  EXPECT_EQ(hit->gameObject->name(), "Rider");
  EXPECT_NEAR(hit->point.y, 6.5f, 0.01f);
}

TEST_F(PhysicsTest, LayerPairsCanIgnoreEachOtherAtRunTime) {
  floor();
  Rigidbody* b = ball("Ghost", {0, 2, 0});
  b->gameObject()->setLayer(4);
  physics().ignoreLayerCollision(4, 0);
  // Asked with the layers swapped, since ignoring a pair must hold in both orders.
  EXPECT_TRUE(physics().layerCollisionIgnored(0, 4));
  // One second of free fall is about 4.9 m, which takes the ball from 2 to nearly -3 unless the
  // floor stops it.
  physicsSteps(50);
  EXPECT_LT(b->transform().position().y, -1.0f) << "fell through the floor";
  physics().ignoreLayerCollision(4, 0, false);
  b->transform().setPosition({0, 2, 0});
  // A teleport keeps the motion, so without this the ball would start again with the speed of its
  // fall.
  b->setVelocity({0, 0, 0});
  physicsSteps(100);
  EXPECT_NEAR(b->transform().position().y, 0.5f, 0.03f);

  // Capturing starts here, so only the call with layer 40 can supply the error.
  LogCapture log;
  physics().ignoreLayerCollision(40, 0);
  EXPECT_TRUE(log.contains(log::Level::Error, "out of 0 to 31"));
}

TEST_F(PhysicsTest, TimeScaleZeroHoldsBodiesStill) {
  Rigidbody* b = ball("Body", {0, 10, 0});
  physicsSteps(5);
  glm::vec3 p = b->transform().position();
  // The body is already falling at this point. A scale of 0 must hold it in place despite its
  // speed, and the comparison is exact.
  world().clock().setTimeScale(0);
  physicsSteps(20);
  EXPECT_EQ(b->transform().position(), p);
}

// The body a collider moves with is kept between contacts; every change of the hierarchy or of
// the components on the way up must show at the next question.
TEST_F(PhysicsTest, AttachedRigidbodyFollowsStructureChanges) {
  GameObject* holder = object("Holder", {0, 5, 0});
  GameObject* other = object("Other", {5, 5, 0});
  BoxCollider* collider = box("Part", {0, 5, 0}, glm::vec3(1.0f));
  GameObject* part = collider->gameObject();
  // Asking now matters: it gives the collider the chance to keep the answer "none", which the
  // later changes must then replace. No step runs between any change and its question.
  EXPECT_EQ(collider->attachedRigidbody(), nullptr);
  auto* holderBody = holder->add<Rigidbody>();
  part->setParent(holder, false);
  EXPECT_EQ(collider->attachedRigidbody(), holderBody) << "parented under a body";
  auto* ownBody = part->add<Rigidbody>();
  EXPECT_EQ(collider->attachedRigidbody(), ownBody) << "a body of its own comes first";
  // Destroys the component only; the object stays under the holder, so the search has to go on up
  // to the holder's body at once.
  world().destroy(ownBody);
  EXPECT_EQ(collider->attachedRigidbody(), holderBody) << "its own body destroyed";
  auto* otherBody = other->add<Rigidbody>();
  part->setParent(other, false);
  EXPECT_EQ(collider->attachedRigidbody(), otherBody) << "moved to another body";
  part->setParent(nullptr, false);
  EXPECT_EQ(collider->attachedRigidbody(), nullptr) << "a root again";
}

// A pair is reported only when one side is moved by the simulation or is a trigger: a kinematic
// platform lying in the level, or against another kinematic body, is never paired.
TEST_F(PhysicsTest, PairsOfUnsimulatedBodiesReportNothingUntilOneIsSimulated) {
  struct Case {
    const char* name;
    bool kinematic;
    bool trigger;
    const char* hook; // what the platform hears from the floor, or nothing
  };
  const Case cases[] = {
      {"kinematic box in the floor", true, false, nullptr},
      {"kinematic trigger in the floor", true, true, "triggerEnter"},
      {"simulated box in the floor", false, false, "collisionEnter"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    world().resetForTest();
    floor();
    // The deck is placed through the floor's surface, so its shape touches the floor from the
    // first step and no movement is needed to make a pair.
    BoxCollider* deck = box("Deck", {0, 0.05f, 0}, {2, 0.2f, 2});
    deck->setTrigger(c.trigger);
    Rigidbody* rb = deck->gameObject()->add<Rigidbody>();
    rb->setKinematic(c.kinematic);
    rb->setUseGravity(false);
    // The centres are 1.5 apart with a size of 2 along x, so this box overlaps the deck as well as
    // the floor.
    BoxCollider* other = box("Other", {1.5f, 0.05f, 0}, {2, 0.2f, 2});
    Rigidbody* otherRb = other->gameObject()->add<Rigidbody>();
    otherRb->setKinematic(true);
    auto* rec = deck->gameObject()->add<ContactRecorder>();
    auto* floorRec = world().findByName("Floor")->add<ContactRecorder>();
    physicsSteps(3);
    // Entries are filtered by the floor's tag, because the deck also overlaps the other box and
    // may hear from it.
    int fromFloor = 0;
    // A std::string must not be built from a null pointer, so a case without a hook compares with
    // an empty string; its count is not checked below.
    for (auto& seen : rec->seen)
      fromFloor += seen.hook == std::string(c.hook ? c.hook : "") && seen.otherTag == "Floor";
    if (c.hook) {
      EXPECT_EQ(fromFloor, 1);
      EXPECT_EQ(floorRec->count(c.hook), 1);
    } else {
      EXPECT_TRUE(rec->seen.empty()) << "the other kinematic body and the floor say nothing";
      EXPECT_TRUE(floorRec->seen.empty());
    }
  }
  // Once the kinematic box is simulated, its contact with the floor is reported.
  world().resetForTest();
  floor();
  BoxCollider* deck = box("Deck", {0, 0.05f, 0}, {2, 0.2f, 2});
  Rigidbody* rb = deck->gameObject()->add<Rigidbody>();
  rb->setKinematic(true);
  rb->setUseGravity(false);
  auto* rec = deck->gameObject()->add<ContactRecorder>();
  physicsSteps(3);
  EXPECT_TRUE(rec->seen.empty());
  // The shapes have overlapped for three steps already. The switch must still raise an enter,
  // though nothing moved into contact.
  rb->setKinematic(false);
  physicsSteps(3);
  EXPECT_EQ(rec->count("collisionEnter"), 1);
}

} // namespace
} // namespace engine::testing
