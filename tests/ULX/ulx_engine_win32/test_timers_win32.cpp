// Protects the Windows back end's timers, pump and threads: window timers, the first idle callback winning, windows destroyed on their own thread, and shutdown waiting for procedures on other threads.
#include "win32_test_util.h"
#include <atomic>
#include <thread>

using namespace ulx_win32_test;

namespace {

std::atomic<int> g_first{0}, g_second{0};
int g_first_limit = 1000;
bool first_idle() { return ++g_first < g_first_limit; }
bool second_idle()
{
    ++g_second;
    return true;
}

std::atomic<int> g_ticks{0};
bool count_tick(void*)
{
    ++g_ticks;
    return false; // the answer is not looked at: the timer keeps running
}

} // namespace

TEST_F(Win32Engine, WindowTimerTicksUntilTheWindowGoes)
{
    const int w = e->create_new_ulx_window(0, 0, 20, 20, 1.0f, nullptr, {.parent = ulx_sys_window(host)});
    e->set_timer_callback_interval(10);
    g_ticks = 0;
    e->register_timer_callback(w, count_tick);
    pump(300);
    EXPECT_GE(g_ticks.load(), 3);
    e->destroy_ulx_window(w, false);
    const int after = g_ticks.load();
    pump(100);
    EXPECT_EQ(g_ticks.load(), after);
}

TEST_F(Win32Engine, FirstIdleCallbackWinsUntilItStops)
{
    g_first = g_second = 0;
    g_first_limit = 3;
    e->set_idle_callback_interval(10);
    e->register_idle_callback(first_idle);
    e->register_idle_callback(second_idle); // ignored: one is registered
    pump(300);
    EXPECT_GE(g_first.load(), 3);
    EXPECT_EQ(g_second.load(), 0);
    EXPECT_FALSE(e->run_once()); // it answered false and was dropped: nothing left to run
    e->register_idle_callback(second_idle); // now a new timer starts
    const int before = g_second.load();
    pump(200);
    EXPECT_GT(g_second.load() - before, 3); // more than the pump's own calls alone would make
    e->register_idle_callback(nullptr);
}

TEST_F(Win32Engine, ShutdownFromAnotherThreadLetsTheOwnerDestroyItsWindows)
{
    std::atomic<HWND> hwnd{nullptr};
    std::atomic<bool> stop{false};
    std::atomic<DWORD> destroyed_on{0};
    std::thread owner([&] {
        // A parent of its own: a child of another thread's window would wait for that thread.
        HWND parent = CreateWindowExA(0, "STATIC", "", WS_OVERLAPPEDWINDOW, 0, 0, 50, 50, nullptr, nullptr,
                                      GetModuleHandleA(nullptr), nullptr);
        const int w = e->create_new_ulx_window(0, 0, 20, 20, 1.0f, nullptr, {.parent = ulx_sys_window(parent)});
        HWND h = ulx_hwnd(e->get_sys_window_from_ulx_window(w));
        hwnd = h;
        while (!stop) {
            e->run_once();
            if (!IsWindow(h) && !destroyed_on)
                destroyed_on = GetCurrentThreadId();
            Sleep(1);
        }
        DestroyWindow(parent);
    });
    while (!hwnd)
        Sleep(1);
    const DWORD owner_id = GetWindowThreadProcessId(hwnd, nullptr);
    e->shutdown();
    EXPECT_FALSE(IsWindow(hwnd));
    EXPECT_FALSE(class_exists(e->backend().ui_class_name()));
    stop = true;
    owner.join();
    EXPECT_EQ(destroyed_on.load(), owner_id);
}

namespace {

// The idle callback of the worker below: a nested procedure runs and ends inside it, then the
// callback goes on for a while. Shutdown must not return before it is over.
std::atomic<bool> g_inside{false}, g_idle_done{false};
bool nested_then_slow()
{
    static bool once = false;
    if (once)
        return false;
    once = true;
    ULXEngine* e = ULXEngine::Instance(false);
    HWND parent = CreateWindowExA(0, "STATIC", "", WS_OVERLAPPEDWINDOW, 0, 0, 50, 50, nullptr, nullptr,
                                  GetModuleHandleA(nullptr), nullptr);
    const int w = e->create_new_ulx_window(0, 0, 10, 10, 1.0f, nullptr, {.parent = ulx_sys_window(parent)});
    SendMessageA(ulx_hwnd(e->get_sys_window_from_ulx_window(w)), WM_USER, 0, 0); // a procedure starts and ends
    e->destroy_ulx_window(w, false);
    DestroyWindow(parent);
    g_inside = true;
    Sleep(300);
    g_idle_done = true;
    return false;
}

void shutdown_from_inside(int, int, int, int, void*) { ULXEngine::Instance(false)->shutdown(); }

} // namespace

TEST_F(Win32Engine, ShutdownWaitsForProceduresOfOtherThreadsButNotItsOwn)
{
    std::thread worker([&] {
        e->set_idle_callback_interval(5);
        e->register_idle_callback(nested_then_slow);
        const DWORD end = GetTickCount() + 3000;
        while (!g_idle_done && int(GetTickCount() - end) < 0) {
            MSG m;
            while (PeekMessageA(&m, nullptr, 0, 0, PM_REMOVE))
                DispatchMessageA(&m); // the timer procedure, without the pump's own idle call
            Sleep(1);
        }
    });
    while (!g_inside)
        Sleep(1);
    e->shutdown();
    EXPECT_TRUE(g_idle_done.load()); // the timer procedure was still running when shutdown began
    worker.join();

    // A callback of this thread's own procedure may shut down: it does not wait for itself.
    const int w = e->create_new_ulx_window(0, 0, 20, 20, 1.0f, nullptr, {.parent = ulx_sys_window(host)});
    e->register_button_press_callback(w, shutdown_from_inside);
    HWND hwnd = ulx_hwnd(e->get_sys_window_from_ulx_window(w));
    SendMessageA(hwnd, WM_LBUTTONDOWN, 0, 0);
    EXPECT_FALSE(IsWindow(hwnd));
}
