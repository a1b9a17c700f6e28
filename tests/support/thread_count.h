// Threads of this process as the kernel lists them. A thread that pthread_join has just
// returned for can stay listed for a moment (the kernel wakes the joiner before it reaps the
// task), so counts after a join are taken with threads_settle_at.
#pragma once

#include <dirent.h>

#include <chrono>
#include <thread>

namespace orvt_test {

// Entries of a directory under /proc, "." and ".." left out.
inline int entries(const char* dir)
{
    int n = 0;
    if (DIR* d = opendir(dir)) {
        while (dirent* e = readdir(d))
            n += e->d_name[0] != '.';
        closedir(d);
    }
    return n;
}

inline int thread_count()
{
    return entries("/proc/self/task");
}

// Whether the count reaches n within ten seconds (by the clock: on a loaded machine each pause
// can last far longer than asked).
inline bool threads_settle_at(int n)
{
    const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (thread_count() != n && std::chrono::steady_clock::now() < end)
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    return thread_count() == n;
}

} // namespace orvt_test
