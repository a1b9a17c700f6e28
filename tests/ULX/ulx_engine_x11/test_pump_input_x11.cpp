// Protects the pump on a live display: real input reaching the callbacks, double clicks, expose coalescing, close requests (with a nested modal pump), the clipboard answer, idle timing, and the stretch read back from the screen at depth 24 and 16.
#include "ULX/ulx_engine/ULX_catrom.h"
#include "ULX/ulx_engine/ULX_window_image.h"
#include "x11_test_util.h"
#include <X11/Xatom.h>
#include <X11/Xutil.h>
#include <future>
#include <memory>
#include <random>
#include <set>
#include <string>
#include <vector>

using ulx_test::pump_until;
using ulx_test::run;

namespace {

// What the callbacks saw, reached through the ui pointer given when a window is created. The
// fields are plain because the tests below pump from their own thread and never start the
// engine's.
struct Record {
    std::vector<std::string> events;
    std::vector<ULXRect> exposed;
    int closes = 0;
    bool allow_close = true;
    bool nested_pump = false;
    // Kept apart from the text so that a wait can end on a refused paste too, where the callback
    // runs but brings no data.
    bool selection_seen = false;
    std::string selection; // "(null)" when the callback got no data
    int configured_w = 0;
};

Record* rec(void* ui) { return static_cast<Record*>(ui); }
std::string str(const char* kind, int a, int b, int c) { return std::string(kind) + " " + std::to_string(a) + " " + std::to_string(b) + " " + std::to_string(c); }

void on_press(int x, int y, int button, int, void* ui) { rec(ui)->events.push_back(str("press", x, y, button)); }
void on_release(int x, int y, int button, int, void* ui) { rec(ui)->events.push_back(str("release", x, y, button)); }
void on_double(int x, int y, int button, int, void* ui) { rec(ui)->events.push_back(str("double", x, y, button)); }
// Motion has no button, so the third number is a fixed 0: moving to 50,40 gives "motion 50 40 0".
void on_motion(int x, int y, int, void* ui) { rec(ui)->events.push_back(str("motion", x, y, 0)); }
void on_key(char* text, unsigned keysym, unsigned, int, void* ui)
{
    rec(ui)->events.push_back(std::string("key ") + (text ? text : "(null)") + " " + std::to_string(keysym));
}
void on_key_up(char* text, unsigned keysym, unsigned, int, void* ui)
{
    rec(ui)->events.push_back(std::string("keyup ") + (text ? text : "(null)") + " " + std::to_string(keysym));
}
// ULXRect is filled as top, left, bottom, right, with the far edges exclusive: x 10, y 20, w 30, h
// 40 becomes {20, 10, 60, 40}.
void on_expose(int x, int y, int w, int h, int, void* ui) { rec(ui)->exposed.push_back({y, x, y + h, x + w}); }
void on_configure(int, int width, int, void* ui) { rec(ui)->configured_w = width; }
// The callback gives the buffer back itself, so the text must be copied into the record before
// free_clipboard_data; with no data, that call gets the null pointer.
void on_selection(unsigned char* data, int, void* ui)
{
    rec(ui)->selection_seen = true;
    rec(ui)->selection = data ? reinterpret_cast<char*>(data) : "(null)";
    ULXEngine::Backend::free_clipboard_data(data);
}
bool on_close(int, void* ui)
{
    // The count goes up before the nested loop, so a test waiting for it still sees the request
    // counted once the outer pump step returns. Each nested run_once re-enters the pump from
    // within a callback.
    Record* r = rec(ui);
    ++r->closes;
    if (r->nested_pump) // a modal box's loop inside the close callback
        for (int i = 0; i < 5; ++i)
            ULXEngine::Instance(false)->run_once();
    return r->allow_close;
}

bool contains(const std::vector<std::string>& v, const std::string& s)
{
    for (const auto& e : v)
        if (e == s)
            return true;
    return false;
}
// Counts events that begin with prefix, not those that merely contain it. A short prefix gathers
// all buttons and places, a full line such as "press 20 30 1" one kind of event.
int count(const std::vector<std::string>& v, const std::string& prefix)
{
    int n = 0;
    for (const auto& e : v)
        n += e.rfind(prefix, 0) == 0;
    return n;
}

class X11Pump : public ::testing::Test {
protected:
    void SetUp() override
    {
        e = ULXEngine::Instance(true);
        ASSERT_TRUE(e->open_display_connection());
        w = open_window(200, 100);
    }
    void TearDown() override
    {
        if (!e)
            return; // set-up failed before the engine existed
        e->shutdown();
        e->release();
    }
    // Opens a window with every callback wired to the shared record. It returns only after the
    // first expose and then forgets it, so whatever a test later finds in exposed comes from its
    // own actions.
    int open_window(int width, int height)
    {
        const int win = e->create_new_ulx_window(0, 0, width, height, 1.0f, &r, {.type = 0x11});
        e->register_button_press_callback(win, on_press);
        e->register_button_release_callback(win, on_release);
        e->register_double_click_callback(win, on_double);
        e->register_motion_notify_callback(win, on_motion);
        e->register_keypress_callback(win, on_key);
        e->register_keyrelease_callback(win, on_key_up);
        e->register_expose_callback(win, on_expose);
        e->register_configure_callback(win, on_configure);
        e->register_selection_callback(win, on_selection);
        e->register_window_close_callback(win, on_close);
        e->select_ulx_input_events(win, true);
        e->show_ulx_window(win);
        // EXPECT rather than ASSERT, since a fatal assertion returns without a value and cannot
        // stand in a function returning int.
        EXPECT_TRUE(pump_until(e, [&] { return !r.exposed.empty(); }));
        r.exposed.clear();
        return win;
    }
    // Plays the window manager: a WM_PROTOCOLS message carrying WM_DELETE_WINDOW, sent from a
    // connection of its own. With an empty event mask the server delivers it to the client that
    // created the window, and XCloseDisplay flushes it out.
    void send_close_request(int win)
    {
        Display* d = ulx_x11::open_display();
        XEvent ev{};
        ev.xclient.type = ClientMessage;
        ev.xclient.window = e->get_sys_window_from_ulx_window(win);
        ev.xclient.message_type = XInternAtom(d, "WM_PROTOCOLS", False);
        ev.xclient.format = 32;
        ev.xclient.data.l[0] = long(XInternAtom(d, "WM_DELETE_WINDOW", False));
        XSendEvent(d, ev.xclient.window, False, NoEventMask, &ev);
        XCloseDisplay(d);
    }
    ULXEngine* e = nullptr;
    Record r;
    int w = -1;
};

// Real input moves the one pointer and focus of a server, and other clients' windows expose
// ours: these cases get a server of their own so that tests running beside them don't interfere.
class X11OwnServer : public X11Pump {
protected:
    void SetUp() override
    {
        // The server has to be up before the base set-up opens the engine's connection. If it
        // fails, the base set-up never runs, e stays null and the base tear-down returns early.
        server = std::make_unique<ulx_test::PrivateXvfb>(24);
        ASSERT_TRUE(server->ok()) << "no private X server";
        X11Pump::SetUp();
    }
    void TearDown() override
    {
        // The engine closes down while its server still runs; ending the server first would break
        // the connection under it.
        X11Pump::TearDown();
        server.reset();
    }
    std::unique_ptr<ulx_test::PrivateXvfb> server;
};

} // namespace

TEST_F(X11OwnServer, PointerAndKeysFromXdotoolReachTheCallbacks)
{
    run("xdotool mousemove 50 40");
    ASSERT_TRUE(pump_until(e, [&] { return contains(r.events, "motion 50 40 0"); }));
    run("xdotool click 1 click 3 click 4");
    // Button 4's release is the last event of the three clicks, so once it is here the earlier
    // ones can be checked without further waiting.
    ASSERT_TRUE(pump_until(e, [&] { return contains(r.events, "release 50 40 4"); }));
    EXPECT_TRUE(contains(r.events, "press 50 40 1"));
    EXPECT_TRUE(contains(r.events, "release 50 40 1"));
    EXPECT_TRUE(contains(r.events, "press 50 40 3")); // a right press right after a left one is no double click
    EXPECT_TRUE(contains(r.events, "press 50 40 4"));
    EXPECT_EQ(count(r.events, "double"), 0);

    e->backend().ulx_window_focus(w);
    run("xdotool key a");
    // The release carries no text but the same keysym as the press, 97 for "a". Waiting for it
    // means the press has been handled as well.
    ASSERT_TRUE(pump_until(e, [&] { return contains(r.events, "keyup (null) 97"); }));
    EXPECT_TRUE(contains(r.events, "key a 97"));
}

TEST_F(X11OwnServer, QuickLeftPressesMakeADoubleClick)
{
    run("xdotool mousemove 20 30");
    run("xdotool click --repeat 2 --delay 80 1");
    ASSERT_TRUE(pump_until(e, [&] { return count(r.events, "release") == 2; }));
    // Of the two presses the first is reported as a press and the second only as a double click,
    // while both releases arrive as usual.
    EXPECT_EQ(count(r.events, "press 20 30 1"), 1);
    EXPECT_EQ(count(r.events, "double 20 30 1"), 1);

    // Without a double-click callback the second press reaches nobody.
    std::this_thread::sleep_for(std::chrono::milliseconds(350));
    e->register_double_click_callback(w, nullptr);
    // Cleared after the pause, so the counts below cover only the second pair of clicks.
    r.events.clear();
    run("xdotool click --repeat 2 --delay 80 1");
    ASSERT_TRUE(pump_until(e, [&] { return count(r.events, "release") == 2; }));
    EXPECT_EQ(count(r.events, "press"), 1);
    EXPECT_EQ(count(r.events, "double"), 0);
}

TEST_F(X11OwnServer, QueuedAreasArriveDisjointAndEmptyOnesNever)
{
    e->ulx_queue_ulx_draw_area(w, 0, 0, 100, 100);
    e->ulx_queue_ulx_draw_area(w, 50, 50, 100, 50);
    // Zero width makes this area empty. It must neither reach the callback nor change the pixel
    // count below.
    e->ulx_queue_ulx_draw_area(w, 10, 10, 0, 30);
    // All three in the queue before the first pump step: areas that arrive in different steps are
    // drawn in each (a busy server may answer the first before it has read the others).
    ulx_test::sync(e);
    ASSERT_TRUE(pump_until(e, [&] { return r.exposed.size() >= 3; }));
    // A few more steps, so that an area delivered late or a second time is counted too.
    for (int i = 0; i < 5; ++i)
        e->run_once();
    // The set keeps each pixel once while total counts every visit, so an overlap between two
    // reported areas makes the two differ.
    std::set<std::pair<int, int>> seen;
    size_t total = 0;
    for (const ULXRect& x : r.exposed) {
        EXPECT_FALSE(x.empty());
        for (int yy = x.top; yy < x.bottom; ++yy)
            for (int xx = x.left; xx < x.right; ++xx) {
                seen.insert({xx, yy});
                ++total;
            }
    }
    EXPECT_EQ(total, seen.size()) << "a pixel drawn twice";
    // The areas share the square from 50,50 to 100,100, so the union is 10000 + 5000 - 2500 =
    // 12500 pixels.
    EXPECT_EQ(seen.size(), size_t(100 * 100 + 100 * 50 - 50 * 50));
}

TEST_F(X11Pump, ResizeReportsTheSizeAndDirtiesTheWholeWindow)
{
    e->ulx_window_resize(w, 150, 60);
    ASSERT_TRUE(pump_until(e, [&] { return r.configured_w == 150 && !r.exposed.empty(); }));
    EXPECT_EQ(e->ulx_get_ulx_window_width(w), 150);
    EXPECT_EQ(e->ulx_get_ulx_window_height(w), 60);
    // Smaller areas may come as well; it is enough that one of them spans all 150 x 60 pixels.
    bool whole = false;
    for (const ULXRect& x : r.exposed)
        whole |= x == ULXRect{0, 0, 60, 150};
    EXPECT_TRUE(whole);
}

TEST_F(X11Pump, CloseRequestsRefusedAcceptedAndNestedPump)
{
    r.allow_close = false;
    send_close_request(w);
    ASSERT_TRUE(pump_until(e, [&] { return r.closes == 1; }));
    EXPECT_NE(e->get_sys_window_from_ulx_window(w), 0u);

    // Created before the nested close, so that afterwards another thread has a window to destroy.
    const int other = e->create_new_ulx_window(0, 0, 10, 10, 1.0f, nullptr, {.type = 0x11});
    r.allow_close = true;
    r.nested_pump = true;
    send_close_request(w);
    ASSERT_TRUE(pump_until(e, [&] { return r.closes == 2; }));
    // A system window of 0 means the slot no longer has a window, which is how an accepted close
    // shows.
    EXPECT_EQ(e->get_sys_window_from_ulx_window(w), 0u);
    // The event lock was given back: another thread can destroy a window.
    auto done = std::async(std::launch::async, [&] { return e->destroy_ulx_window(other, false); });
    ASSERT_EQ(done.wait_for(std::chrono::seconds(30)), std::future_status::ready);
    EXPECT_EQ(done.get(), 0);

    const int third = e->create_new_ulx_window(0, 0, 10, 10, 1.0f, nullptr, {.type = 0x11});
    e->show_ulx_window(third);
    send_close_request(third); // no close callback: the window goes
    ASSERT_TRUE(pump_until(e, [&] { return e->get_sys_window_from_ulx_window(third) == 0; }));
}

TEST_F(X11OwnServer, VerticalScrollPositionGrabsAndCursors)
{
    // Row y of the window shows red = y.
    ULXWindowImage* img = e->ulx_pixmap_create(200, 100, -1);
    ASSERT_NE(img, nullptr);
    ulx_pixbuf* rows = ulx_pixbuf_new_with_allocation(200, 100);
    for (int y = 0; y < 100; ++y)
        ulxline_block_fill_to_pixbuf(rows, 0, y, 200, 1, y, 0, 0);
    e->ulx_blit_pixbuf(rows, img, 0, 0, 0, 0, 200, 100);
    e->ulx_blit_pixbuf(rows, img, 0, 0, 190, 95, 200, 100); // runs past the image: clipped, not written beyond
    e->ulx_draw_ulx_drawable(w, img, 0, 0, 0, 0, 200, 100);
    const Window xw = e->get_sys_window_from_ulx_window(w);
    Display* d = e->backend().get_xdisplay();
    // Reads one pixel of the window back through the engine's own connection, hence the display
    // lock. The sync first lets earlier drawing reach the screen, and the shift by 16 relies on
    // this fixture's depth of 24.
    const auto red_at = [&](int y) {
        ulx_test::sync(e);
        e->lock_ulx_display();
        XImage* shot = XGetImage(d, xw, 5, y, 1, 1, AllPlanes, ZPixmap);
        e->unlock_ulx_display();
        const int v = int((XGetPixel(shot, 0, 0) >> 16) & 255);
        XDestroyImage(shot);
        return v;
    };
    EXPECT_EQ(red_at(50), 50);
    // Row y now shows what row y - 10 held, so row 50 shows 40 and row 99 shows 89.
    e->backend().ulx_vertical_scroll(w, 0, 0, 200, 100, 10); // contents move down
    EXPECT_EQ(red_at(50), 40);
    EXPECT_EQ(red_at(99), 89);
    // This acts on the already moved contents: row 50 takes over row 80, which showed 70 after the
    // first scroll.
    e->backend().ulx_vertical_scroll(w, 0, 0, 200, 100, -30); // and up
    EXPECT_EQ(red_at(50), 70);
    e->backend().ulx_vertical_scroll(w, 0, 0, 200, 100, 500); // more than the height: nothing visible moves
    EXPECT_EQ(red_at(50), 70);
    ulx_pixbuf_destroy_with_allocation(rows);
    e->ulx_pixmap_destroy(img);

    // Starting at -1 makes sure the zeros expected below were written by the call.
    int x = -1, y = -1;
    e->backend().ulx_get_ulx_window_position(&x, &y, w);
    EXPECT_EQ(x, 0);
    EXPECT_EQ(y, 0);
    const int moved = e->create_new_ulx_window(30, 40, 10, 10, 1.0f, nullptr, {.type = 0x01});
    e->backend().ulx_get_ulx_window_position(&x, &y, moved);
    EXPECT_EQ(x, 30);
    EXPECT_EQ(y, 40);
    e->backend().ulx_get_ulx_window_position(&x, &y, 254); // a free slot
    // x and y still held 30 and 40 from the window before, so a sum of 0 shows that the call
    // overwrites them even for a free slot.
    EXPECT_EQ(x + y, 0);

    // Grabs and cursors change nothing a test can read back here; they must not fail or block.
    e->ulx_window_grab(w);
    e->ulx_window_ungrab();
    e->backend().ulx_kbd_grab(w);
    e->ulx_kbd_ungrab();
    e->backend().ulx_grab_kbd_on_key(w);
    e->backend().ulx_ungrab_kbd_on_key(w);
    e->ulx_set_hand_cursor(w, true);
    e->ulx_set_sizing_cursor(w, true);
    e->ulx_set_busy_cursor(w, true);
    e->ulx_set_busy_cursor(w, false);
    e->ulx_set_busy_cursor(-1, true);
    e->ulx_set_busy_cursor(-1, false);
    e->ulx_reset_cursor(w);
    ulx_test::sync(e);
}

namespace {
// A second client that owns CLIPBOARD and answers the requests of one window in one of three
// ways. The display is shared with other tests' processes, whose requests it leaves alone: their
// windows may be gone by the time it would answer.
enum class Answer { refuse, string, utf8 };
// Answers whatever requests have arrived and returns without blocking, so it can run between pump
// steps on the same thread. Other events on the connection are dropped.
void serve_clipboard(Display* d, Window requestor, Answer how)
{
    while (XPending(d)) {
        XEvent ev;
        XNextEvent(d, &ev);
        if (ev.type != SelectionRequest || ev.xselectionrequest.requestor != requestor)
            continue;
        const XSelectionRequestEvent& q = ev.xselectionrequest;
        XEvent reply{};
        reply.xselection.type = SelectionNotify;
        reply.xselection.requestor = q.requestor;
        reply.xselection.selection = q.selection;
        reply.xselection.target = q.target;
        reply.xselection.time = q.time;
        // None as the property tells the requestor that the conversion was refused; it is replaced
        // only when text has been stored.
        reply.xselection.property = None;
        const char text[] = "pasted text";
        if (how != Answer::refuse) {
            // Both answers carry the same bytes and differ only in the type label, so the type
            // alone decides whether the paste is accepted.
            const Atom type = how == Answer::string ? XA_STRING : XInternAtom(d, "UTF8_STRING", False);
            // The property is written before the notification goes out, because the requestor may
            // read it as soon as it is told. The length of 11 leaves out the terminating zero.
            XChangeProperty(d, q.requestor, q.property, type, 8, PropModeReplace,
                            reinterpret_cast<const unsigned char*>(text), int(sizeof text - 1));
            reply.xselection.property = q.property;
        }
        XSendEvent(d, q.requestor, False, NoEventMask, &reply);
        XFlush(d);
    }
}
} // namespace

TEST_F(X11Pump, ClipboardAnswersTextRefusalAndWrongType)
{
    Display* d = ulx_x11::open_display();
    ASSERT_NE(d, nullptr);
    const Window owner = XCreateSimpleWindow(d, DefaultRootWindow(d), 0, 0, 1, 1, 0, 0, 0);
    XSetSelectionOwner(d, XInternAtom(d, "CLIPBOARD", False), owner, CurrentTime);
    // Ownership must be settled on the server before the engine asks on its own connection, or the
    // request could find no owner.
    XSync(d, False);
    const struct {
        Answer how;
        const char* want;
    } rows[] = {{Answer::string, "pasted text"}, {Answer::refuse, "(null)"}, {Answer::utf8, "(null)"}};
    for (const auto& row : rows) {
        // Reset for each row; left true from the row before, it would end the wait before the new
        // answer came.
        r.selection_seen = false;
        e->backend().convert_ulx_clipboard_data(w);
        // The condition also does the serving. The owner and the engine share this thread, so a
        // blocking wait on either side would leave the other unable to reply.
        ASSERT_TRUE(pump_until(e, [&] {
            serve_clipboard(d, e->get_sys_window_from_ulx_window(w), row.how);
            return r.selection_seen;
        }));
        EXPECT_EQ(r.selection, row.want);
        // The property is read with delete, so the next paste starts clean.
        Atom type = None;
        int format;
        unsigned long n, after;
        unsigned char* data = nullptr;
        // Reads without deleting, so the check cannot remove the property itself. A type of None
        // means that it does not exist, which must hold after the UTF8_STRING answer too, although
        // its text was turned down.
        XGetWindowProperty(d, e->get_sys_window_from_ulx_window(w), XA_PRIMARY, 0, 16, False, AnyPropertyType,
                           &type, &format, &n, &after, &data);
        if (data)
            XFree(data);
        EXPECT_EQ(type, Atom(None));
    }
    XCloseDisplay(d);
}

TEST_F(X11Pump, IdleIntervalAndIdleCallbackThatStops)
{
    // Static because the idle callback takes no user pointer and its lambda captures nothing; it
    // is set to zero at run time so that a repeated test starts afresh.
    static int calls;
    calls = 0;
    e->register_idle_callback([] { return true; });
    e->set_idle_callback_interval(0);
    // The condition never holds, so this pumps for the full 120 ms. With interval 0 and a callback
    // that always wants more, the pump must still return to its caller.
    pump_until(e, [] { return false; }, 120);
    e->register_idle_callback([] { return ++calls < 1000; });
    e->set_idle_callback_interval(50);
    const auto t0 = std::chrono::steady_clock::now();
    pump_until(e, [] { return false; }, 300);
    const auto ms = std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - t0).count();
    EXPECT_GE(calls, 2);
    // The limit follows the time really spent, so a slow machine does not fail it: 300 ms allow
    // 300 / 50 + 1 = 7 calls.
    EXPECT_LE(calls, int(ms / 50) + 1);
    calls = 0;
    // The first run raises calls to 1, and 1 < 1 is false, so the callback asks to stop. The 200
    // ms that follow would hold several more runs at the 50 ms interval.
    e->register_idle_callback([] { return ++calls < 1; }); // stops after its first run
    pump_until(e, [] { return false; }, 200);
    EXPECT_EQ(calls, 1);
}

namespace {

// Stretches a random 32 x 16 buffer x2 onto a window and reads the screen back.
void check_stretch_readback(int expected_depth)
{
    ULXEngine* e = ULXEngine::Instance(true);
    ASSERT_TRUE(e->open_display_connection());
    Record r;
    const int w = e->create_new_ulx_window(0, 0, 64, 32, 1.0f, &r, {.type = 0x11});
    e->register_expose_callback(w, on_expose);
    e->select_ulx_input_events(w);
    e->show_ulx_window(w);
    // The window has to be on screen before it is read, since XGetImage fails on one that is not
    // viewable.
    ASSERT_TRUE(pump_until(e, [&] { return !r.exposed.empty(); }));
    Display* d = e->backend().get_xdisplay();
    ASSERT_EQ(DefaultDepth(d, DefaultScreen(d)), expected_depth);

    ulx_pixbuf* src = ulx_pixbuf_new_with_allocation(32, 16);
    // The fixed seed gives the same pixels in each run, so a mismatch can be reproduced.
    std::mt19937 rng(5);
    for (int i = 0; i < 32 * 16; ++i)
        ulxline_copy_pixel_to_pixbuf(src, i % 32, i / 32, int(rng() & 255), int(rng() & 255), int(rng() & 255), 255);
    ULXWindowImage* img = e->ulx_pixmap_create(64, 32, w);
    ASSERT_NE(img, nullptr);
    e->ulx_stretch_blit_pixbuf_CATROM3(src, img, 0, 0, 64, 32, 0, 0, 2.0f);
    const XImage* xi = img->ximage;
    // Packing with the image's own channel masks puts the expected values in the screen's pixel
    // format, so one exact comparison serves both depths.
    const ULXChannelMasks m(uint32_t(xi->red_mask), uint32_t(xi->green_mask), uint32_t(xi->blue_mask));
    std::vector<uint32_t> want(64 * 32, 0);
    // The expected picture comes from calling the stretch directly with a function that stores
    // each pixel by row: x 3, y 2 lands at 2 * 64 + 3 = 131.
    ulx_stretch_catrom3(src, 64, 32, 0, 0, 64, 32, 0, 0, 2.0f,
                        [&](int x, int y, int rr, int g, int b) { want[size_t(y) * 64 + x] = m.pack(rr, g, b); });

    const Window xw = e->get_sys_window_from_ulx_window(w);
    const auto read_back = [&] {
        ulx_test::sync(e);
        e->lock_ulx_display();
        XImage* shot = XGetImage(d, xw, 0, 0, 64, 32, AllPlanes, ZPixmap);
        e->unlock_ulx_display();
        std::vector<uint32_t> px(64 * 32);
        for (int y = 0; y < 32; ++y)
            for (int x = 0; x < 64; ++x)
                px[size_t(y) * 64 + x] = uint32_t(XGetPixel(shot, x, y));
        XDestroyImage(shot);
        return px;
    };
    e->ulx_draw_ulx_drawable(w, img, 0, 0, 0, 0, 64, 32);
    EXPECT_EQ(read_back(), want);

    e->ulx_draw_ulx_drawable_dim(w, img, 0, 0, 0, 0, 64, 32);
    std::vector<uint32_t> dim = want;
    for (auto& p : dim) {
        // The dimming starts from the packed pixel, not the source colour, because the image being
        // drawn has already lost the bits that the depth cannot hold.
        const ULXRgb c = ulx_dim_pixel(m.unpack(p));
        p = m.pack(c.r, c.g, c.b);
    }
    EXPECT_EQ(read_back(), dim);
    e->ulx_draw_ulx_drawable_mono(w, img, 0, 0, 0, 0, 64, 32, 2.0f);
    std::vector<uint32_t> mono = want;
    for (int i = 0; i < 64 * 32; ++i) {
        // The grey depends on the row as well as the colour, so the row is taken from the index: i
        // = 130 is row 2. It starts from want, not dim, as each draw begins with the unchanged
        // image.
        const int g = ulx_mono_grey(m.unpack(want[size_t(i)]), i / 64, 2.0f);
        mono[size_t(i)] = m.pack(g, g, g);
    }
    EXPECT_EQ(read_back(), mono);
    e->ulx_draw_ulx_drawable(w, img, 0, 0, 0, 0, 64, 32); // the image came back unchanged
    EXPECT_EQ(read_back(), want);

    ulx_pixbuf_destroy_with_allocation(src);
    e->ulx_pixmap_destroy(img);
    // The engine is shut down here, before the caller's PrivateXvfb goes out of scope and takes
    // the server with it.
    e->shutdown();
    e->release();
}

} // namespace

// Both on servers of their own: on the shared one another test's window may cover ours.
TEST(X11Stretch, DoubleSizeReadBackAtDepth24)
{
    ulx_test::PrivateXvfb server(24);
    ASSERT_TRUE(server.ok());
    check_stretch_readback(24);
}

TEST(X11Stretch, DoubleSizeReadBackAtDepth16)
{
    // At this depth several source colours share one pixel value, so this case also exercises the
    // packing and unpacking that the dimmed and grey draws depend on.
    ulx_test::PrivateXvfb server(16);
    ASSERT_TRUE(server.ok());
    check_stretch_readback(16);
}
