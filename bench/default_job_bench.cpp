#include <cstdio>
#include <filesystem>
#include <string>

#include <benchmark/benchmark.h>
#include <unistd.h>

#include "app/autopilot/autopilot.h"
#include "app/autopilot/run_report.h"
#include "engine/content/content.h"
#include "engine/runtime/runtime.h"
#include "engine/scene/world.h"
#include "game/missions/gangster_manager_s.h"
#include "game/state/game_manager_r.h"
#include "game/state/game_mode.h"
#include "game/state/game_r.h"
#include "game/state/game_state.h"
#include "game/state/map_manager_r.h"
#include "game/state/mode_manager_r.h"

namespace {

namespace fs = std::filesystem;

std::string makeFolder() {
  std::string pattern = (fs::temp_directory_path() / "vantorel_job_XXXXXX").string();
  return ::mkdtemp(pattern.data()) ? pattern : std::string();
}

// A fresh run of the runner in process: the menu scene booted on an empty data folder.
bool boot(const std::string& data) {
  fs::remove_all(data);
  fs::create_directories(data);
  engine::RuntimeOptions options;
  options.dataFolder = data;
  options.contentRoot = engine::Content::defaultRoot();
  options.seed = 1;
  if (!engine::startRuntime(options)) return false;
  return engine::World::get().loadScene(0);
}

// The default job, simulated as fast as the machine goes: menus, one sniper mission played by
// the autopilot, back to the menu. Counters: game seconds simulated per wall second.
void BM_DefaultJob(benchmark::State& state) {
  std::string data = makeFolder();
  std::FILE* sink = std::fopen("/dev/null", "w");
  double gameSeconds = 0;
  bool won = true;
  for (auto _ : state) {
    if (!boot(data)) {
      state.SkipWithError("the menu scene did not boot");
      break;
    }
    engine::World& world = engine::World::get();
    RunReport report(sink);
    Autopilot pilot(Autopilot::Settings{}, report);
    while (!pilot.done() && world.clock().unscaledTime() < 900) {
      pilot.frame();
      world.step(world.frameStep());
      report.frame();
    }
    report.finish();
    gameSeconds += world.clock().unscaledTime();
    won = won && !report.results().empty() && report.results().back().win;
  }
  state.counters["game_s_per_wall_s"] =
      benchmark::Counter(gameSeconds, benchmark::Counter::kIsRate);
  if (!won) state.SkipWithError("the autopilot did not win its mission");
  std::fclose(sink);
  engine::World::get().resetForTest();
  fs::remove_all(data);
}
BENCHMARK(BM_DefaultJob)->Unit(benchmark::kMillisecond)->UseRealTime();

// A sniper mission of level 3 (a 170 s time limit) on map 1, entered directly, which the
// autopilot lets run out without firing: the cost of a long mission's frames alone.
void BM_LongMissionByTime(benchmark::State& state) {
  std::string data = makeFolder();
  std::FILE* sink = std::fopen("/dev/null", "w");
  double missionSeconds = 0;
  for (auto _ : state) {
    state.PauseTiming();
    if (!boot(data)) {
      state.SkipWithError("the menu scene did not boot");
      break;
    }
    engine::World& world = engine::World::get();
    world.step(world.frameStep());
    GameR::modeManager->setCurMode(GameMode::SniperMode);
    GameR::mapManager->SetCurMapIndex(1);
    GangsterManagerS::curSelectLevel = 3;
    world.loadScene("map1");
    world.step(world.frameStep());
    RunReport report(sink);
    Autopilot::Settings settings;
    settings.fire = false;
    Autopilot pilot(settings, report);
    double start = world.clock().unscaledTime();
    state.ResumeTiming();
    while (GameR::gameManager && !GameR::gameManager->bGameOver &&
           world.clock().unscaledTime() - start < 600) {
      pilot.frame();
      world.step(world.frameStep());
      report.frame();
    }
    missionSeconds += world.clock().unscaledTime() - start;
  }
  state.counters["game_s_per_wall_s"] =
      benchmark::Counter(missionSeconds, benchmark::Counter::kIsRate);
  std::fclose(sink);
  engine::World::get().resetForTest();
  fs::remove_all(data);
}
BENCHMARK(BM_LongMissionByTime)->Unit(benchmark::kMillisecond)->UseRealTime();

// From an empty data folder to the main menu after the start splash.
void BM_StartUpToMainMenu(benchmark::State& state) {
  std::string data = makeFolder();
  for (auto _ : state) {
    if (!boot(data)) {
      state.SkipWithError("the menu scene did not boot");
      break;
    }
    engine::World& world = engine::World::get();
    world.step(world.frameStep()); // the scene comes in and its splash goes up
    while (GameR::gameState != GameState::MENU && world.clock().unscaledTime() < 30)
      world.step(world.frameStep());
    if (GameR::gameState != GameState::MENU) state.SkipWithError("the main menu never showed");
  }
  engine::World::get().resetForTest();
  fs::remove_all(data);
}
BENCHMARK(BM_StartUpToMainMenu)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace
