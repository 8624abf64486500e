/*
 * Prints a fixed table of earlier measurements, each with the goal set against it, as plain text.
 * The rows are string constants in print order. No code compares them with a fresh run, so the
 * reader does that by eye. The loop walks the whole array, so a new row needs no other change.
 */
#include "bench/reference_figures.h"

namespace {

struct Reference {
  // Free text, matched against no registered benchmark: when one is renamed, this has to be edited
  // by hand.
  const char* benchmark;
  const char* then;
  const char* goal;
};

// Instruction counts are callgrind's, time figures CPU time on the development machine.
constexpr Reference kReferences[] = {
    {"BM_SniperFrameOpponents own_us (0/5/10/20/40)",
     "our code's share, without Bullet and Detour: 160.7k/246.9k/324.7k/460.7k/764.9k "
     "instructions a frame; whole frame 34 us at 0, 65 us at 5",
     "our code's share at most half at each count"},
    {"BM_SniperFrameAllocations allocs_per_frame", "103 allocations a frame",
     "at most 5, libraries included"},
    {"BM_ComponentLookupDerived, BM_ComponentLookupAbsent",
     "a dynamic_cast per component tried, about 20% of a mission frame's instructions",
     "a per-type index, no cast chain"},
    {"BM_PhysicsStep50BodiesEngine vs BM_PhysicsStep50BodiesBareBullet", "1.35x bare Bullet",
     "at most 1.10x bare Bullet"},
    {"BM_NavMeshRepeatLoadFromMemory, BM_NavMeshLoadFromDiskCache vs BM_NavMeshBuildBareRecast",
     "every map load rebuilt its navigation, about 55 ms", "a repeat load at most 1 ms"},
    {"BM_DefaultJob", "0.198 s of CPU on a fresh data folder (1242 M instructions)",
     "at most 60% of it"},
    {"BM_LongMissionByTime game_s_per_wall_s", "202.8 game seconds per CPU second",
     "at least 1.4x"},
    {"BM_ScreenReadingShare reading_pct", "8-11% of a mission frame", "at most 2%"},
};

} // namespace

void printReferenceFigures(std::FILE* out) {
  std::fprintf(out, "Figures at the start of the performance work (commit 47548a4):\n");
  // The strings go in as arguments and not as the format, so the percent signs in the goals print
  // as they stand.
  for (const Reference& r : kReferences)
    std::fprintf(out, "  %s\n    then: %s\n    goal: %s\n", r.benchmark, r.then, r.goal);
  std::fprintf(out, "\n");
}
