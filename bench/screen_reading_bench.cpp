#include <chrono>
#include <filesystem>
#include <string>
#include <vector>

#include <benchmark/benchmark.h>
#include <unistd.h>

#include "app/autopilot/screen_view.h"
#include "bench/sniper_map_start.h"
#include "engine/platform/screen.h"
#include "engine/runtime/runtime.h"
#include "engine/scene/world.h"
#include "game/missions/gangster_manager_s.h"
#include "game/state/game_r.h"
#include "game/state/game_state.h"
#include "game/state/map_manager_r.h"
#include "game/state/mode_manager_r.h"

namespace {

namespace fs = std::filesystem;

// What the autopilot reads of the screen in one frame of a mission: its look at the clickable
// widgets (ten times a second, so every sixth frame), the HUD's texts its pilots follow each
// frame, and the free spots its hands try when they put a finger down (about once a second).
[[gnu::noinline]] int readLikeTheAutopilot(int64_t frame) {
  int seen = 0;
  if (frame % 6 == 0) seen += static_cast<int>(ScreenView::clickable().size());
  for (const char* name :
       {"TimePanel/LeftTime", "lefttop/CoinsCount", "ClipCount/GunClip", "lefttop/BloodLabel",
        "MedicalBtn/MedicalCount", "PlayPanel/top/Task", "PlayPanel/top/TaskPanel/TaskName"})
    seen += ScreenView::text(name).has_value();
  if (frame % 60 != 0) return seen;
  const auto w = static_cast<float>(engine::Screen::width());
  const auto h = static_cast<float>(engine::Screen::height());
  for (glm::vec2 home : {glm::vec2{0.7f, 0.5f}, {0.5f, 0.55f}, {0.4f, 0.7f}})
    seen += ScreenView::isFree(home * glm::vec2(w, h));
  return seen;
}

// A mission frame and the autopilot's reading of the screen after it, timed apart: the
// reading's share of the two is what a run with the autopilot spends on looking.
void BM_ScreenReadingShare(benchmark::State& state) {
  std::string pattern = (fs::temp_directory_path() / "vantorel_bench_XXXXXX").string();
  std::string folder = ::mkdtemp(pattern.data()) ? pattern : std::string();
  if (!bench::startSniperMap(folder, 1)) {
    state.SkipWithError("the sniper mission did not start");
    return;
  }
  engine::World& world = engine::World::get();
  world.stepFrames(60);
  double frameSeconds = 0, readingSeconds = 0;
  int64_t frame = 0;
  for (auto _ : state) {
    const auto begin = std::chrono::steady_clock::now();
    world.stepFrames(1);
    const auto stepped = std::chrono::steady_clock::now();
    benchmark::DoNotOptimize(readLikeTheAutopilot(frame++));
    const auto read = std::chrono::steady_clock::now();
    frameSeconds += std::chrono::duration<double>(stepped - begin).count();
    readingSeconds += std::chrono::duration<double>(read - stepped).count();
  }
  const double frames = static_cast<double>(state.iterations());
  state.counters["frame_us"] = 1e6 * frameSeconds / frames;
  state.counters["reading_us"] = 1e6 * readingSeconds / frames;
  // By time, as the goal is set: at most 2% of a frame and its reading. The share by
  // instructions is lower, since the reading follows a frame that has pushed the widget trees
  // and labels out of the caches; callgrind gives it (the inclusive cost of
  // readLikeTheAutopilot against that of engine::World::stepFrames, less its 60 first frames).
  state.counters["reading_pct"] = 100.0 * readingSeconds / (frameSeconds + readingSeconds);
  state.SetLabel("reading_pct: reading share by steady-clock time, goal <= 2");
  state.counters["playing"] = GameR::gameState == GameState::GAMEPLAY ? 1 : 0;
  world.resetForTest();
  fs::remove_all(folder);
}
BENCHMARK(BM_ScreenReadingShare)->Iterations(3000)->Unit(benchmark::kMicrosecond);

} // namespace
