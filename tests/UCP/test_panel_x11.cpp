// Protects the pop-up panel on a live X server: its size and place on monitors of several
// shapes (a stand-in XRandR reports them), the box of each open mode, input turned into the
// manager's coordinates with the panel closing when its last box goes, a close and the last
// release asked from another thread, and 200 open-close cycles that leave no window and no
// thread behind.
#include "tests/ULX/ulx_engine_x11/x11_test_util.h"
#include "UCP/DS49_user_control_panel.h"
#include "messagebox/MBX_kinds.h"
#include "messagebox/PC60_messagebox_manager.h"
#include <X11/Xutil.h>
#include "tests/support/thread_count.h"
#include <dlfcn.h>

namespace {

using DS49::UserControlPanel;

using orvt_test::thread_count;

// Top-level windows made by the connection that owns `ours`: other suites draw on the same
// server at the same time, so only our own client's resource ids count.
int top_level_windows(unsigned long ours)
{
    Display* d = ulx_x11::open_display();
    if (!d)
        return -1;
    constexpr unsigned long kClientBits = 0x1FFFFF; // the server's resource-id mask per client
    Window root, parent, *children = nullptr;
    unsigned n = 0, mine = 0;
    XQueryTree(d, DefaultRootWindow(d), &root, &parent, &children, &n);
    for (unsigned i = 0; i < n; ++i)
        mine += (children[i] & ~kClientBits) == (ours & ~kClientBits);
    if (children)
        XFree(children);
    XCloseDisplay(d);
    return int(mine);
}

struct XGeometry {
    int x, y, w, h;
    bool operator==(const XGeometry&) const = default;
};
std::ostream& operator<<(std::ostream& o, const XGeometry& g) { return o << g.w << "x" << g.h << "+" << g.x << "+" << g.y; }

class Panel : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        // Loaded first, the stand-in answers the engine's dlopen by its soname.
        stub = dlopen(ORVT_STUB_XRANDR, RTLD_NOW | RTLD_GLOBAL);
        setenv("ULXDPI", "96", 1);
    }
    void SetUp() override { ASSERT_NE(stub, nullptr) << dlerror(); }
    void TearDown() override { stop(); }
    void start(const char* monitor = "1920x1080")
    {
        setenv("ORVT_STUB_MONITOR", monitor, 1);
        e = ULXEngine::Instance(true);
        ASSERT_TRUE(e->open_display_connection());
        panel = UserControlPanel::Instance(true);
    }
    void stop()
    {
        if (panel) {
            panel->ucxclose();
            panel->release();
            panel = nullptr;
        }
        if (e) {
            e->release();
            e = nullptr;
        }
    }
    XGeometry window_geometry()
    {
        ulx_test::sync(e);
        XGeometry g{-1, -1, -1, -1};
        const Window xw = e->get_sys_window_from_ulx_window(panel->get_window());
        e->lock_ulx_display();
        Window root;
        unsigned w = 0, h = 0, border = 0, depth = 0;
        XGetGeometry(e->backend().get_xdisplay(), xw, &root, &g.x, &g.y, &w, &h, &border, &depth);
        e->unlock_ulx_display();
        g.w = int(w), g.h = int(h);
        return g;
    }
    void pump(int times = 5)
    {
        for (int i = 0; i < times; ++i) {
            e->run_once();
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
    }
    PC60::MessageboxManager* mm() { return PC60::MessageboxManager::Instance(false); }
    static inline void* stub = nullptr;
    ULXEngine* e = nullptr;
    UserControlPanel* panel = nullptr;
};

TEST_F(Panel, SizeAndPlaceFollowTheMonitorUnderThePointer)
{
    const struct {
        const char* monitor;
        XGeometry want;
    } rows[] = {
        {"1920x1080", {560, 240, 800, 600}},
        {"1280x720", {320, 120, 640, 480}},
        {"1366x768", {352, 136, 661, 496}},
        {"1080x1920", {140, 240, 800, 600}},
        {"2560x1440", {560, 240, 800, 600}},
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(r.monitor);
        ASSERT_NO_FATAL_FAILURE(start(r.monitor));
        panel->ucxopen(DS49::kOpenAbout, nullptr, nullptr);
        ASSERT_TRUE(panel->is_open());
        EXPECT_EQ(window_geometry(), r.want);
        EXPECT_EQ(panel->get_width(), r.want.w);
        EXPECT_EQ(panel->get_height(), r.want.h);
        pump();
        stop();
    }
}

TEST_F(Panel, EachModeOpensItsBoxOnceWithTheDeliverablesTitleAndClass)
{
    ASSERT_NO_FATAL_FAILURE(start());
    const struct {
        int mode, id;
    } rows[] = {{0, 131}, {1, 131}, {2, 160}, {3, 64}, {4, 132}, {9, 131}};
    for (const auto& r : rows) {
        SCOPED_TRACE(r.mode);
        panel->ucxopen(r.mode, "50% done", "100% sure: %s %n");
        ASSERT_TRUE(panel->is_open());
        panel->ucxopen(1, nullptr, nullptr); // open already: nothing more
        EXPECT_EQ(mm()->depth(), 1);
        EXPECT_EQ(mm()->get_id(), r.id);
        if (auto* err = dynamic_cast<MBXErrorMessage*>(mm()->top())) {
            EXPECT_STREQ(err->caption(), "50% done");
            EXPECT_STREQ(err->message(), "100% sure: %s %n");
        }
        if (auto* ex = dynamic_cast<MBXExitDialogue*>(mm()->top())) {
            EXPECT_STREQ(ex->message(), "100% sure: %s %n");
        }
        pump();
        const Window xw = e->get_sys_window_from_ulx_window(panel->get_window());
        e->lock_ulx_display();
        char* name = nullptr;
        XFetchName(e->backend().get_xdisplay(), xw, &name);
        XClassHint hint{};
        XGetClassHint(e->backend().get_xdisplay(), xw, &hint);
        e->unlock_ulx_display();
        EXPECT_STREQ(name, "ORV731EA VST3 Plug-In");
        EXPECT_STREQ(hint.res_class, "ORV731EA-VST3");
        XFree(name);
        XFree(hint.res_name);
        XFree(hint.res_class);
        panel->ucxclose();
        EXPECT_FALSE(panel->is_open());
        EXPECT_EQ(panel->get_window(), -1);
        EXPECT_EQ(mm()->depth(), 0);
        EXPECT_EQ(mm()->get_window(), -1);
        panel->ucxclose(); // closed already: nothing
    }
}

TEST_F(Panel, OkClickedInWindowPixelsAnswersAndClosesThePanel)
{
    ASSERT_NO_FATAL_FAILURE(start()); // scale 1.25: Ok at logical (272..368, 300..332)
    panel->ucxopen(1, nullptr, nullptr);
    pump();
    const int w = panel->get_window();
    UserControlPanel::static_buttonpress_callback(400, 395, 1, w, panel);
    EXPECT_TRUE(panel->is_open());
    UserControlPanel::static_motion_notify_callback(401, 396, w, panel);
    UserControlPanel::static_buttonrelease_callback(401, 396, 1, w, panel);
    EXPECT_FALSE(panel->is_open());
    pump();
    // A click outside Ok leaves it; Escape's release closes it.
    panel->ucxopen(1, nullptr, nullptr);
    UserControlPanel::static_buttonpress_callback(20, 500, 1, panel->get_window(), panel);
    UserControlPanel::static_buttonrelease_callback(20, 500, 1, panel->get_window(), panel);
    EXPECT_TRUE(panel->is_open());
    char text[] = "";
    UserControlPanel::static_keypress_callback(text, 0xFF1B, 0, panel->get_window(), panel);
    EXPECT_TRUE(panel->is_open());
    UserControlPanel::static_keyrelease_callback(text, 0xFF1B, 0, panel->get_window(), panel);
    EXPECT_FALSE(panel->is_open());
    // Events for a panel that does not exist are ignored.
    int stranger = 0;
    UserControlPanel::static_buttonpress_callback(1, 1, 1, 0, &stranger);
    EXPECT_TRUE(UserControlPanel::static_window_close_callback(0, nullptr));
}

TEST_F(Panel, WindowCloseRequestClosesThePanel)
{
    ASSERT_NO_FATAL_FAILURE(start());
    panel->ucxopen(3, "Error", "message");
    EXPECT_FALSE(UserControlPanel::static_window_close_callback(panel->get_window(), panel));
    EXPECT_FALSE(panel->is_open());
    EXPECT_FALSE(UserControlPanel::static_window_close_callback(0, panel)); // not open
}

TEST_F(Panel, CloseFromAnotherThreadIsHandedToThePumpingThread)
{
    ASSERT_NO_FATAL_FAILURE(start());
    panel->ucxopen(1, nullptr, nullptr);
    pump();
    std::thread host([this] { panel->ucxclose(); });
    host.join();
    EXPECT_TRUE(panel->is_open()); // nothing of the window was touched on the host thread
    EXPECT_EQ(mm()->depth(), 1);
    EXPECT_TRUE(ulx_test::pump_until(e, [this] { return !panel->is_open(); }, 5000));
    EXPECT_EQ(mm()->depth(), 0);
}

// The last share given back on a host's thread while the panel is open (an editor destroyed with
// its About box up): the window goes with the panel instead of staying up with nothing behind it.
TEST_F(Panel, LastShareGivenBackFromAnotherThreadClosesTheWindow)
{
    ASSERT_NO_FATAL_FAILURE(start());
    panel->ucxopen(1, nullptr, nullptr);
    pump();
    ASSERT_GE(panel->get_window(), 0);
    std::thread host([] { DS49::let_go_of_panel(); });
    host.join();
    panel = nullptr;
    EXPECT_EQ(UserControlPanel::Instance(false), nullptr);
    EXPECT_EQ(e->get_active_window(0), -1) << "the panel's window outlived it";
    pump(); // the close handed to this thread finds no panel
}

TEST_F(Panel, TwoHundredOpenCloseCyclesLeaveNoWindowAndNoThread)
{
    // A server of its own: other tests' windows on the shared display would blur the count.
    ulx_test::PrivateXvfb server(24, 1920, 1080);
    ASSERT_TRUE(server.ok());
    ASSERT_NO_FATAL_FAILURE(start());
    panel->ucxopen(1, nullptr, nullptr);
    pump();
    const unsigned long ours = (unsigned long)e->get_sys_window_from_ulx_window(panel->get_window());
    panel->ucxclose();
    pump();
    const int threads = thread_count(), windows = top_level_windows(ours);
    for (int i = 0; i < 200; ++i) {
        panel->ucxopen(i % 5, "Caption", "Message");
        e->run_once();
        panel->ucxclose();
    }
    pump(10);
    EXPECT_TRUE(orvt_test::threads_settle_at(threads));
    EXPECT_EQ(top_level_windows(ours), windows);
    EXPECT_EQ(e->get_active_window(0), -1);
    stop(); // before the server goes
}

} // namespace
