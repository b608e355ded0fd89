#pragma once
// CountingAllocator: the benchmark program replaces the global operator new, so every heap
// allocation made anywhere in the process (engine, game, standard library) is counted. Reading the
// count is cheap; benchmarks take the difference over the frames they measure.
#include <cstdint>

namespace Bench {

// Allocations through operator new since the program started.
uint64_t AllocationCount();

}  // namespace Bench
