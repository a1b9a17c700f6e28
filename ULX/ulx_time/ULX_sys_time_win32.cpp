// The millisecond clock on the system's millisecond counter (timeGetTime) and Sleep.
#include "ULX/ulx_time/ULX_sys_time.h"
#include <windows.h>
#include <mmsystem.h>

// Counts milliseconds from construction and paces loops by unsigned differences of timeGetTime,
// which stay right when the counter wraps.
ULXSysTime::ULXSysTime() : _sysStartTime(timeGetTime()), _dlyStartTime(_sysStartTime) {}

uint32_t ULXSysTime::get_ms() { return static_cast<uint32_t>(timeGetTime()) - _sysStartTime; }

void ULXSysTime::wait_ms(int32_t ms)
{
    if (ms >= 0)
        Sleep(static_cast<DWORD>(ms));
}

void ULXSysTime::delay_ms(int32_t ms)
{
    const uint32_t limit = ms < 0 ? 0u : static_cast<uint32_t>(ms);
    // With ms = 16 the loop ends once 17 ms are counted.
    while (static_cast<uint32_t>(timeGetTime()) - _dlyStartTime <= limit)
        Sleep(1);
    _dlyStartTime = timeGetTime();
}
