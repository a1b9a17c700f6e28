// Protects the X11 window services: window kinds and their window-manager properties, icon, embedding into live and dead host windows, calls on a window the host destroyed, a shown window seen as shown by other clients, the slot table's limit, and the scale from DPI.
#include "x11_test_util.h"
#include <X11/Xatom.h>
#include <atomic>
#include <functional>
#include <string>
#include <vector>

using ulx_test::hex_id;
using ulx_test::run;

namespace {

class X11Engine : public ::testing::Test {
protected:
    void SetUp() override
    {
        e = ULXEngine::Instance(true);
        ASSERT_TRUE(e->open_display_connection());
        // A window manager would have made these atoms; the engine only writes hints whose atom exists.
        Display* d = e->backend().get_xdisplay();
        e->lock_ulx_display();
        XInternAtom(d, "_MOTIF_WM_HINTS", False);
        XInternAtom(d, "_NET_WM_ICON", False);
        e->unlock_ulx_display();
    }
    void TearDown() override
    {
        e->shutdown();
        e->release();
    }
    std::string xprop(int w, const char* props)
    {
        ulx_test::sync(e);
        return run("xprop -id " + hex_id(e->get_sys_window_from_ulx_window(w)) + " " + props);
    }
    // A property's bytes as the server holds them, with its type's name: xprop would print
    // bytes beyond ASCII in the form its locale gives them.
    std::string property(int w, const char* name, std::string* type_name)
    {
        Display* d = e->backend().get_xdisplay();
        const Window id = e->get_sys_window_from_ulx_window(w); // takes the display lock itself
        e->lock_ulx_display();
        Atom type = None;
        int format = 0;
        unsigned long n = 0, after = 0;
        unsigned char* data = nullptr;
        XGetWindowProperty(d, id, XInternAtom(d, name, False), 0, 1024, False, AnyPropertyType, &type, &format, &n,
                           &after, &data);
        std::string bytes = data && format == 8 ? std::string(reinterpret_cast<char*>(data), n) : std::string();
        if (char* t = type != None ? XGetAtomName(d, type) : nullptr) {
            *type_name = t;
            XFree(t);
        }
        if (data)
            XFree(data);
        e->unlock_ulx_display();
        return bytes;
    }
    ULXEngine* e = nullptr;
};

bool has(const std::string& s, const std::string& part) { return s.find(part) != std::string::npos; }

} // namespace

TEST_F(X11Engine, WindowKindsAndTheirProperties)
{
    const struct {
        uint32_t kind;
        const char* type; // expected _NET_WM_WINDOW_TYPE, "" = none set
        bool fixed_size, undecorated;
    } rows[] = {
        {0x01, "", false, false},
        {0x11, "", false, true},
        {0x08, "_NET_WM_WINDOW_TYPE_UTILITY", false, false},
        {0x18, "_NET_WM_WINDOW_TYPE_UTILITY", false, true},
        {0x02, "_NET_WM_WINDOW_TYPE_DIALOG", true, false},
        {18, "_NET_WM_WINDOW_TYPE_DIALOG", true, true},
        {0x04, "_NET_WM_WINDOW_TYPE_SPLASH", true, true},
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(r.kind);
        const int w = e->create_new_ulx_window(7, 9, 200, 100, 1.5f, nullptr, {.type = r.kind});
        ASSERT_GE(w, 0);
        EXPECT_EQ(e->ulx_get_ulx_window_width(w), 300);
        EXPECT_EQ(e->ulx_get_ulx_window_height(w), 150);
        const std::string p = xprop(w, "_NET_WM_WINDOW_TYPE _MOTIF_WM_HINTS WM_NORMAL_HINTS WM_PROTOCOLS");
        if (*r.type)
            EXPECT_TRUE(has(p, std::string("_NET_WM_WINDOW_TYPE(ATOM) = ") + r.type)) << p;
        else
            EXPECT_FALSE(has(p, "_NET_WM_WINDOW_TYPE(")) << p;
        EXPECT_EQ(has(p, "_MOTIF_WM_HINTS(_MOTIF_WM_HINTS) = 0x2, 0x0, 0x0, 0x0, 0x0"), r.undecorated) << p;
        EXPECT_EQ(has(p, "program specified minimum size: 300 by 150") &&
                      has(p, "program specified maximum size: 300 by 150") &&
                      has(p, "program specified base size: 300 by 150"),
                  r.fixed_size)
            << p;
        // Only the dialog asks for its position, and only when it is not the origin.
        EXPECT_EQ(has(p, "program specified location: 7, 9"), r.kind == 0x02 || r.kind == 18) << p;
        EXPECT_TRUE(has(p, "WM_DELETE_WINDOW")) << p;
        EXPECT_FALSE(has(xprop(w, "KWM_WIN_DECORATION"), "KWM_WIN_DECORATION(")); // no such window manager here
        ulx_test::sync(e);
        const std::string info = run("xwininfo -id " + hex_id(e->get_sys_window_from_ulx_window(w)));
        EXPECT_TRUE(has(info, "Width: 300")) << info;
        EXPECT_TRUE(has(info, "Height: 150")) << info;
        e->destroy_ulx_window(w, false);
    }
    EXPECT_EQ(e->create_new_ulx_window(0, 0, 10, 10, 1.0f, nullptr, {.type = 0}), -1);
    EXPECT_EQ(e->create_new_ulx_window(0, 0, 10, 10, 1.0f, nullptr, {.type = 0x20}), -1);
}

TEST_F(X11Engine, FocusOnAWindowThatIsNotShownIsNoFatalError)
{
    // Xlib's default error handler would end the whole host process here.
    const int w = e->create_new_ulx_window(0, 0, 50, 40, 1.0f, nullptr, {.type = 0x01});
    ASSERT_GE(w, 0);
    e->backend().ulx_window_focus(w);
    e->backend().convert_ulx_clipboard_data(w);
    ulx_test::sync(e);
    EXPECT_GE(e->get_sys_window_from_ulx_window(w), 1u); // still here, window intact
}

TEST_F(X11Engine, EventMasksClassTitleTypeAndSizePolicy)
{
    const int w = e->create_new_ulx_window(0, 0, 50, 40, 1.0f, nullptr, {.type = 0x01});
    ASSERT_GE(w, 0);
    const std::string id = hex_id(e->get_sys_window_from_ulx_window(w));
    const char* standard[] = {"KeyPress", "KeyRelease", "ButtonPress", "ButtonRelease", "ButtonMotion", "Exposure",
                              "StructureNotify"};
    e->select_ulx_input_events(w);
    ulx_test::sync(e);
    std::string ev = run("xwininfo -events -id " + id);
    for (const char* m : standard)
        EXPECT_TRUE(has(ev, std::string("    ") + m + "\n")) << m << "\n" << ev;
    EXPECT_FALSE(has(ev, "PointerMotion\n")) << ev;
    e->select_ulx_input_events(w, true);
    ulx_test::sync(e);
    ev = run("xwininfo -events -id " + id);
    EXPECT_TRUE(has(ev, "    PointerMotion\n")) << ev;

    char cls[] = "orvt-test-class";
    e->backend().set_ulx_window_class(cls, w);
    e->set_ulx_window_title(w, "Title \xC3\xA9");
    e->backend().set_ulx_window_type(w, 0x04);
    e->backend().set_ulx_window_size_policy(100, 50, 400, 200, 2, 1, 0, 0, w);
    e->backend().set_ulx_window_on_top(w);
    const std::string p = xprop(w, "WM_CLASS _NET_WM_NAME _NET_WM_WINDOW_TYPE WM_NORMAL_HINTS _NET_WM_STATE");
    EXPECT_TRUE(has(p, "WM_CLASS(STRING) = \"orvt-test-class\", \"orvt-test-class\"")) << p;
    std::string title_type;
    EXPECT_EQ(property(w, "_NET_WM_NAME", &title_type), "Title \xC3\xA9");
    EXPECT_EQ(title_type, "UTF8_STRING");
    EXPECT_TRUE(has(p, "_NET_WM_WINDOW_TYPE(ATOM) = _NET_WM_WINDOW_TYPE_SPLASH")) << p;
    EXPECT_TRUE(has(p, "program specified minimum size: 100 by 50")) << p;
    EXPECT_TRUE(has(p, "program specified maximum size: 400 by 200")) << p;
    EXPECT_TRUE(has(p, "program specified minimum aspect ratio: 2/1")) << p;
    EXPECT_FALSE(has(p, "location")) << p;
    EXPECT_TRUE(has(p, "_NET_WM_STATE(ATOM) = _NET_WM_STATE_ABOVE")) << p;
}

// The options record carries what only X11 reads (the class) and what only Windows reads (parent,
// drops); X11 makes the window at the root whatever parent is named, to be embedded later.
TEST_F(X11Engine, OptionsGiveTheClassAndLeaveEmbeddingToTheReparent)
{
    const int w = e->create_new_ulx_window(0, 0, 30, 20, 1.0f, nullptr,
                                           {.type = 0x08, .parent = 12345, .class_name = "orvt-opt-class",
                                            .accept_drops = true});
    ASSERT_GE(w, 0);
    ulx_test::sync(e);
    EXPECT_TRUE(has(xprop(w, "WM_CLASS"), "\"orvt-opt-class\", \"orvt-opt-class\""));
    EXPECT_TRUE(has(xprop(w, "_NET_WM_WINDOW_TYPE"), "_NET_WM_WINDOW_TYPE_UTILITY"));
    Window root = 0, parent = 0, *children = nullptr;
    unsigned n = 0;
    const Window xw = e->get_sys_window_from_ulx_window(w);
    e->lock_ulx_display();
    XQueryTree(e->backend().get_xdisplay(), xw, &root, &parent, &children, &n);
    e->unlock_ulx_display();
    if (children)
        XFree(children);
    EXPECT_EQ(parent, root);
    e->destroy_ulx_window(w, false);
}

TEST_F(X11Engine, IconFromInlineImage)
{
    // 2 x 1: opaque red, half-transparent blue.
    const uint8_t img[] = {'G', 'd', 'k', 'P', 0, 0, 0, 32, 1, 1, 0, 2, 0, 0, 0, 8, 0, 0, 0, 2, 0, 0, 0, 1,
                           255, 0, 0, 255, 0, 0, 255, 128};
    const int w = e->create_new_ulx_window(0, 0, 20, 20, 1.0f, nullptr, {.type = 0x01});
    ASSERT_GE(w, 0);
    uint8_t bad[sizeof img];
    std::copy(img, img + sizeof img, bad);
    bad[3] = 'Q';
    e->set_ulx_window_icon({.image = bad}, w);
    EXPECT_TRUE(has(xprop(w, "_NET_WM_ICON"), "not found"));
    e->set_ulx_window_icon({.image = img}, w);
    EXPECT_TRUE(has(xprop(w, "_NET_WM_ICON"), "Icon (2 x 1)"));
    EXPECT_TRUE(has(xprop(w, "WM_HINTS"), "bitmap id # to use for icon"));

    Display* d = e->backend().get_xdisplay();
    const Window xw = e->get_sys_window_from_ulx_window(w);
    e->lock_ulx_display();
    Atom type;
    int format;
    unsigned long n, after;
    unsigned char* data = nullptr;
    XGetWindowProperty(d, xw, XInternAtom(d, "_NET_WM_ICON", True), 0, 16,
                       False, XA_CARDINAL, &type, &format, &n, &after, &data);
    e->unlock_ulx_display();
    ASSERT_EQ(n, 4u);
    const long* v = reinterpret_cast<const long*>(data);
    EXPECT_EQ(v[0], 2);
    EXPECT_EQ(v[1], 1);
    EXPECT_EQ(uint32_t(v[2]), 0xFFFF0000u); // 0xAARRGGBB, alpha kept (Xlib widens to long)
    EXPECT_EQ(uint32_t(v[3]), 0x800000FFu);
    XFree(data);
}

TEST_F(X11Engine, EmbeddingIntoLiveAndDeadHostWindows)
{
    Display* host = ulx_x11::open_display();
    ASSERT_NE(host, nullptr);
    const Window live = XCreateSimpleWindow(host, DefaultRootWindow(host), 0, 0, 300, 200, 0, 0, 0);
    const Window dead = XCreateSimpleWindow(host, DefaultRootWindow(host), 0, 0, 300, 200, 0, 0, 0);
    XDestroyWindow(host, dead);
    XSync(host, False);

    const int w = e->create_new_ulx_window(0, 0, 100, 80, 1.0f, nullptr, {.type = 0x08});
    ASSERT_GE(w, 0);
    EXPECT_EQ(e->backend().sys_window_valid(live), 0);
    EXPECT_EQ(e->reparent_ulx_window_to_sys_window(w, live, 0, 0), 0);
    Window root, parent, *children = nullptr;
    unsigned nchildren = 0;
    XQueryTree(host, e->get_sys_window_from_ulx_window(w), &root, &parent, &children, &nchildren);
    if (children)
        XFree(children);
    EXPECT_EQ(parent, live);
    int pw = 0, ph = 0;
    e->backend().ulx_sys_window_resize(live, 320, 240);
    e->backend().ulx_get_sys_window_size(live, &pw, &ph);
    EXPECT_EQ(pw, 320);
    EXPECT_EQ(ph, 240);

    testing::internal::CaptureStdout();
    const int rc = e->reparent_ulx_window_to_sys_window(w, dead, 0, 0);
    const std::string log = testing::internal::GetCapturedStdout();
    EXPECT_EQ(rc, BadWindow);
    const std::string line = "VE15:ULX-UI - XErrorHandler trapped non-fatal X11 problem :(\n";
    ASSERT_TRUE(has(log, line)) << log;
    EXPECT_EQ(log.find(line), log.rfind(line)) << "logged once";
    EXPECT_EQ(e->backend().sys_window_valid(dead), BadWindow);
    XCloseDisplay(host);
}

// A host may destroy its window, and with it the editor's window inside, before it closes the
// editor. X answers the toolkit's later calls on that window with errors; Xlib's default handler
// would end the host, and a handler the host set is for the host's connections, not ours.
TEST_F(X11Engine, CallsOnAWindowTheHostDestroyedReachNoProcessHandler)
{
    static int host_handler_calls;
    const XErrorHandler before = XSetErrorHandler([](Display*, XErrorEvent*) {
        ++host_handler_calls;
        return 0;
    });
    Display* host = ulx_x11::open_display();
    ASSERT_NE(host, nullptr);
    const int scratch = e->create_new_ulx_window(0, 0, 16, 16, 1.0f, nullptr, {.type = 0x01});
    ULXWindowImage* img = e->ulx_pixmap_create(16, 16, scratch);
    ASSERT_NE(img, nullptr);
    const struct {
        const char* call;
        std::function<void(int)> run;
    } rows[] = {
        {"title (ChangeProperty)", [&](int w) { e->set_ulx_window_title(w, "gone"); }},
        {"draw request (SendEvent)", [&](int w) { e->ulx_queue_ulx_draw_area(w, 0, 0, 8, 8); }},
        {"blit (CreateGC, PutImage)", [&](int w) { e->ulx_draw_ulx_drawable(w, img, 0, 0, 0, 0, 16, 16); }},
        {"resize (ConfigureWindow)", [&](int w) { e->ulx_window_resize(w, 120, 90); }},
        {"show (MapWindow)", [&](int w) { e->show_ulx_window(w); }},
        {"cursor (ChangeWindowAttributes)", [&](int w) { e->ulx_set_hand_cursor(w, true); }},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.call);
        host_handler_calls = 0;
        const Window parent = XCreateSimpleWindow(host, DefaultRootWindow(host), 0, 0, 200, 100, 0, 0, 0);
        XSync(host, False);
        const int w = e->create_new_ulx_window(0, 0, 100, 80, 1.0f, nullptr, {.type = 0x01});
        ASSERT_GE(w, 0);
        e->select_ulx_input_events(w);
        ASSERT_EQ(e->reparent_ulx_window_to_sys_window(w, parent, 0, 0), 0);
        XDestroyWindow(host, parent);
        XSync(host, False);
        row.run(w); // before the pump has seen the DestroyNotify, as in a host
        ulx_test::sync(e);
        for (int i = 0; i < 5; ++i)
            e->run_once();
        e->destroy_ulx_window(w, true);
        EXPECT_EQ(host_handler_calls, 0);
    }
    e->ulx_pixmap_destroy(img);
    XSetErrorHandler(before);
    XCloseDisplay(host);
}

// A host looks at (or focuses) the editor's window right after embedding it, on a connection of
// its own, which the server may serve before the engine's map request. While the host holds the
// server, that request waits; a show that returned meanwhile would leave the host an unmapped
// window. On a server of its own: the grab would stall every other test on the shared one.
TEST(X11Show, AWindowIsViewableToOtherClientsOnceShowReturns)
{
    ulx_test::PrivateXvfb server(24);
    ASSERT_TRUE(server.ok());
    ULXEngine* e = ULXEngine::Instance(true);
    ASSERT_TRUE(e->open_display_connection());
    const int w = e->create_new_ulx_window(0, 0, 50, 40, 1.0f, nullptr, {.type = 0x01});
    ASSERT_GE(w, 0);
    const Window xw = e->get_sys_window_from_ulx_window(w);
    ulx_test::sync(e);
    Display* host = ulx_x11::open_display();
    ASSERT_NE(host, nullptr);
    const auto viewable = [&] {
        XWindowAttributes a{};
        XGetWindowAttributes(host, xw, &a);
        return a.map_state == IsViewable;
    };
    XGrabServer(host);
    XSync(host, False);
    std::atomic<bool> calling{false}, returned{false};
    std::thread shower([&] {
        calling = true;
        e->show_ulx_window(w);
        returned = true;
    });
    while (!calling)
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    std::this_thread::sleep_for(std::chrono::milliseconds(200));
    EXPECT_TRUE(!returned || viewable()) << "show returned before the server had mapped the window";
    XUngrabServer(host);
    XSync(host, False);
    shower.join();
    EXPECT_TRUE(viewable());
    XCloseDisplay(host);
    e->shutdown();
    e->release();
}

// A zero size is a protocol error that the process's default error handler turns into exit().
TEST_F(X11Engine, ZeroSizeWindowIsOnePixel)
{
    const int w = e->create_new_ulx_window(0, 0, 0, 0, 1.0f, nullptr, {.type = 0x01});
    ASSERT_GE(w, 0);
    ulx_test::sync(e);
    const std::string info = run("xwininfo -id " + hex_id(e->get_sys_window_from_ulx_window(w)));
    EXPECT_TRUE(has(info, "Width: 1\n")) << info;
    EXPECT_TRUE(has(info, "Height: 1\n")) << info;
}

TEST_F(X11Engine, SlotTableHolds255Windows)
{
    std::vector<int> slots;
    for (int i = 0; i < 255; ++i) {
        slots.push_back(e->create_new_ulx_window(0, 0, 4, 4, 1.0f, nullptr, {.type = 0x01}));
        ASSERT_EQ(slots.back(), i);
    }
    EXPECT_EQ(e->create_new_ulx_window(0, 0, 4, 4, 1.0f, nullptr, {.type = 0x01}), -1);
    EXPECT_EQ(e->destroy_ulx_window(100, false), 0);
    EXPECT_EQ(e->get_sys_window_from_ulx_window(100), 0u);
    EXPECT_EQ(e->create_new_ulx_window(0, 0, 4, 4, 1.0f, nullptr, {.type = 0x01}), 100);
    EXPECT_EQ(e->get_active_window(254), 100); // the reused slot joins the end of the creation order
}

TEST(X11Scale, DpiEnvironmentTable)
{
    const struct {
        const char* env;
        float scale;
    } rows[] = {{nullptr, 1.0f}, {"96", 1.0f}, {"110", 1.125f}, {"144", 1.5f}, {"abc", 1.0f}, {"500", 2.0f}};
    for (const auto& r : rows) {
        if (r.env)
            setenv("ULXDPI", r.env, 1);
        else
            unsetenv("ULXDPI");
        ULXEngine* e = ULXEngine::Instance(true);
        EXPECT_EQ(e->get_dpi_scale(), r.scale) << (r.env ? r.env : "(unset, a 96 dpi screen)");
        e->release();
    }
    unsetenv("ULXDPI");
}

TEST(X11Scale, NoDisplayMeansNeutralResults)
{
    const std::string old = std::getenv("DISPLAY") ? std::getenv("DISPLAY") : "";
    setenv("DISPLAY", ":4999", 1);
    ULXEngine* e = ULXEngine::Instance(true);
    EXPECT_FALSE(e->open_display_connection());
    EXPECT_EQ(e->get_dpi_scale(), 1.0f);
    EXPECT_EQ(e->create_new_ulx_window(0, 0, 10, 10, 1.0f, nullptr, {.type = 0x01}), -1);
    EXPECT_EQ(e->destroy_ulx_window(0, false), 0);
    EXPECT_EQ(e->backend().num_events(), 0);
    EXPECT_EQ(e->backend().get_connection_number(), -1);
    int x = 1, y = 1, w = 1, h = 1;
    e->ulx_get_screen_geometry(&x, &y, &w, &h, 0);
    EXPECT_EQ(x + y + w + h, 0);
    EXPECT_FALSE(e->run_once());
    e->release();
    setenv("DISPLAY", old.c_str(), 1);
}
