#pragma once

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <unistd.h>

#include "engine/content/content.h"
#include "engine/io/json.h"
#include "engine/prefs/preference_store.h"
#include "engine/scene/game_object.h"
#include "engine/scene/world.h"
#include "game/player/player_r_manager.h"
#include "game/state/game_manager_r.h"
#include "game/state/game_r.h"
#include "game/state/player_r.h"
#include "tests/engine/scene/world_fixture.h"

namespace mission_testing {

// A fresh run of the game on throw-away folders: a data folder for the store and a content
// folder that shares the game's resources but holds the test's own small scenes. Write the
// scenes first, then `openContent()`, then `startUp()` (which needs the game's tables), then
// `loadScene(name)` to switch to one the way the menus do.
class MissionTest : public ::testing::Test {
protected:
  void SetUp() override {
    m_dataFolder = tempFolder("vantorel_mission_data_XXXXXX");
    m_contentFolder = tempFolder("vantorel_mission_content_XXXXXX");
    std::filesystem::path game = engine::Content::defaultRoot();
    std::filesystem::create_directory_symlink(game / "resources",
                                              std::filesystem::path(m_contentFolder) / "resources");
    std::filesystem::create_directory_symlink(game / "streaming",
                                              std::filesystem::path(m_contentFolder) / "streaming");
    std::filesystem::create_directory(std::filesystem::path(m_contentFolder) / "scenes");
    engine::World::get().resetForTest();
    engine::resetPreferencesForTest(m_dataFolder);
  }

  void TearDown() override {
    engine::World::get().resetForTest();
    engine::World::get().scenes().setContent(nullptr);
    std::error_code ec;
    std::filesystem::remove_all(m_dataFolder, ec);
    std::filesystem::remove_all(m_contentFolder, ec);
  }

  // A scene of the given root objects (JSON object texts).
  void writeScene(const std::string& name, const std::vector<std::string>& objects) {
    std::string text = "{\"objects\": [";
    for (size_t i = 0; i < objects.size(); ++i) text += (i ? ", " : "") + objects[i];
    text += "]}";
    std::ofstream(std::filesystem::path(m_contentFolder) / "scenes" /
                  (name + engine::Content::kSceneSuffix))
        << text;
    m_scenes.push_back(name);
  }

  // The content folder with the game's project settings and the scenes written so far.
  void openContent() {
    std::ifstream in(std::filesystem::path(engine::Content::defaultRoot()) / "project.json");
    std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    auto project = engine::json::parse(text);
    ASSERT_TRUE(project.has_value());
    engine::Value::Array scenes;
    for (auto& s : m_scenes) scenes.push_back(engine::Value(s));
    project->set("scenes", engine::Value(std::move(scenes)));
    std::ofstream(std::filesystem::path(m_contentFolder) / "project.json")
        << engine::json::write(*project);
    m_content = engine::Content::open(m_contentFolder);
    ASSERT_NE(m_content, nullptr);
    engine::World::get().scenes().setContent(m_content);
  }

  // The game's start-up, as the menu scene's game-state object runs it.
  void startUp() { engine::World::get().createObject("Game")->add<GameR>(); }

  // Switches to the scene and runs its first frame.
  void loadScene(const std::string& name) {
    ASSERT_TRUE(engine::World::get().loadScene(name));
    engine::World::get().step(engine::World::get().frameStep());
  }

  GameManagerR& manager() { return *GameR::gameManager; }
  PlayerR& player() { return *PlayerRManager::player; }
  engine::PreferenceStore& store() { return engine::preferences(); }

private:
  static std::string tempFolder(const char* pattern) {
    std::string path = (std::filesystem::temp_directory_path() / pattern).string();
    EXPECT_NE(::mkdtemp(path.data()), nullptr);
    return path;
  }

  std::string m_dataFolder;
  std::string m_contentFolder;
  std::vector<std::string> m_scenes;
  std::shared_ptr<engine::Content> m_content;
};

} // namespace mission_testing
