// What a process holds, as a lifecycle test compares it before and after many load/unload
// rounds: resident memory, open descriptors, threads.
#pragma once

#include <unistd.h>

#include <cstdio>

#include "tests/support/thread_count.h"

namespace orvt_test {

inline long rss_kb() {
  long pages = 0, resident = 0;
  if (FILE* f = std::fopen("/proc/self/statm", "r")) {
    if (std::fscanf(f, "%ld %ld", &pages, &resident) != 2) resident = 0;
    std::fclose(f);
  }
  return resident * (sysconf(_SC_PAGESIZE) / 1024);
}

struct Figures {
  long rss_kb;
  int fds, threads;
};

inline Figures now() { return {rss_kb(), entries("/proc/self/fd"), thread_count()}; }

// The figures at the end of the rounds. A thread that was told to end may take a moment to leave
// the task list: while more run than after the warm-up they are read again every 10 ms, at most
// tries times.
inline Figures settled(const Figures& warm, int tries) {
  Figures end = now();
  for (int i = 0; i < tries && end.threads > warm.threads; ++i) {
    usleep(10000);
    end = now();
  }
  return end;
}

// Prints the figures after the warm-up's rounds and after all of them; true, with a line on
// stderr for each, when anything grew.
inline bool grew(const Figures& warm, int warm_rounds, const Figures& end, int rounds) {
  std::printf("after %d cycles: rss %ld kB, fds %d, threads %d\n", warm_rounds, warm.rss_kb, warm.fds, warm.threads);
  std::printf("after %d cycles: rss %ld kB, fds %d, threads %d\n", rounds, end.rss_kb, end.fds, end.threads);
  bool grew = false;
#ifndef __SANITIZE_ADDRESS__
  // Allocator slack moves resident memory by a few pages; a leak of one block per round moves it
  // by the block times the rounds after the warm-up.
  constexpr long kRssSlack_kb = 1024;
  // Under the address sanitizer freed memory waits in quarantine, so resident memory grows by
  // design; its leak check at exit stands in for this one.
  if (end.rss_kb > warm.rss_kb + kRssSlack_kb) grew = std::fprintf(stderr, "resident memory grew\n") > 0;
#endif
  if (end.fds > warm.fds) grew = std::fprintf(stderr, "descriptors were left open\n") > 0;
  if (end.threads > warm.threads) grew = std::fprintf(stderr, "threads were left running\n") > 0;
  return grew;
}

}  // namespace orvt_test
