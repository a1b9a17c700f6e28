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

}  // namespace orvt_test
