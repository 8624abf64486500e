#pragma once

#include <cstdint>

// Heap allocations made by the whole bench process so far: every form of operator new is
// replaced in allocation_counter.cpp to count before it allocates. Any thread may allocate;
// the count is read on the main thread between frames.
uint64_t allocationCount();
