// Millisecond clock on the monotonic clock, with a sleep and a loop-pacing delay.
// An instance belongs to its owner and is not shared between threads.
#pragma once
#include <cstdint>
#include <ctime>

class ULXSysTime {
public:
    ULXSysTime();

    // Milliseconds since construction; wraps after 2^32 ms.
    uint32_t get_ms();
    // Sleeps ms milliseconds in one call; a negative count returns at once.
    void wait_ms(int32_t ms);
    // Paces a loop to one pass per ms milliseconds, counted from the previous return (or from
    // construction): returns once more than ms whole milliseconds have passed, polling every 1 ms.
    void delay_ms(int32_t ms);

    // (end - start) in whole milliseconds, borrowing a second for a negative nanosecond
    // difference, truncated toward zero, wrapping in 32 bits.
    static uint32_t difftime(timespec start, timespec end);
    // The one nanosleep request wait_ms makes for ms >= 0.
    static timespec sleep_request(int32_t ms);

private:
#ifdef _WIN32
    uint32_t _sysStartTime; // timeGetTime() at construction
    uint32_t _dlyStartTime;
#else
    timespec _sysStartTime;
    timespec _dlyStartTime;
#endif
};
