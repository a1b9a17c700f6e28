// Protects the engine's display-free rules: double click timing, DPI to scale, time differences, active list, mouse deltas, the event lock's nesting.
#include "ULX/ulx_engine/ULX_engine.h"
#include <gtest/gtest.h>

namespace {
// Most rules here are static functions fed with tables of literal inputs, so they need neither a
// window nor a clock. The tests of the active list, the mouse and the idle callbacks use the
// engine singleton instead. Each of those creates it and releases it at its end; otherwise
// windows, positions or callbacks would leak into the next test. The lock test works on a mutex of
// its own and adds a second thread.
timespec at(long sec, long nsec)
{
    // Fields are set by name because the order of members in timespec is not the same on every
    // platform.
    timespec t{};
    t.tv_sec = sec;
    t.tv_nsec = nsec;
    return t;
}
} // namespace

TEST(EngineRules, DoubleClickTiming)
{
    // The gap must be above 0 and below 0.3 s, with button 1. In the borrow row the nanoseconds go
    // down while the second goes up: 1 s - 0.8 s = 0.2 s.
    const struct {
        timespec last, now;
        int button;
        bool dbl;
    } rows[] = {
        {at(10, 0), at(10, 200000000), 1, true},   // 0.2 s
        {at(10, 0), at(10, 300000000), 1, false},  // exactly 0.3 s
        {at(10, 0), at(10, 299000000), 1, true},
        {at(10, 900000000), at(11, 100000000), 1, true}, // borrow across the second
        {at(10, 0), at(10, 0), 1, false},          // no time at all
        {at(10, 0), at(10, 100000000), 3, false},  // right button
        {at(10, 0), at(10, 100000000), 2, false},
        {at(11, 0), at(10, 900000000), 1, false},  // clock behind
        {at(0, 0), at(5000, 0), 1, false},         // first press ever
    };
    for (const auto& r : rows)
        EXPECT_EQ(ULXEngine::is_double_click(r.last, r.now, r.button), r.dbl)
            << r.last.tv_sec << "." << r.last.tv_nsec << " -> " << r.now.tv_sec << "." << r.now.tv_nsec;
}

TEST(EngineRules, DpiToScale)
{
    // The scale is dpi / 96 in steps of 1/8, held between 1 and 2. 150 / 96 = 1.5625 lies halfway
    // between two steps and goes down to 1.5; 200 / 96 = 2.08 is cut to 2.
    const struct {
        int dpi;
        float scale;
    } rows[] = {{96, 1.0f},  {110, 1.125f}, {120, 1.25f}, {144, 1.5f}, {150, 1.5f},
                {180, 1.875f}, {200, 2.0f}, {500, 2.0f}, {72, 1.0f},  {0, 1.0f}};
    for (const auto& r : rows)
        EXPECT_EQ(ULXEngine::scale_from_dpi(r.dpi), r.scale) << r.dpi;
}

TEST(EngineRules, DpiSourceEnvironmentAndScreen)
{
    EXPECT_EQ(ULXEngine::dpi_from("144", 1920, 1080, 508, 286), 144);
    // Text that is no number gives 0 instead of falling back to the screen size, and 0 maps to
    // scale 1.
    EXPECT_EQ(ULXEngine::dpi_from("abc", 1920, 1080, 508, 286), 0);
    EXPECT_EQ(ULXEngine::dpi_from("500", 1920, 1080, 508, 286), 500);
    // The width gives 1920 * 25.4 / 508 = 96 and the height 1080 * 25.4 / 286 = 95.9; the fraction
    // is dropped, not rounded.
    EXPECT_EQ(ULXEngine::dpi_from(nullptr, 1920, 1080, 508, 286), 95); // a "96 dpi" screen, rounded mm
    // A screen that reports no physical size must not divide by zero: scale 1.
    EXPECT_EQ(ULXEngine::scale_from_dpi(ULXEngine::dpi_from(nullptr, 1920, 1080, 0, 0)), 1.0f);
    // One missing dimension is enough for scale 1, although the height alone would give about 183
    // dpi.
    EXPECT_EQ(ULXEngine::scale_from_dpi(ULXEngine::dpi_from(nullptr, 3840, 2160, 0, 300)), 1.0f);
}

TEST(EngineRules, TimeDifferences)
{
    EXPECT_EQ(ULXEngine::diff_time(at(1, 900000000), at(2, 100000000)), 200);
    EXPECT_EQ(ULXEngine::diff_time(at(1, 0), at(4, 0)), 3000);
    EXPECT_FLOAT_EQ(ULXEngine::diff_timef(at(1, 900000000), at(2, 100000000)), 0.2f);
    // The real difference is -2 s, so -1 is a fixed answer for time running backwards, not a
    // measured value.
    EXPECT_EQ(ULXEngine::diff_timef(at(3, 0), at(1, 0)), -1.0f);
}

TEST(EngineCore, ActiveListKeepsCreationOrderAndPacksOnRemoval)
{
    ULXEngine* e = ULXEngine::Instance(true);
    // 0 is included because it is a valid window number here; -1 marks the end of the list.
    for (int w : {4, 0, 7, 2})
        e->ulx_add_ulx_window_to_active_list(w);
    e->ulx_remove_ulx_window_from_active_list(0);
    EXPECT_EQ(e->get_active_window(0), 4);
    EXPECT_EQ(e->get_active_window(1), 7);
    EXPECT_EQ(e->get_active_window(2), 2);
    EXPECT_EQ(e->get_active_window(3), -1);
    for (int w : {4, 7, 2})
        e->ulx_remove_ulx_window_from_active_list(w);
    EXPECT_EQ(e->get_active_window(0), -1);
    e->release();
    EXPECT_EQ(ULXEngine::Instance(false), nullptr);
}

TEST(EngineCore, MouseDeltasCountUpwardAsPositive)
{
    ULXEngine* e = ULXEngine::Instance(true);
    e->init_mouse(10.0, 20.0);
    // Each delta call also stores the new position for its axis, so the next one starts from 15.5.
    EXPECT_FLOAT_EQ(e->get_mouse_delta_x(15.5), 5.5f);
    EXPECT_FLOAT_EQ(e->get_mouse_delta_y(18.0), 2.0f);
    // The integer argument selects the whole-number form: 10 - 15.5 = -5.5 becomes -5, and x is
    // stored as 10.
    EXPECT_EQ(e->get_mouse_delta_x(10), -5); // -5.5 truncated
    double x = 0, y = 0;
    e->get_last_mouse_pos(&x, &y);
    EXPECT_EQ(x, 10.0);
    EXPECT_EQ(y, 18.0);
    e->release();
}

TEST(EngineCore, IdleCallbackThatReturnsFalseIsDropped)
{
    ULXEngine* e = ULXEngine::Instance(true);
    // Being static, the counter can be used by a lambda without captures. It is reset separately
    // because a static keeps its value if the test is repeated.
    static int calls;
    calls = 0;
    e->register_idle_callback([] { return ++calls < 2; });
    e->run_idle();
    e->run_idle();
    e->run_idle();
    EXPECT_EQ(calls, 2);
    e->release();
}

TEST(EventLock, HolderMayTakeItAgainWithoutDeadlockOrLosingIt)
{
    ULXOwnedMutex m;
    ASSERT_TRUE(m.lock());
    {
        ULXOwnedLock nested(m); // as a modal loop inside a close callback would
        EXPECT_FALSE(nested.took());
    }
    EXPECT_TRUE(m.held_by_this_thread()); // the outer hold survives the nested release
    // Starting from true means the check passes only if the other thread really wrote false.
    bool other_got_it = true;
    std::thread t([&] { other_got_it = m.held_by_this_thread(); });
    t.join();
    EXPECT_FALSE(other_got_it);
    m.unlock();
    EXPECT_FALSE(m.held_by_this_thread());
}

TEST(EngineRules, WindowsDialogCentredOnWorkArea)
{
    // The position is left + (right - left - w) / 2, so the work area's own origin counts: 40 +
    // (1040 - 480) / 2 = 320. A dialog that is too large gets a negative offset and overhangs
    // evenly on both sides.
    const struct {
        int left, top, right, bottom, w, h, x, y;
    } rows[] = {
        {0, 40, 1920, 1080, 640, 480, 640, 320},
        {0, 0, 1920, 1080, 641, 481, 639, 299}, // integer division
        {-1920, 0, 0, 1040, 960, 520, -1440, 260},
        {0, 0, 800, 600, 1000, 700, -100, -50}, // larger than the work area
    };
    for (const auto& r : rows) {
        int x = 0, y = 0;
        ULXEngine::centre_in_work_area(r.left, r.top, r.right, r.bottom, r.w, r.h, &x, &y);
        EXPECT_EQ(x, r.x);
        EXPECT_EQ(y, r.y);
    }
}

TEST(EngineRules, WindowsScaleFromLogicalDpi)
{
    // The larger of the two axes decides, so 96 by 168 gives 1.75. There are no 1/8 steps here:
    // 110 / 96 stays 1.1458334. The result is held between 1 and 2, and a process that is not
    // aware gets 1.
    const struct {
        bool aware;
        int dx, dy;
        float scale;
    } rows[] = {
        {true, 144, 144, 1.5f}, {false, 144, 144, 1.0f}, {true, 110, 110, 1.1458334f}, {true, 120, 96, 1.25f},
        {true, 96, 168, 1.75f}, {true, 96, 96, 1.0f},    {true, 72, 72, 1.0f},         {true, 192, 192, 2.0f},
        {true, 288, 288, 2.0f},
    };
    for (const auto& r : rows)
        EXPECT_EQ(ULXEngine::scale_from_logical_dpi(r.aware, r.dx, r.dy), r.scale) << r.dx << " " << r.dy;
}
