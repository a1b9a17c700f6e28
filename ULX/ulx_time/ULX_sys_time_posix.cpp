// The millisecond clock on CLOCK_MONOTONIC and nanosleep.
#include "ULX/ulx_time/ULX_sys_time.h"
#include <time.h>

namespace {
timespec now()
{
    timespec ts{};
    clock_gettime(CLOCK_MONOTONIC, &ts);
    return ts;
}
} // namespace

ULXSysTime::ULXSysTime() : _sysStartTime(now()), _dlyStartTime(_sysStartTime) {}

uint32_t ULXSysTime::get_ms() { return difftime(_sysStartTime, now()); }

void ULXSysTime::wait_ms(int32_t ms)
{
    if (ms < 0)
        return;
    const timespec req = sleep_request(ms);
    nanosleep(&req, nullptr); // an interrupted sleep is not resumed
}

void ULXSysTime::delay_ms(int32_t ms)
{
    const timespec tick{0, 1000000};
    // A negative count behaves like 0: one pass per whole millisecond.
    const uint32_t limit = ms < 0 ? 0u : static_cast<uint32_t>(ms);
    while (difftime(_dlyStartTime, now()) <= limit)
        nanosleep(&tick, nullptr);
    _dlyStartTime = now();
}
