#pragma once

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <initializer_list>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <unistd.h>

#include "engine/content/content.h"
#include "engine/input/input_script.h"
#include "engine/input/script_runner.h"
#include "engine/platform/screen.h"
#include "engine/prefs/preference_store.h"
#include "engine/runtime/runtime.h"
#include "engine/scene/game_object.h"
#include "engine/scene/world.h"
#include "engine/widgets/label.h"
#include "engine/widgets/sprite.h"
#include "game/player/player_r_manager.h"
#include "game/state/game_r.h"
#include "game/state/game_state.h"
#include "sdk/ads/sdk_gdpr_consent_dialog.h"
#include "tests/engine/scene/world_fixture.h"

namespace menus_testing {

namespace fs = std::filesystem;

// A content folder of the test run, `<temp>/<name>_<pid>`, made on the game's own: its
// resources and streaming folders and the `scenes` that exist linked, maps 1 to `emptyMaps`
// replaced by empty scenes, and its project file passed through `project`. Removed when the
// test program ends.
inline std::string linkedContentRoot(const std::string& name,
                                     std::initializer_list<const char*> scenes, int emptyMaps,
                                     const std::function<void(std::string&)>& project) {
  fs::path dir = fs::temp_directory_path() / (name + "_" + std::to_string(::getpid()));
  fs::path game = engine::Content::defaultRoot();
  std::error_code ec;
  fs::remove_all(dir, ec);
  fs::create_directories(dir / "scenes");
  for (const char* folder : {"resources", "streaming"})
    fs::create_directory_symlink(game / folder, dir / folder);
  for (const char* scene : scenes)
    if (fs::exists(game / "scenes" / (std::string(scene) + ".scene.json")))
      fs::create_symlink(game / "scenes" / (std::string(scene) + ".scene.json"),
                         dir / "scenes" / (std::string(scene) + ".scene.json"));
  for (int n = 1; n <= emptyMaps; ++n)
    std::ofstream(dir / "scenes" / ("map" + std::to_string(n) + ".scene.json"))
        << "{\"objects\": []}";
  std::ifstream in(game / "project.json");
  std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  if (project) project(text);
  std::ofstream(dir / "project.json") << text;
  static std::vector<fs::path> removeAtExit;
  if (removeAtExit.empty())
    std::atexit([] {
      std::error_code ignored;
      for (const fs::path& made : removeAtExit) fs::remove_all(made, ignored);
    });
  removeAtExit.push_back(dir);
  return dir.string();
}

// The game's content with the authored menu scene and an empty "map1", so a test can leave the
// menu for a map and come back without the map's own objects taking part.
inline std::string menuContentRoot() {
  static const std::string root =
      linkedContentRoot("vantorel_menus", {"UI2"}, 1, [](std::string& project) {
        auto list = project.find("\"scenes\"");
        auto end = project.find(']', list);
        project.replace(list, end + 1 - list, "\"scenes\": [\"UI2\", \"map1\"]");
      });
  return root;
}

// A fresh run of the game that boots the menu scene as the app does, with the preference store
// in memory and a 1/60 s frame step. Players act through scripts of touches and keys.
class MenuSceneTest : public ::testing::Test {
protected:
  void SetUp() override { startOn(menuContentRoot()); }
  void TearDown() override {
    engine::ScriptRunner::setStateProvider(nullptr);
    world().resetForTest();
  }

  engine::World& world() { return engine::World::get(); }

  // Starts the runtime on the content at `root`, as the app does.
  void startOn(const std::string& root) {
    engine::Screen::reset();
    engine::RuntimeOptions options;
    options.contentRoot = root;
    ASSERT_TRUE(engine::startRuntime(options));
    world().setFrameStep(1.0 / 60.0);
    engine::ScriptRunner::setStateProvider([] { return gameStateName(GameR::gameState); });
  }

  // Loads the menu scene; its first frame runs the start-up of every screen.
  void enterMenu() {
    ASSERT_TRUE(world().loadScene("UI2"));
    world().stepFrames(1);
    ASSERT_EQ(world().activeScene().name, "UI2");
  }
  // The first visit through the splash to the main menu, with the kit's consent answered so
  // that rewarded advertisements can load.
  void toMainMenu() {
    enterMenu();
    world().advance(3);
    if (auto* dialog = world().findFirst<SdkGDPRConsentDialog>()) dialog->Close();
    world().advance(1.1);
    ASSERT_EQ(GameR::gameState, GameState::MENU);
  }

  // Plays script lines; a failing step fails the test with its line.
  bool play(const std::string& text) {
    std::string error;
    auto script = engine::InputScript::parse(text, &error);
    EXPECT_TRUE(script) << error;
    if (!script) return false;
    engine::ScriptRunner runner;
    bool ok = runner.run(*script);
    EXPECT_TRUE(ok) << runner.error() << "\n" << text;
    return ok;
  }

  // The object at a path below the widget root ("Store/WeaponTab"), inactive ones too.
  engine::GameObject* ui(const std::string& path) {
    for (engine::GameObject* o : world().objects(true))
      if (!o->parent() && o->name() == "UI Root") return o->findChild(path);
    return nullptr;
  }
  bool shown(const std::string& path) {
    engine::GameObject* o = ui(path);
    return o && o->activeInHierarchy();
  }
  std::string text(const std::string& path) {
    engine::GameObject* o = ui(path);
    auto* label = o ? o->get<engine::Label>() : nullptr;
    return label ? label->getText() : "<no label " + path + ">";
  }
  std::string spriteOf(const std::string& path) {
    engine::GameObject* o = ui(path);
    auto* sprite = o ? o->get<engine::Sprite>() : nullptr;
    return sprite ? sprite->getSpriteName() : "<no sprite " + path + ">";
  }

  PlayerR& player() { return *PlayerRManager::player; }

  engine::testing::LogCapture log;
};

} // namespace menus_testing
