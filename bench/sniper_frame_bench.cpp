#include <chrono>
#include <cmath>
#include <filesystem>
#include <string>
#include <vector>

#include <benchmark/benchmark.h>
#include <unistd.h>

#include "bench/allocation_counter.h"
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
  engine::RuntimeOptions options;
  options.dataFolder = folder;
  if (!engine::startRuntime(options)) return false;
  engine::World& world = engine::World::get();
  if (!world.loadScene(0)) return false;
  world.advance(2);
  if (!GameR::modeManager || !GameR::mapManager) return false;
  GameR::modeManager->setCurMode(GameMode::SniperMode);
  GameR::mapManager->SetCurMapIndex(map);
  GangsterManagerS::curSelectLevel = 1 + 5 * 20; // position 0, quota 103
  if (!world.loadScene("map" + std::to_string(map))) return false;
  world.advance(4);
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

// One whole frame of the mission: the player rig, physics, navigation, animation and the
// mission's own components.
void BM_SniperFrame(benchmark::State& state) {
  std::string pattern = (fs::temp_directory_path() / "vantorel_bench_XXXXXX").string();
  std::string folder = ::mkdtemp(pattern.data()) ? pattern : std::string();
  if (!startSniperMission(folder, static_cast<int>(state.range(0)))) {
    state.SkipWithError("the map gave no full sniper wave");
    return;
  }
  engine::World& world = engine::World::get();
  for (auto _ : state) world.stepFrames(1);
  state.counters["gangsters"] = static_cast<double>(liveGangsters().size());
  state.counters["playing"] = GameR::gameState == GameState::GAMEPLAY ? 1 : 0;
  int busy = 0;
  for (GangsterS* g : liveGangsters())
    busy += g->gState == GangsterStateS::Fighting || g->gState == GangsterStateS::FindingPlayer ||
            g->gState == GangsterStateS::Reload;
  state.counters["fighting"] = busy;
  world.resetForTest();
  fs::remove_all(folder);
}
BENCHMARK(BM_SniperFrame)->Arg(1)->Arg(4)->Iterations(3000)->Unit(benchmark::kMillisecond);

// The mission manager's and the gangsters' own per-frame work in the same mission, timed alone:
// their components are switched off in the frame and run by hand after it.
void BM_SniperMissionAndOpponents(benchmark::State& state) {
  std::string pattern = (fs::temp_directory_path() / "vantorel_bench_XXXXXX").string();
  std::string folder = ::mkdtemp(pattern.data()) ? pattern : std::string();
  if (!startSniperMission(folder, static_cast<int>(state.range(0)))) {
    state.SkipWithError("the map gave no full sniper wave");
    return;
  }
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
  world.resetForTest();
  fs::remove_all(folder);
}
BENCHMARK(BM_SniperMissionAndOpponents)
    ->Arg(1)
    ->Arg(4)
    ->UseManualTime()
    ->Iterations(3000)
    ->Unit(benchmark::kMicrosecond);

// The opponents table: a sniper frame of the same mission with 0, 5, 10, 20 and 40 gangsters
// (the wave thinned out, or more of its template placed around the wave's points), split into
// the libraries' part (Bullet's step and Detour's crowd, timed inside the frame) and ours.
void BM_SniperFrameOpponents(benchmark::State& state) {
  std::string pattern = (fs::temp_directory_path() / "vantorel_bench_XXXXXX").string();
  std::string folder = ::mkdtemp(pattern.data()) ? pattern : std::string();
  if (!startSniperMission(folder, 1)) {
    state.SkipWithError("the map gave no full sniper wave");
    return;
  }
  engine::World& world = engine::World::get();
  const auto wanted = static_cast<size_t>(state.range(0));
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
  auto* physics = world.system<engine::PhysicsWorld>();
  auto* navigation = world.system<engine::NavigationWorld>();
  auto library = [&] {
    return (physics ? physics->libraryStepSeconds() : 0.0) +
           (navigation ? navigation->libraryStepSeconds() : 0.0);
  };
  double frameSeconds = 0, librarySeconds = 0;
  for (auto _ : state) {
    const double libraryBefore = library();
    const auto begin = std::chrono::steady_clock::now();
    world.stepFrames(1);
    frameSeconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - begin).count();
    librarySeconds += library() - libraryBefore;
  }
  const double frames = static_cast<double>(state.iterations());
  state.counters["gangsters"] = static_cast<double>(liveGangsters().size());
  state.counters["frame_us"] = 1e6 * frameSeconds / frames;
  state.counters["library_us"] = 1e6 * librarySeconds / frames;
  state.counters["own_us"] = 1e6 * (frameSeconds - librarySeconds) / frames;
  state.counters["playing"] = GameR::gameState == GameState::GAMEPLAY ? 1 : 0;
  world.resetForTest();
  fs::remove_all(folder);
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
  std::string pattern = (fs::temp_directory_path() / "vantorel_bench_XXXXXX").string();
  std::string folder = ::mkdtemp(pattern.data()) ? pattern : std::string();
  if (!startSniperMission(folder, static_cast<int>(state.range(0)))) {
    state.SkipWithError("the map gave no full sniper wave");
    return;
  }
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
  world.resetForTest();
  fs::remove_all(folder);
}
BENCHMARK(BM_SniperFrameAllocations)->Arg(1)->Iterations(1)->Unit(benchmark::kMillisecond);

} // namespace
