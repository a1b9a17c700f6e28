// The test hosts' timing, for the bench programs that stand beside them: one warm-up run, then
// the median of the timed runs.
#pragma once
#include <algorithm>
#include <chrono>
#include <cstddef>
#include <vector>

namespace orvt_bench {

// Median ns per frame of `runs` timed calls of one_run(), each covering `frames` frames, after
// one untimed call that warms the caches up.
template <class Run>
double median_ns_per_frame(long long runs, size_t frames, Run&& one_run) {
  std::vector<double> ns;
  for (long long r = -1; r < runs; ++r) {
    const auto t0 = std::chrono::steady_clock::now();
    one_run();
    const auto t1 = std::chrono::steady_clock::now();
    if (r >= 0) ns.push_back(std::chrono::duration<double, std::nano>(t1 - t0).count() / double(frames));
  }
  std::sort(ns.begin(), ns.end());
  return ns[ns.size() / 2];
}

}  // namespace orvt_bench
