#include <benchmark/benchmark.h>

#include <atomic>
#include <thread>
#include <vector>

#include "engine/scene/world.h"
#include "sdk/core/orvan_thread.h"

namespace {

// Four threads hand actions to the main thread while it keeps stepping frames; every action
// must run exactly once. Items per second is the hand-over rate (goal: a million per second).
void BM_OrvanThreadFourPosters(benchmark::State& state) {
  engine::World& world = engine::World::get();
  world.resetForTest();
  ZnSDK::Tools::OrvanThread::Instance();
  world.stepFrames(1);
  const int perThread = static_cast<int>(state.range(0));
  constexpr int kThreads = 4;
  const long long total = static_cast<long long>(perThread) * kThreads;
  long long ran = 0; // main thread only
  for (auto _ : state) {
    ran = 0;
    std::atomic<int> ready{0};
    std::vector<std::thread> posters;
    for (int t = 0; t < kThreads; ++t)
      posters.emplace_back([&] {
        ready.fetch_add(1);
        while (ready.load() < kThreads) {
        }
        for (int i = 0; i < perThread; ++i)
          ZnSDK::Tools::OrvanThread::executeInUpdate([&ran] { ++ran; });
      });
    while (ran < total) world.step(1.0 / 60.0);
    for (auto& p : posters) p.join();
    if (ran != total) state.SkipWithError("actions lost or doubled");
  }
  state.SetItemsProcessed(state.iterations() * total);
  world.resetForTest();
}
BENCHMARK(BM_OrvanThreadFourPosters)->Arg(250000)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace
