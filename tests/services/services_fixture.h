#pragma once

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include <gtest/gtest.h>
#include <unistd.h>

#include "engine/content/content.h"
#include "engine/prefs/preference_store.h"
#include "engine/runtime/runtime.h"
#include "engine/scene/world.h"
#include "game/player/player_r_manager.h"
#include "game/state/game_r.h"
#include "game/state/prop_manager_r.h"
#include "game/state/weapon_manager_r.h"
#include "sdk/ads/sdk_gdpr_consent_dialog.h"
#include "tests/engine/scene/world_fixture.h"

namespace services_testing {

namespace fs = std::filesystem;

// The game's tables and templates with a build list of two empty scenes: "UI2" (scene 0, the
// menu) and "map1" (scene 1, a mission), so tests choose where a hand-out happens.
inline std::shared_ptr<engine::Content> twoSceneContent() {
  static std::shared_ptr<engine::Content> content = [] {
    fs::path root = fs::temp_directory_path() / ("vantorel_services_" + std::to_string(::getpid()));
    fs::path game = engine::Content::defaultRoot();
    std::error_code ec;
    fs::remove_all(root, ec);
    fs::create_directories(root / "scenes");
    for (const char* folder : {"resources", "streaming"})
      if (fs::exists(game / folder)) fs::create_directory_symlink(game / folder, root / folder);
    std::ifstream in(game / "project.json");
    std::string project((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    auto list = project.find("\"scenes\"");
    auto end = project.find(']', list);
    project.replace(list, end + 1 - list, "\"scenes\": [\"UI2\", \"map1\"]");
    std::ofstream(root / "project.json") << project;
    for (const char* scene : {"UI2", "map1"})
      std::ofstream(root / "scenes" / (std::string(scene) + ".scene.json")) << "{\"objects\": []}";
    static const fs::path removeAtExit = root;
    std::atexit([] {
      std::error_code ignored;
      fs::remove_all(removeAtExit, ignored);
    });
    return engine::Content::open(root.string());
  }();
  return content;
}

// A fresh run of the game on a throw-away data folder, with the game-state start-up done in
// the menu scene and the log captured.
class ServicesTest : public ::testing::Test {
protected:
  void SetUp() override {
    std::string pattern = (fs::temp_directory_path() / "vantorel_services_XXXXXX").string();
    ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
    m_dataFolder = pattern;
    engine::World::get().resetForTest();
    engine::resetPreferencesForTest(m_dataFolder);
    engine::World::get().scenes().setContent(twoSceneContent());
    enterScene("UI2");
    world().createObject("Game")->add<GameR>();
  }

  void TearDown() override {
    engine::World::get().resetForTest();
    engine::World::get().scenes().setContent(nullptr);
    std::error_code ec;
    fs::remove_all(m_dataFolder, ec);
  }

  engine::World& world() { return engine::World::get(); }
  void enterScene(const std::string& name) {
    ASSERT_TRUE(world().loadScene(name));
    world().stepFrames(1);
    ASSERT_EQ(world().activeScene().name, name);
  }
  // Lets the kit settle consent and load its first ads, then answers the consent dialog.
  void settleKit() {
    world().advance(3);
    if (auto* dialog = world().findFirst<SdkGDPRConsentDialog>()) dialog->Close();
    world().advance(1);
  }

  PlayerR& player() { return *PlayerRManager::player; }
  PropR& medical() { return *GameR::propManager->medical; }
  PropR& grenade() { return *GameR::propManager->getCurSelectedGrenades(); }
  WeaponR& grenadeInHand() { return *GameR::weaponManager->GetWeapon(23); }
  engine::PreferenceStore& store() { return engine::preferences(); }

  engine::testing::LogCapture logs;
  std::string m_dataFolder;
};

} // namespace services_testing
