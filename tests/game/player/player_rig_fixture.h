#pragma once

#include <filesystem>
#include <memory>
#include <string>

#include <gtest/gtest.h>
#include <unistd.h>

#include "engine/audio/audio_system.h"
#include "engine/content/content.h"
#include "engine/content/scene_builder.h"
#include "engine/input/input.h"
#include "engine/physics/rigidbody.h"
#include "engine/platform/screen.h"
#include "engine/prefs/preference_store.h"
#include "engine/scene/game_object.h"
#include "engine/scene/world.h"
#include "game/player/camera_kick.h"
#include "game/player/fps_player.h"
#include "game/player/fps_rigid_body_walker.h"
#include "game/player/player_r_manager.h"
#include "game/player/player_weapons.h"
#include "game/player/smooth_mouse_look.h"
#include "game/state/game_manager_r.h"
#include "game/state/game_r.h"
#include "tests/content/game_content.h"
#include "tests/engine/scene/world_fixture.h"
#include "ui/ingame/play_ui.h"

namespace player_testing {

using game_testing::gameContent;

// The player test map with its rig, HUD buttons and stick, on a fresh run of the game state:
// a new player record at full health, a game manager, the default 800 x 480 screen and a
// 60 Hz frame step. Presses go through the HUD's real buttons, so the flags are set in the
// input step as in play.
class PlayerRigTest : public ::testing::Test {
public:
  void SetUp() override {
    std::string pattern =
        (std::filesystem::temp_directory_path() / "vantorel_player_XXXXXX").string();
    ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
    m_dataFolder = pattern;
    engine::Screen::reset();
    auto& world = engine::World::get();
    world.resetForTest();
    engine::resetPreferencesForTest(m_dataFolder);
    world.scenes().setContent(gameContent());
    world.setFrameStep(1.0 / 60.0);
    PlayerRManager::player = std::make_unique<PlayerR>();
    GameR::gameManager = std::make_unique<GameManagerR>();
    GameR::sensitivityValue = 0.5f;
  }

  void TearDown() override {
    engine::World::get().resetForTest();
    engine::World::get().scenes().setContent(nullptr);
    std::error_code ec;
    std::filesystem::remove_all(m_dataFolder, ec);
  }

  // Builds the map and lets the player settle on the floor for `settle` seconds.
  void buildMap(double settle = 1.0) {
    engine::testing::LogCapture log;
    auto map = engine::World::get().content()->scene("player_test_map");
    ASSERT_NE(map, nullptr);
    ASSERT_TRUE(map->errors.empty()) << map->errors.front();
    std::vector<const engine::ObjectDesc*> roots;
    for (auto& r : map->roots) roots.push_back(&r);
    auto built = engine::SceneBuilder::build(*map, roots, nullptr);
    ASSERT_TRUE(built.errors.empty()) << built.errors.front();
    engine::World::get().advance(settle);
    EXPECT_TRUE(log.errors().empty()) << log.errors().front();
    ASSERT_NE(playerObject(), nullptr);
    ASSERT_NE(walker(), nullptr);
    ASSERT_NE(state(), nullptr);
  }

  engine::GameObject* playerObject() const { return engine::World::get().findWithTag("Player"); }
  FPSRigidBodyWalker* walker() const { return playerObject()->get<FPSRigidBodyWalker>(); }
  FPSPlayer* state() const { return playerObject()->get<FPSPlayer>(); }
  engine::Rigidbody* body() const { return playerObject()->get<engine::Rigidbody>(); }
  CameraKick* kick() const { return engine::World::get().findFirst<CameraKick>(); }
  SmoothMouseLook* look() const { return engine::World::get().findFirst<SmoothMouseLook>(); }
  PlayerWeapons* weapons() const { return engine::World::get().findFirst<PlayerWeapons>(); }
  PlayUI* hud() const { return PlayUI::playUIScript.get(); }
  PlayerR& record() const { return *PlayerRManager::player; }
  float feet() const {
    return playerObject()->transform().position().y - walker()->capsuleHeight() * 0.5f;
  }

  // A HUD button tapped as a thumb taps it (the click lands with the release, one frame
  // later); returns once a physics step has run after the click.
  void press(const std::string& button) {
    ASSERT_GE(engine::Input::get().tapWidget(button), 0) << button;
    stepFrames(4);
  }
  void stepFrames(int n) { engine::World::get().stepFrames(n); }
  void advance(double seconds) { engine::World::get().advance(seconds); }

  // Moves the player somewhere, at rest.
  void teleport(glm::vec3 position) {
    playerObject()->transform().setPosition(position);
    body()->setVelocity(glm::vec3(0.0f));
  }

  // Clips played at a point (pain, landing, steps) since the last clear, by name.
  std::vector<std::string> soundsAtPoint() const {
    std::vector<std::string> names;
    for (auto& e : engine::AudioSystem::get()->events(engine::SoundEventKind::AtPoint))
      names.push_back(e.clip);
    return names;
  }
  void clearSounds() { engine::AudioSystem::get()->clearEvents(); }

private:
  std::string m_dataFolder;
};

} // namespace player_testing
