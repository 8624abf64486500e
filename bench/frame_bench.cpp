/*
 * Times one world step over a thousand light objects that turn each frame and count a repeating
 * timed call.
 */
#include <benchmark/benchmark.h>

#include "engine/scene/timed_calls.h"
#include "engine/scene/world.h"

namespace {

// A typical light component: a little work each frame and a repeating timed call.
class Spinner : public engine::Component {
public:
  // invokeRepeating names its target by string, so Tick is registered here under that name.
  static void describe(engine::ClassBuilder<Spinner>& c) { c.method("Tick", &Spinner::Tick); }
  void start() override { engine::invokeRepeating(*this, "Tick", 0.05, 0.1); }
  void update() override { transform().rotate({0, 1, 0}, 1.0f); }
  void Tick() { ++ticks; }
  int ticks = 0;
};

void BM_FrameWithThousandObjects(benchmark::State& state) {
  engine::World& world = engine::World::get();
  world.resetForTest();
  for (int i = 0; i < 1000; ++i) world.createObjectWith<Spinner>("spinner" + std::to_string(i));
  world.stepFrames(2);
  // At 60 steps a second the 0.1 s repeat falls due about every sixth frame.
  for (auto _ : state) world.step(1.0 / 60.0);
  world.resetForTest();
}
BENCHMARK(BM_FrameWithThousandObjects)->Unit(benchmark::kMillisecond);

} // namespace
