/*
 * Times how long the game state takes to come up when its root component is added to a new object,
 * once on an empty store and once on a played one. Each iteration resets the world and the
 * preferences with the clock paused, so only the creation itself is measured.
 */
#include <filesystem>
#include <string>

#include <benchmark/benchmark.h>
#include <unistd.h>

#include "engine/content/content.h"
#include "engine/prefs/preference_store.h"
#include "engine/scene/world.h"
#include "game/player/player_r_manager.h"
#include "game/state/game_r.h"
#include "game/state/mode_manager_r.h"
#include "game/state/weapon_manager_r.h"

namespace {

namespace fs = std::filesystem;

std::string makeFolder() {
  // mkdtemp writes the chosen name over the X's in place, so the string has to be a writable
  // local.
  std::string pattern = (fs::temp_directory_path() / "vantorel_bench_XXXXXX").string();
  return ::mkdtemp(pattern.data()) ? pattern : std::string();
}

std::shared_ptr<engine::Content> content() {
  // Opened on the first call and shared by each later run. That first call comes from newRun,
  // outside the timed part.
  static auto c = engine::Content::open(engine::Content::defaultRoot());
  return c;
}

void newRun(const std::string& folder) {
  engine::World::get().resetForTest();
  engine::resetPreferencesForTest(folder);
  engine::World::get().scenes().setContent(content());
}

void startUp() {
  engine::World::get().createObject("Game")->add<GameR>();
}

// The game-state start-up on a first run: the tables parsed, every first-run value stored.
void BM_StartUpFromEmptyStore(benchmark::State& state) {
  std::string folder = makeFolder();
  for (auto _ : state) {
    state.PauseTiming();
    fs::remove(fs::path(folder) / "prefs.json");
    newRun(folder);
    state.ResumeTiming();
    startUp();
    benchmark::DoNotOptimize(PlayerRManager::player.get());
  }
  engine::World::get().resetForTest();
  fs::remove_all(folder);
}
BENCHMARK(BM_StartUpFromEmptyStore)->Unit(benchmark::kMillisecond);

// A later run on a store that holds a played profile.
void BM_StartUpFromFullStore(benchmark::State& state) {
  std::string folder = makeFolder();
  // One untimed start-up creates the managers that the lines below fill with progress.
  newRun(folder);
  startUp();
  for (auto& w : GameR::weaponManager->weapons) {
    w->setLV(3, false);
    w->setBullets(w->bulletsPerClip, false);
  }
  for (int map = 0; map < 5; ++map) GameR::modeManager->setSniperModeLevel(map, 12);
  PlayerRManager::player->setCTJ(true, 20, 5);
  // Written out before the loop, because each iteration resets the preferences on this same folder
  // and has to find the profile there.
  engine::preferences().save();
  for (auto _ : state) {
    state.PauseTiming();
    newRun(folder);
    state.ResumeTiming();
    startUp();
    benchmark::DoNotOptimize(PlayerRManager::player.get());
  }
  engine::World::get().resetForTest();
  fs::remove_all(folder);
}
BENCHMARK(BM_StartUpFromFullStore)->Unit(benchmark::kMillisecond);

} // namespace
