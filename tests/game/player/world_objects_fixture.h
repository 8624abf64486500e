#pragma once

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <unistd.h>

#include "engine/audio/audio_system.h"
#include "engine/camera/camera.h"
#include "engine/content/content.h"
#include "engine/physics/box_collider.h"
#include "engine/physics/physics_world.h"
#include "engine/physics/rigidbody.h"
#include "engine/physics/sphere_collider.h"
#include "engine/prefs/preference_store.h"
#include "engine/scene/game_object.h"
#include "engine/scene/time.h"
#include "engine/scene/world.h"
#include "tests/content/fresh_game_world.h"
#include "tests/content/game_content.h"
#include "tests/engine/scene/world_fixture.h"

namespace world_objects_testing {

using game_testing::gameContent;

// Hears the flagged damage messages of weapons, grenades and blasts.
class FlagReceiver : public engine::Component {
public:
  std::vector<bool> heard;
  std::vector<float> at;
  void ApplyDamage(bool headShot) {
    heard.push_back(headShot);
    at.push_back(engine::Time::time());
  }
  static void describe(engine::ClassBuilder<FlagReceiver>& c) {
    c.method("ApplyDamage", &FlagReceiver::ApplyDamage);
  }
};

// Hears damage by amount, as the player does.
class AmountReceiver : public engine::Component {
public:
  std::vector<float> heard;
  void ApplyDamage(float amount) { heard.push_back(amount); }
  static void describe(engine::ClassBuilder<AmountReceiver>& c) {
    c.method("ApplyDamage", &AmountReceiver::ApplyDamage);
  }
};

// An empty world on the game's content with a main camera at the origin looking along +Z, a
// 60 Hz frame step and gravity; physics objects are made by the helpers below.
class WorldObjectsTest : public ::testing::Test {
public:
  void SetUp() override {
    ASSERT_TRUE(m_fresh.open("vantorel_world_objects"));
    auto& world = engine::World::get();
    if (auto* physics = engine::World::get().system<engine::PhysicsWorld>()) {
      physics->setGravity({0, -9.81f, 0});
      physics->resetLayerCollisions();
    }
    engine::GameObject* cam = world.createObject("Main Camera");
    cam->setTag("MainCamera");
    cam->add<engine::Camera>();
    engine::AudioSystem::get()->clearEvents();
  }

  void TearDown() override { m_fresh.close(); }

  engine::TemplateRef tpl(const std::string& path) {
    engine::TemplateRef t = engine::World::get().content()->loadTemplate(path);
    EXPECT_TRUE(static_cast<bool>(t)) << path;
    return t;
  }

  // A fixed box of level geometry.
  engine::GameObject* wall(glm::vec3 position, glm::vec3 size) {
    engine::GameObject* o = engine::World::get().createObject("Wall");
    o->transform().setPosition(position);
    o->add<engine::BoxCollider>()->setSize(size);
    return o;
  }

  // An opponent-like target: a small box collider on a child, the receiver on the root.
  FlagReceiver* target(glm::vec3 position, const std::string& rootTag = "Untagged") {
    auto& world = engine::World::get();
    engine::GameObject* root = world.createObject("Target");
    root->setTag(rootTag);
    root->transform().setPosition(position);
    auto* receiver = root->add<FlagReceiver>();
    engine::GameObject* part = world.createObject("Body");
    part->setParent(root, false);
    part->add<engine::BoxCollider>()->setSize({0.1f, 0.1f, 0.1f});
    return receiver;
  }

  // Names of the clips played at a point since the last clear.
  std::vector<std::string> soundsAtPoint() const {
    std::vector<std::string> names;
    for (auto& e : engine::AudioSystem::get()->events(engine::SoundEventKind::AtPoint))
      names.push_back(e.clip);
    return names;
  }

  template <class T> int count() const {
    return static_cast<int>(engine::World::get().findAll<T>().size());
  }

  void stepFrames(int n) { engine::World::get().stepFrames(n); }
  void advance(double seconds) { engine::World::get().advance(seconds); }
  float now() const { return engine::Time::time(); }

private:
  game_testing::FreshGameWorld m_fresh;
};

} // namespace world_objects_testing
