/*
 * Gives physics tests a small scene to build and a way to see which contact callbacks fired. The
 * builders in PhysicsTest all go through object(), which places, tags and layers a new game object
 * before a collider or body is added. A test then advances the world and reads what a
 * ContactRecorder on one of its objects has stored.
 */
#pragma once

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/physics/box_collider.h"
#include "engine/physics/capsule_collider.h"
#include "engine/physics/physics_world.h"
#include "engine/physics/rigidbody.h"
#include "engine/physics/sphere_collider.h"
#include "engine/scene/game_object.h"
#include "engine/scene/world.h"
#include "tests/engine/scene/world_fixture.h"

namespace engine::testing {

// Counts the collision and trigger hooks its object receives, with what they said.
class ContactRecorder : public Component {
public:
  // Trigger hooks fill in only hook and otherTag, so in their entries a layer of 0 or a zero
  // normal is just the default.
  struct Seen {
    std::string hook;
    std::string otherTag;
    int otherLayer = 0;
    glm::vec3 normal{0.0f};
    glm::vec3 relativeVelocity{0.0f};
    size_t contacts = 0;
  };
  // Entries stay in order of arrival and nothing here clears them, so counts run over the whole
  // test.
  std::vector<Seen> seen;

  // Matches the exact hook spelling, such as "collisionEnter"; a mistyped name gives 0.
  int count(const std::string& hook) const {
    int n = 0;
    for (auto& s : seen)
      if (s.hook == hook) ++n;
    return n;
  }
  void onCollisionEnter(const Collision& c) override { put("collisionEnter", c); }
  void onCollisionStay(const Collision& c) override { put("collisionStay", c); }
  void onCollisionExit(const Collision& c) override { put("collisionExit", c); }
  void onTriggerEnter(Collider& c) override {
    seen.push_back({"triggerEnter", c.gameObject()->tag()});
  }
  void onTriggerStay(Collider& c) override {
    seen.push_back({"triggerStay", c.gameObject()->tag()});
  }
  void onTriggerExit(Collider& c) override {
    seen.push_back({"triggerExit", c.gameObject()->tag()});
  }

private:
  void put(const char* hook, const Collision& c) {
    // The values are matched to the fields of Seen by position, so both must keep the same order.
    // Calling front() on an empty list is undefined, hence the zero normal when there are no
    // contacts.
    Seen s{hook,
           c.tag,
           c.layer,
           c.contacts.empty() ? glm::vec3(0.0f) : c.contacts.front().normal,
           c.relativeVelocity,
           c.contacts.size()};
    seen.push_back(s);
  }
};

// A fresh world with its physics system, plus builders for the usual shapes.
class PhysicsTest : public WorldTest {
protected:
  PhysicsWorld& physics() { return *World::get().system<PhysicsWorld>(); }

  GameObject* object(const std::string& name, glm::vec3 position,
                     const std::string& tag = "Untagged", int layer = 0,
                     GameObject* parent = nullptr) {
    GameObject* o = world().createObject(name);
    if (parent) {
      // With a parent, position is local: {0, 1.95, 0} under an unrotated, unscaled parent at z =
      // 10 ends up at z = 10 in the world.
      o->setParent(parent, false);
      o->transform().setLocalPosition(position);
    } else {
      o->transform().setPosition(position);
    }
    o->setTag(tag);
    o->setLayer(layer);
    return o;
  }
  // Position is the centre and size the full edge lengths: depth 1 at z = 15 spans 14.5 to 15.5.
  BoxCollider* box(const std::string& name, glm::vec3 position, glm::vec3 size,
                   bool isStatic = false, const std::string& tag = "Untagged", int layer = 0) {
    GameObject* o = object(name, position, tag, layer);
    auto* b = o->add<BoxCollider>();
    b->setSize(size);
    b->setStatic(isStatic);
    return b;
  }
  // A 40 x 1 x 40 static floor whose top is at y = 0.
  BoxCollider* floor() { return box("Floor", {0, -0.5f, 0}, {40, 1, 40}, true, "Floor"); }
  Rigidbody* ball(const std::string& name, glm::vec3 position, float radius = 0.5f) {
    GameObject* o = object(name, position, "Ball");
    o->add<SphereCollider>()->setRadius(radius);
    return o->add<Rigidbody>();
  }
  // Runs whole physics steps (0.02 s) through the frame loop.
  void physicsSteps(int n) {
    // One frame now lasts exactly one physics step, so n frames give n steps. The setting outlasts
    // this call and also governs later stepFrames calls.
    world().setFrameStep(0.02);
    world().stepFrames(n);
  }
};

} // namespace engine::testing
