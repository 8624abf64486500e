#include <benchmark/benchmark.h>

#include "game/install_game.h"

int main(int argc, char** argv) {
  installGame();
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
