/*
 * Installs the game, then prints the reference figures to stderr and runs the registered
 * benchmarks the arguments select.
 */
#include <benchmark/benchmark.h>

#include "bench/reference_figures.h"
#include "game/install_game.h"

int main(int argc, char** argv) {
  installGame();
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  printReferenceFigures(stderr);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
