#include <chrono>
#include <cmath>
#include <filesystem>
#include <string>
#include <vector>

#include <benchmark/benchmark.h>
#include <unistd.h>

#include "bench/allocation_counter.h"
#include "bench/sniper_map_start.h"
#include "engine/navigation/navigation_world.h"
#include "engine/physics/physics_world.h"
#include "engine/runtime/runtime.h"
#include "engine/scene/game_object.h"
#include "engine/scene/world.h"
#include "game/missions/gangster_manager_s.h"
#include "game/missions/gangster_s.h"
#include "game/state/game_r.h"
#include "game/state/game_state.h"
#include "game/state/map_manager_r.h"
#include "game/state/mode_manager_r.h"

namespace {

namespace fs = std::filesystem;

std::vector<GangsterS*> liveGangsters() {
  std::vector<GangsterS*> out;
  for (engine::GameObject* o : engine::World::get().findAllWithTag("Gangsters"))
    if (auto* g = o->get<GangsterS>()) out.push_back(g);
  return out;
}

// The menu's start-up, then a sniper mission of a late level on `map` with a full wave of
// five gangsters, all of them alerted and allowed to fight. False when the scene gives none.
bool startSniperMission(const std::string& folder, int map) {
  if (!bench::startSniperMap(folder, map)) return false;
  engine::World& world = engine::World::get();
  GangsterManagerS* manager = GangsterManagerS::gangsterManagerScript.get();
  if (!manager) return false;
  for (int i = 0; i < 50 && liveGangsters().size() < 5; ++i) manager->makeGangstersWaveDelay();
  world.stepFrames(1);
  // They shoot and miss, so that the player lives and the mission goes on for the whole run.
  for (GangsterS* g : liveGangsters()) g->hitPlayRandom = 0;
  GangsterS::crossFireState = CrossFireState::CrossFire;
  GangsterS::fightingGCount = 5;
  world.advance(1);
  return liveGangsters().size() == 5 && GameR::gameState == GameState::GAMEPLAY;
}

// A sniper mission of `map` in a fresh data folder for one bench, torn down at its end.
class SniperMission {
public:
  explicit SniperMission(int map) {
    std::string pattern = (fs::temp_directory_path() / "vantorel_bench_XXXXXX").string();
    if (::mkdtemp(pattern.data())) m_folder = pattern;
    m_started = startSniperMission(m_folder, map);
  }
  ~SniperMission() {
    engine::World::get().resetForTest();
    if (!m_folder.empty()) fs::remove_all(m_folder);
  }
  SniperMission(const SniperMission&) = delete;
  SniperMission& operator=(const SniperMission&) = delete;

  // False (and the bench skipped) when the map gave no full wave.
  bool started(benchmark::State& state) const {
    if (!m_started) state.SkipWithError("the map gave no full sniper wave");
    return m_started;
  }

private:
  std::string m_folder;
  bool m_started = false;
};

// Thins the wave out to `wanted` gangsters, or places more of its template around the wave's
// points, all of them fighting, then lets a second of frames settle them.
void setOpponents(size_t wanted) {
  engine::World& world = engine::World::get();
  std::vector<GangsterS*> wave = liveGangsters();
  for (size_t i = wanted; i < wave.size(); ++i) world.destroy(wave[i]->gameObject());
  GangsterManagerS* manager = GangsterManagerS::gangsterManagerScript.get();
  for (size_t i = wave.size(); i < wanted; ++i) {
    glm::vec3 at = wave[i % wave.size()]->transform().position();
    float turn = 2.39996f * static_cast<float>(i); // golden angle: no two in one place
    at += glm::vec3(std::cos(turn), 0.0f, std::sin(turn)) * (0.8f + 0.1f * static_cast<float>(i));
    world.instantiate(manager->gangster, at, glm::quat(1, 0, 0, 0));
  }
  world.stepFrames(1);
  for (GangsterS* g : liveGangsters()) g->hitPlayRandom = 0;
  GangsterS::fightingGCount = static_cast<int>(wanted);
  world.stepFrames(60);
}

// Wall seconds spent inside Bullet and Detour so far.
double librarySeconds() {
  engine::World& world = engine::World::get();
  auto* physics = world.system<engine::PhysicsWorld>();
  auto* navigation = world.system<engine::NavigationWorld>();
  return (physics ? physics->librarySeconds() : 0.0) +
         (navigation ? navigation->librarySeconds() : 0.0);
}

// One measured frame, kept out of line so that an instruction profile can collect it alone
// (valgrind --tool=callgrind --toggle-collect='*measuredFrame*').
[[gnu::noinline]] void measuredFrame(engine::World& world) {
  world.stepFrames(1);
}

// One whole frame of the mission: the player rig, physics, navigation, animation and the
// mission's own components.
void BM_SniperFrame(benchmark::State& state) {
  SniperMission mission(static_cast<int>(state.range(0)));
  if (!mission.started(state)) return;
  engine::World& world = engine::World::get();
  for (auto _ : state) world.stepFrames(1);
  state.counters["gangsters"] = static_cast<double>(liveGangsters().size());
  state.counters["playing"] = GameR::gameState == GameState::GAMEPLAY ? 1 : 0;
  int busy = 0;
  for (GangsterS* g : liveGangsters())
    busy += g->gState == GangsterStateS::Fighting || g->gState == GangsterStateS::FindingPlayer ||
            g->gState == GangsterStateS::Reload;
  state.counters["fighting"] = busy;
}
BENCHMARK(BM_SniperFrame)->Arg(1)->Arg(4)->Iterations(3000)->Unit(benchmark::kMillisecond);

// The mission manager's and the gangsters' own per-frame work in the same mission, timed alone:
// their components are switched off in the frame and run by hand after it.
void BM_SniperMissionAndOpponents(benchmark::State& state) {
  SniperMission mission(static_cast<int>(state.range(0)));
  if (!mission.started(state)) return;
  engine::World& world = engine::World::get();
  GangsterManagerS* manager = GangsterManagerS::gangsterManagerScript.get();
  manager->setEnabled(false);
  std::vector<engine::Ref<GangsterS>> gangsters;
  for (GangsterS* g : liveGangsters()) {
    g->setEnabled(false);
    gangsters.emplace_back(g);
  }
  for (auto _ : state) {
    world.stepFrames(1);
    auto begin = std::chrono::steady_clock::now();
    manager->update();
    for (auto& g : gangsters)
      if (g) g->update();
    auto end = std::chrono::steady_clock::now();
    state.SetIterationTime(std::chrono::duration<double>(end - begin).count());
  }
}
BENCHMARK(BM_SniperMissionAndOpponents)
    ->Arg(1)
    ->Arg(4)
    ->UseManualTime()
    ->Iterations(3000)
    ->Unit(benchmark::kMicrosecond);

// The opponents table: a sniper frame of the same mission with 0, 5, 10, 20 and 40 gangsters,
// split into the libraries' part (every call into Bullet and Detour, timed inside the frame:
// the step, the crowd, the queries) and ours.
void BM_SniperFrameOpponents(benchmark::State& state) {
  SniperMission mission(1);
  if (!mission.started(state)) return;
  engine::World& world = engine::World::get();
  setOpponents(static_cast<size_t>(state.range(0)));
  double frameSeconds = 0, libSeconds = 0;
  for (auto _ : state) {
    const double libraryBefore = librarySeconds();
    const auto begin = std::chrono::steady_clock::now();
    measuredFrame(world);
    frameSeconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - begin).count();
    libSeconds += librarySeconds() - libraryBefore;
  }
  const double frames = static_cast<double>(state.iterations());
  state.counters["gangsters"] = static_cast<double>(liveGangsters().size());
  state.counters["frame_us"] = 1e6 * frameSeconds / frames;
  state.counters["library_us"] = 1e6 * libSeconds / frames;
  state.counters["own_us"] = 1e6 * (frameSeconds - libSeconds) / frames;
  state.counters["playing"] = GameR::gameState == GameState::GAMEPLAY ? 1 : 0;
}
BENCHMARK(BM_SniperFrameOpponents)
    ->Arg(0)
    ->Arg(5)
    ->Arg(10)
    ->Arg(20)
    ->Arg(40)
    ->Iterations(2000)
    ->Unit(benchmark::kMicrosecond);

// Heap allocations per steady-state frame of the same mission, in all of the process (the
// libraries included), after a second of frames has settled the pools and caches.
void BM_SniperFrameAllocations(benchmark::State& state) {
  SniperMission mission(static_cast<int>(state.range(0)));
  if (!mission.started(state)) return;
  engine::World& world = engine::World::get();
  world.stepFrames(60);
  constexpr int kFrames = 600;
  uint64_t allocations = 0;
  for (auto _ : state) {
    uint64_t before = allocationCount();
    world.stepFrames(kFrames);
    allocations += allocationCount() - before;
  }
  state.counters["allocs_per_frame"] =
      static_cast<double>(allocations) / (static_cast<double>(state.iterations()) * kFrames);
  state.counters["playing"] = GameR::gameState == GameState::GAMEPLAY ? 1 : 0;
}
BENCHMARK(BM_SniperFrameAllocations)->Arg(1)->Iterations(1)->Unit(benchmark::kMillisecond);

} // namespace
