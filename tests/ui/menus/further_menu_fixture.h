#pragma once

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <unistd.h>

#include "engine/audio/audio_system.h"
#include "engine/content/content.h"
#include "engine/input/input.h"
#include "engine/scene/world.h"
#include "engine/widgets/label.h"
#include "engine/widgets/sprite.h"
#include "tests/engine/audio/sound_events.h"
#include "tests/ui/menus/menu_scene_fixture.h"

namespace menus_testing {

// The game's content with the menu scene, the further menu scenes and empty maps, so a test can
// start a mission from those menus without the map's own objects taking part.
inline std::string furtherMenuContentRoot() {
  static const std::string root =
      linkedContentRoot("vantorel_further", {"UI2", "armory", "older_menu"}, 5, nullptr);
  return root;
}

// A run that boots the menu scene, as the app does, and then loads a further menu scene.
class FurtherMenuTest : public MenuSceneTest {
protected:
  void SetUp() override { startOn(furtherMenuContentRoot()); }

  void enterScene(const std::string& name) {
    ASSERT_TRUE(world().loadScene("UI2"));
    world().stepFrames(1); // the menu scene's start-up builds the tables
    ASSERT_TRUE(world().loadScene(name));
    world().stepFrames(2);
    ASSERT_EQ(world().activeScene().name, name);
  }

  // Taps the widget and lets the frame deliver it; false when it is not on screen.
  bool tap(const std::string& path) {
    if (engine::Input::get().tapWidget(path) < 0) return false;
    world().stepFrames(2);
    return true;
  }

  std::vector<std::string> played() const { return engine::testing::playedClips(); }
  void clearSounds() { engine::AudioSystem::get()->clearEvents(); }
};

} // namespace menus_testing
