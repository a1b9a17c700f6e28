// Protects the millisecond clock: its arithmetic exactly, its waits bounded only from below.
#include "ULX/ulx_time/ULX_sys_time.h"
#include <chrono>
#include <gtest/gtest.h>

namespace {

using Clock = std::chrono::steady_clock;

double ms_since(Clock::time_point t)
{
    return std::chrono::duration<double, std::milli>(Clock::now() - t).count();
}

TEST(SysTime, DifftimeBorrowsTruncatesAndWraps)
{
    struct Case { timespec start, end; uint32_t expected; } cases[] = {
        {{0, 0}, {0, 0}, 0},
        {{0, 0}, {0, 999999}, 0},                    // truncated toward zero
        {{0, 0}, {0, 1000000}, 1},
        {{1, 500000000}, {2, 400000000}, 900},        // nanoseconds borrow a second
        {{10, 999999999}, {11, 0}, 0},
        {{3, 0}, {1003, 5000000}, 1000005},
        {{5, 0}, {3, 0}, static_cast<uint32_t>(-2000)}, // wraps in 32 bits
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.start.tv_sec << "." << c.start.tv_nsec << " -> "
                                        << c.end.tv_sec << "." << c.end.tv_nsec);
        EXPECT_EQ(ULXSysTime::difftime(c.start, c.end), c.expected);
    }
}

TEST(SysTime, WaitSplitsIntoSecondsAndNanoseconds)
{
    struct Case { int32_t ms; long sec, nsec; } cases[] = {
        {1500, 1, 500000000}, {999, 0, 999000000}, {0, 0, 0}, {2000, 2, 0},
    };
    for (const Case& c : cases) {
        const timespec t = ULXSysTime::sleep_request(c.ms);
        EXPECT_EQ(t.tv_sec, c.sec) << c.ms;
        EXPECT_EQ(t.tv_nsec, c.nsec) << c.ms;
    }
}

TEST(SysTime, WaitSleepsAtLeastTheCountAndIgnoresNegatives)
{
    ULXSysTime clock;
    clock.wait_ms(-5); // returns at once; nothing to measure from below
    const auto t0 = Clock::now();
    clock.wait_ms(30);
    EXPECT_GE(ms_since(t0), 29.5); // allow for the two clocks' own rounding
    EXPECT_GE(clock.get_ms(), 30u);
}

#ifdef _WIN32
// The system millisecond counter ticks on its own boundaries: more than 40 ticks is more than
// 39 real milliseconds.
const double kDelayFloor_ms = 39.5;
#else
// More than 40 whole milliseconds between returns, so at least 41, less the test's own jitter.
const double kDelayFloor_ms = 40.5;
#endif

TEST(SysTime, DelayPacesFromThePreviousReturn)
{
    ULXSysTime clock;
    clock.delay_ms(0); // align the reference with this loop
    auto last = Clock::now();
    for (int pass = 0; pass < 3; ++pass) {
        clock.delay_ms(40);
        const auto now = Clock::now();
        const double elapsed_ms = std::chrono::duration<double, std::milli>(now - last).count();
        EXPECT_GE(elapsed_ms, kDelayFloor_ms) << pass;
        last = now;
    }
}

} // namespace
