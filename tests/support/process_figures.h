// What a process holds, as a lifecycle test compares it before and after many load/unload
// rounds: resident memory, open descriptors, threads.
#pragma once

#include <dirent.h>
#include <unistd.h>

#include <cstdio>

namespace orvt_test {

inline int entries(const char* dir) {
  int n = 0;
  if (DIR* d = opendir(dir)) {
    while (dirent* e = readdir(d)) n += e->d_name[0] != '.';
    closedir(d);
  }
  return n;
}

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

inline Figures now() { return {rss_kb(), entries("/proc/self/fd"), entries("/proc/self/task")}; }

}  // namespace orvt_test
