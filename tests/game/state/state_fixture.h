#pragma once

#include <filesystem>
#include <memory>
#include <string>
#include <string_view>

#include <gtest/gtest.h>
#include <unistd.h>

#include "engine/content/content.h"
#include "engine/prefs/preference_store.h"
#include "engine/scene/world.h"
#include "game/player/player_r_manager.h"
#include "game/state/game_r.h"
#include "tests/content/game_content.h"

namespace state_testing {

using game_testing::gameContent;

// A fresh run of the game on a throw-away data folder: every static of the game state is back
// at its start value and the preference store is bound to the folder. `restart()` starts a new
// run on the same folder, as the app does after being closed; what was not saved is gone.
class StateTest : public ::testing::Test {
protected:
  void SetUp() override {
    std::string pattern =
        (std::filesystem::temp_directory_path() / "vantorel_state_XXXXXX").string();
    ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
    m_dataFolder = pattern;
    restart();
  }

  void TearDown() override {
    engine::World::get().resetForTest();
    engine::World::get().scenes().setContent(nullptr);
    std::error_code ec;
    std::filesystem::remove_all(m_dataFolder, ec);
  }

  // A new run of the app on an empty data folder, as after a fresh install.
  void freshInstall() {
    engine::World::get().resetForTest();
    std::error_code ec;
    for (std::string_view name :
         {engine::PreferenceStore::FileName, engine::PreferenceStore::BackupFileName})
      std::filesystem::remove(std::filesystem::path(m_dataFolder) / name, ec);
    restart();
  }

  void restart() {
    engine::World::get().resetForTest();
    engine::resetPreferencesForTest(m_dataFolder);
    engine::World::get().scenes().setContent(gameContent());
  }

  // Creates a game-state object, whose creation runs the start-up.
  GameR* startUp() { return engine::World::get().createObject("Game")->add<GameR>(); }

  engine::PreferenceStore& store() { return engine::preferences(); }
  PlayerR& player() { return *PlayerRManager::player; }

  std::string m_dataFolder;
};

} // namespace state_testing
