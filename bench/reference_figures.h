#pragma once

#include <cstdio>

// The figures of the build the performance work started from, printed before the benchmarks
// so each goal's figure today reads beside its figure then. That build cannot run inside this
// binary (its engine differs), so its figures were measured once, over the same scenes, and are
// kept here as they were measured.
void printReferenceFigures(std::FILE* out);
