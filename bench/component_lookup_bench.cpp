#include <benchmark/benchmark.h>

#include "engine/scene/game_object.h"
#include "engine/scene/world.h"

namespace {

// A player-like object: several unrelated components, and the looked-up kind attached last as
// a class derived from it, so a lookup has to pass every other component first.
class Part : public engine::Component {};
class PartA : public Part {};
class PartB : public Part {};
class Sought : public engine::Component {};
class SoughtBox : public Sought {};
class Absent : public engine::Component {};

engine::GameObject* makeObject() {
  engine::World& world = engine::World::get();
  world.resetForTest();
  engine::GameObject* o = world.createObject("Player");
  for (int i = 0; i < 4; ++i) {
    o->add<PartA>();
    o->add<PartB>();
  }
  o->add<SoughtBox>();
  world.stepFrames(1);
  return o;
}

// `get<Sought>()` finding a derived component behind eight others.
void BM_ComponentLookupDerived(benchmark::State& state) {
  engine::GameObject* o = makeObject();
  for (auto _ : state) benchmark::DoNotOptimize(o->get<Sought>());
  engine::World::get().resetForTest();
}
BENCHMARK(BM_ComponentLookupDerived);

// A lookup that finds nothing: every component is tried.
void BM_ComponentLookupAbsent(benchmark::State& state) {
  engine::GameObject* o = makeObject();
  for (auto _ : state) benchmark::DoNotOptimize(o->get<Absent>());
  engine::World::get().resetForTest();
}
BENCHMARK(BM_ComponentLookupAbsent);

} // namespace
