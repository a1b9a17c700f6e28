// The counters of the program's replaced operator new (count_allocations.cpp, a unit of its own
// so that the compiler never pairs an inlined new with the replaced delete): while g_counting is
// set, every allocation adds one to g_allocations.
#pragma once

#include <atomic>

extern std::atomic<bool> g_counting;
extern std::atomic<int> g_allocations;
