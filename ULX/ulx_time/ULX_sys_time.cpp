// Platform-neutral arithmetic of the millisecond clock.
#include "ULX/ulx_time/ULX_sys_time.h"

// Works out the milliseconds between two clock readings and splits a millisecond count into
// seconds and nanoseconds.
uint32_t ULXSysTime::difftime(timespec start, timespec end)
{
    int64_t sec = static_cast<int64_t>(end.tv_sec) - static_cast<int64_t>(start.tv_sec);
    int64_t nsec = static_cast<int64_t>(end.tv_nsec) - static_cast<int64_t>(start.tv_nsec);
    // From 1.9 s to 3.1 s gives 2 s and -800000000 ns, which becomes 1 s and 200000000 ns, or 1200
    // ms.
    if (nsec < 0) {
        sec -= 1;
        nsec += 1000000000;
    }
    return static_cast<uint32_t>(static_cast<uint64_t>(sec * 1000 + nsec / 1000000));
}

timespec ULXSysTime::sleep_request(int32_t ms)
{
    timespec ts{};
    ts.tv_sec = ms / 1000;
    ts.tv_nsec = static_cast<long>(ms % 1000) * 1000000L;
    return ts;
}
