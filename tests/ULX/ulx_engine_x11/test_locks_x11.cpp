// Protects the engine's threads and locks: the engine thread pumping while other threads create, draw, invalidate and destroy windows (callbacks destroying their own window included, a destruction waiting for an input callback in flight) and wait for their drawing, run_ulx/shutdown joining the thread, and a quit posted at once not being lost. Built once more with ThreadSanitizer.
#include "x11_test_util.h"
#include <atomic>
#include "tests/support/thread_count.h"
#include <future>
#include <vector>

namespace {

// Threads of this process; the first call starts and joins one thread so that a sanitizer's
// own helper thread already exists when a test takes its baseline.
int thread_count()
{
    static const bool warmed = [] {
        std::thread([] {}).join();
        return true;
    }();
    (void)warmed;
    return orvt_test::thread_count();
}

using orvt_test::threads_settle_at;

// Runs f on another thread and fails the test when it does not finish in time (a deadlock).
template <class F>
void within(int seconds, F&& f)
{
    auto done = std::async(std::launch::async, std::forward<F>(f));
    ASSERT_EQ(done.wait_for(std::chrono::seconds(seconds)), std::future_status::ready) << "deadlock";
    done.get();
}

std::atomic<int> g_exposes{0};
std::atomic<int> g_timer_calls{0};

void count_expose(int, int, int, int, int, void*) { ++g_exposes; }
// Destroys its own window from inside the expose step, which holds the event lock.
void destroy_on_expose(int, int, int, int, int window, void*)
{
    ++g_exposes;
    ULXEngine::Instance(false)->destroy_ulx_window(window, false);
}
bool timer_tick(void*)
{
    ++g_timer_calls;
    return true;
}

class EngineThread : public ::testing::Test {
protected:
    void SetUp() override
    {
        e = ULXEngine::Instance(true);
        ASSERT_TRUE(e->open_display_connection());
    }
    void TearDown() override
    {
        within(30, [&] {
            e->shutdown();
            e->release();
        });
    }
    ULXEngine* e = nullptr;
};

} // namespace

TEST_F(EngineThread, PumpsWhileOtherThreadsChangeWindows)
{
    e->set_timer_callback_interval(5);
    ASSERT_EQ(e->backend().run_ulx(), 0);
    within(60, [&] {
        std::atomic<bool> stop{false};
        std::thread drawer([&] {
            // Another host thread asking for redraws of whatever exists.
            while (!stop)
                for (int w = 0; w < 8; ++w)
                    e->ulx_queue_ulx_draw_area(w, 0, 0, 10, 10);
        });
        for (int round = 0; round < 60; ++round) {
            std::vector<int> made;
            for (int i = 0; i < 4; ++i) {
                const int w = e->create_new_ulx_window(0, 0, 40, 30, 1.0f, nullptr, {.type = 0x11});
                ASSERT_GE(w, 0);
                e->register_expose_callback(w, i == 0 ? destroy_on_expose : count_expose);
                e->register_timer_callback(w, timer_tick);
                e->select_ulx_input_events(w);
                e->show_ulx_window(w);
                e->ulx_queue_ulx_draw_area(w, 0, 0, 20, 20);
                made.push_back(w);
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(3));
            e->invalidate_ulx_window(made[1]);
            for (int w : made)
                e->destroy_ulx_window(w, round % 2 == 0);
        }
        stop = true;
        drawer.join();
    });
    EXPECT_GT(g_exposes.load(), 0);
    EXPECT_GT(g_timer_calls.load(), 0);
}

TEST_F(EngineThread, RunUlxStartsOneThreadAndShutdownJoinsIt)
{
    const int before = thread_count();
    ASSERT_EQ(e->backend().run_ulx(), 0);
    EXPECT_EQ(e->backend().run_ulx(), 0);
    EXPECT_TRUE(threads_settle_at(before + 1));
    within(30, [&] { e->shutdown(); });
    EXPECT_TRUE(threads_settle_at(before)); // joined, not left running
    ASSERT_EQ(e->backend().run_ulx(), 0); // a new thread after shutdown
    EXPECT_TRUE(threads_settle_at(before + 1));
}

TEST_F(EngineThread, QuitPostedRightAfterStartIsNotLost)
{
    for (int i = 0; i < 50; ++i) {
        ASSERT_EQ(e->backend().run_ulx(), 0);
        within(30, [&] { e->shutdown(); });
    }
}

TEST(EngineRelease, LastReleaseJoinsTheThread)
{
    const int before = thread_count();
    ULXEngine* e = ULXEngine::Instance(true);
    ASSERT_TRUE(e->open_display_connection());
    ASSERT_EQ(e->backend().run_ulx(), 0);
    within(30, [&] { e->release(); });
    EXPECT_EQ(ULXEngine::Instance(false), nullptr);
    EXPECT_TRUE(threads_settle_at(before));
}

namespace {

// What an input callback works on; the thread that destroys the window frees it right after.
struct PressTarget {
    std::atomic<bool> entered{false};
    bool in_callback_thread = false;
    int finished = 0; // written by the callback after its wait
};

void slow_press(int, int, int, int, void* ui)
{
    auto* t = static_cast<PressTarget*>(ui);
    t->in_callback_thread = ULXEngine::Instance(false)->in_callback_thread();
    t->entered = true;
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
    t->finished = 1;
}

// A right-button press as the server hands it to the window's maker (no double-click rule).
void send_press(ULXEngine* e, int window)
{
    XEvent ev{};
    ev.xbutton.type = ButtonPress;
    ev.xbutton.window = e->get_sys_window_from_ulx_window(window);
    ev.xbutton.x = ev.xbutton.y = 5;
    ev.xbutton.button = Button3;
    ev.xbutton.same_screen = True;
    e->lock_ulx_display();
    XSendEvent(e->backend().get_xdisplay(), ev.xbutton.window, False, NoEventMask, &ev);
    XFlush(e->backend().get_xdisplay());
    e->unlock_ulx_display();
}

} // namespace

// A host thread destroys a window while the engine thread runs one of its input callbacks: the
// destruction returns only after the callback has, so the host may free what it worked on. Only
// the callback's thread counts as the one running callbacks.
TEST_F(EngineThread, DestroyingAWindowWaitsForItsInputCallbackInFlight)
{
    ASSERT_EQ(e->backend().run_ulx(), 0);
    for (int round = 0; round < 5; ++round) {
        auto* target = new PressTarget;
        const int w = e->create_new_ulx_window(0, 0, 40, 30, 1.0f, target, {.type = 0x11});
        ASSERT_GE(w, 0);
        e->register_button_press_callback(w, slow_press);
        send_press(e, w);
        ASSERT_TRUE(ulx_test::pump_until(nullptr, [&] { return target->entered.load(); }));
        within(30, [&] { e->destroy_ulx_window(w, false); });
        EXPECT_EQ(target->finished, 1) << "the window went while its callback ran";
        EXPECT_TRUE(target->in_callback_thread);
        EXPECT_FALSE(e->in_callback_thread());
        delete target;
    }
}

// A host thread waits for its drawing while the engine thread pumps: whichever of the two reads
// the wait's marker off the connection first, the wait ends as soon as the server has come to it.
TEST_F(EngineThread, WaitForDrawingEndsWhicheverThreadReadsItsMarker)
{
    const int w = e->create_new_ulx_window(0, 0, 40, 30, 1.0f, nullptr, {.type = 0x11});
    ASSERT_GE(w, 0);
    e->show_ulx_window(w);
    ULXWindowImage* image = e->ulx_pixmap_create(40, 30, w);
    ASSERT_NE(image, nullptr);
    ASSERT_EQ(e->backend().run_ulx(), 0);
    within(120, [&] {
        for (int round = 0; round < 1000; ++round) {
            e->ulx_draw_ulx_drawable(w, image, 0, 0, 0, 0, 40, 30);
            if (!e->ulx_wait_until_drawn(w, 5000)) {
                ADD_FAILURE() << "round " << round << ": the pump took the marker and the wait never learnt it";
                break;
            }
        }
    });
    e->ulx_pixmap_destroy(image);
}
