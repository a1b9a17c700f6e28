// Protects the Windows back end's windows: class names from the prefix, child and frameless windows, the window procedure's input mapping, close handling, dropped files and shutdown.
#include "win32_test_util.h"
#include <shlobj.h>
#include <cstring>

using namespace ulx_win32_test;

namespace {

std::string class_of(HWND hwnd)
{
    char name[256] = {};
    // The size includes the closing zero. The array starts zeroed, so a failed call gives an empty
    // string.
    GetClassNameA(hwnd, name, sizeof(name));
    return name;
}

// A drop of these files, as the shell hands it over (ANSI names, double zero at the end).
HGLOBAL make_drop(const std::vector<std::string>& files)
{
    // The extra byte is the second zero that ends the list. Names of 14, 8 and 8 characters need
    // 15 + 9 + 9 + 1 = 34 bytes after the header.
    size_t bytes = sizeof(DROPFILES) + 1;
    for (const auto& f : files)
        bytes += f.size() + 1;
    // GHND zeroes the memory, so the final zero of the list is already there and the loop below
    // need not write it.
    HGLOBAL mem = GlobalAlloc(GHND, bytes);
    auto* df = static_cast<DROPFILES*>(GlobalLock(mem));
    // This is an offset from the start of the structure to the first name, not a pointer.
    df->pFiles = sizeof(DROPFILES);
    df->fWide = FALSE;
    char* p = reinterpret_cast<char*>(df) + sizeof(DROPFILES);
    for (const auto& f : files) {
        std::memcpy(p, f.c_str(), f.size() + 1);
        p += f.size() + 1;
    }
    GlobalUnlock(mem);
    // The handle is returned unlocked and the test does not free it: in the drop protocol the
    // receiver of WM_DROPFILES releases it with DragFinish.
    return mem;
}

} // namespace

TEST_F(Win32Engine, ClassNamesComeFromThePrefix)
{
    EXPECT_STREQ(e->backend().ui_class_name(), "0123456789AB-UI");
    EXPECT_STREQ(e->backend().splash_class_name(), "0123456789AB-SPLASH");
    e->backend().init_ulx_window_classes(std::string(200, 'F').c_str()); // at most 128 characters of prefix
    EXPECT_EQ(std::string(e->backend().ui_class_name()), std::string(128, 'F') + "-UI");
    // The usual prefix is put back so that later class names do not carry the long one.
    e->backend().init_ulx_window_classes(kPrefix);
}

TEST_F(Win32Engine, ChildWindowIsScaledAndFindsItsSlot)
{
    Recorder rec;
    const int w = e->create_new_ulx_window(3, 4, 200, 101, 1.5f, &rec, {.parent = ulx_sys_window(host)});
    ASSERT_EQ(w, 0);
    HWND hwnd = ulx_hwnd(e->get_sys_window_from_ulx_window(w));
    EXPECT_EQ(class_of(hwnd), "0123456789AB-UI");
    EXPECT_EQ(GetParent(hwnd), host);
    // User data stays 0, so the window's slot cannot be looked up there.
    EXPECT_EQ(GetWindowLongPtrA(hwnd, GWLP_USERDATA), 0);
    // Masking both bits and comparing with WS_CHILD checks two things at once: the child bit is
    // set and the visible bit is clear.
    EXPECT_EQ(GetWindowLongA(hwnd, GWL_STYLE) & (WS_CHILD | WS_VISIBLE), WS_CHILD); // hidden until shown
    RECT r;
    GetClientRect(hwnd, &r);
    EXPECT_EQ(r.right, 300); // 200 x 1.5
    EXPECT_EQ(r.bottom, 152); // 151.5 rounds up
    EXPECT_EQ(e->ulx_get_ulx_window_width(w), 300);
    EXPECT_EQ(e->ulx_get_ulx_window_height(w), 152);
    e->show_ulx_window(w);
    EXPECT_TRUE(GetWindowLongA(hwnd, GWL_STYLE) & WS_VISIBLE); // the host window itself stays hidden
    // The new size is in real pixels: 50 stays 50 and is not multiplied by the window's scale of
    // 1.5.
    e->ulx_window_resize(w, 50, 60); // the slot keeps its recorded size
    GetClientRect(hwnd, &r);
    EXPECT_EQ(r.right, 50);
    EXPECT_EQ(e->ulx_get_ulx_window_width(w), 300);

    e->destroy_ulx_window(w, false);
    EXPECT_FALSE(IsWindow(hwnd));
    EXPECT_EQ(ulx_hwnd(e->get_sys_window_from_ulx_window(w)), nullptr);
}

TEST_F(Win32Engine, DialogIsFramelessAndCentredOnTheWorkArea)
{
    RECT work;
    ASSERT_TRUE(SystemParametersInfoA(SPI_GETWORKAREA, 0, &work, 0));
    const int w = e->backend().create_new_ulx_dialog_window(640, 480, 1.0f, nullptr);
    ASSERT_GE(w, 0);
    HWND hwnd = ulx_hwnd(e->get_sys_window_from_ulx_window(w));
    EXPECT_EQ(class_of(hwnd), "0123456789AB-SPLASH");
    EXPECT_EQ(GetParent(hwnd), nullptr);
    RECT r, c;
    GetWindowRect(hwnd, &r);
    GetClientRect(hwnd, &c);
    // The work area leaves out the taskbar and may not start at 0, so its origin is added. A width
    // of 1920 from 0 gives (1920 - 640) / 2 = 640.
    EXPECT_EQ(r.left, work.left + (work.right - work.left - 640) / 2);
    EXPECT_EQ(r.top, work.top + (work.bottom - work.top - 480) / 2);
    EXPECT_EQ(c.right, 640); // no frame, no title bar: the client area is the window
    EXPECT_EQ(c.bottom, 480);
}

TEST_F(Win32Engine, ButtonsWheelAndDoubleClick)
{
    Recorder rec;
    const int w = e->create_new_ulx_window(0, 0, 200, 100, 1.0f, &rec, {.parent = ulx_sys_window(host)});
    ASSERT_GE(w, 0);
    e->register_button_press_callback(w, Recorder::press);
    e->register_button_release_callback(w, Recorder::release);
    e->register_double_click_callback(w, Recorder::dbl);
    e->show_ulx_window(w);
    HWND hwnd = ulx_hwnd(e->get_sys_window_from_ulx_window(w));
    // SendMessage returns after the window procedure has handled the message, so events are
    // recorded at once and no pump is needed. The last number of an event is the button: 0 for
    // left, 1 for right.
    SendMessageA(hwnd, WM_LBUTTONDOWN, 0, MAKELPARAM(10, 20));
    SendMessageA(hwnd, WM_LBUTTONUP, 0, MAKELPARAM(11, 21));
    SendMessageA(hwnd, WM_RBUTTONDOWN, 0, MAKELPARAM(12, 22));
    SendMessageA(hwnd, WM_RBUTTONUP, 0, MAKELPARAM(13, 23));
    SendMessageA(hwnd, WM_LBUTTONDBLCLK, 0, MAKELPARAM(14, 24));
    // The coordinates travel as 16-bit words; read without a sign, -5 would arrive as 65531.
    SendMessageA(hwnd, WM_LBUTTONDOWN, 0, MAKELPARAM(-5, -6)); // signed words
    POINT pt{7, 8};
    // The wheel messages below carry no position in lParam, so the real cursor is put over the
    // window first.
    ClientToScreen(hwnd, &pt);
    SetCursorPos(pt.x, pt.y);
    SendMessageA(hwnd, WM_MOUSEWHEEL, MAKEWPARAM(0, WHEEL_DELTA), 0);
    // The delta is the signed high word: -120 is sent as 65416 and has to be read back as
    // negative.
    SendMessageA(hwnd, WM_MOUSEWHEEL, MAKEWPARAM(0, WORD(-WHEEL_DELTA)), 0);
    // A delta of 0 must give no event, which leaves six button events and four from the two
    // notches.
    SendMessageA(hwnd, WM_MOUSEWHEEL, 0, 0);
    // This has to be an ASSERT, because the code below indexes up to event 9.
    ASSERT_EQ(rec.events.size(), 10u);
    const std::vector<std::string> head(rec.events.begin(), rec.events.begin() + 6);
    EXPECT_EQ(head, (std::vector<std::string>{"press 10 20 0", "release 11 21 0", "press 12 22 1", "release 13 23 1",
                                              "double 14 24 0", "press -5 -6 0"}));
    // The wheel reports where the cursor is: one press and one release per notch, 2 up and 3 down.
    const char* wheel[] = {"press", "release", "press", "release"};
    const char* button[] = {" 2", " 2", " 3", " 3"};
    for (int i = 0; i < 4; ++i) {
        const std::string& ev = rec.events[size_t(6 + i)];
        // Just the start and the end of a wheel event are compared, as the coordinates between
        // them depend on the real cursor.
        EXPECT_EQ(ev.rfind(wheel[i], 0), 0u) << ev;
        EXPECT_EQ(ev.substr(ev.size() - 2), button[i]) << ev;
    }
}

TEST_F(Win32Engine, MotionWithoutButtonOnlyAfterSelectingIt)
{
    Recorder rec;
    const int w = e->create_new_ulx_window(0, 0, 200, 100, 1.0f, &rec, {.parent = ulx_sys_window(host)});
    e->register_motion_notify_callback(w, Recorder::motion);
    HWND hwnd = ulx_hwnd(e->get_sys_window_from_ulx_window(w));
    // A wParam of 0 means that no button is held, the case that stays silent until it is selected.
    SendMessageA(hwnd, WM_MOUSEMOVE, 0, MAKELPARAM(5, 6));
    EXPECT_TRUE(rec.events.empty());
    e->select_ulx_input_events(w, true);
    SendMessageA(hwnd, WM_MOUSEMOVE, 0, MAKELPARAM(5, 6));
    EXPECT_EQ(rec.events, std::vector<std::string>{"motion 5 6"});
}

TEST_F(Win32Engine, KeysCarryVirtualKeyCodesWithoutText)
{
    Recorder rec;
    const int w = e->create_new_ulx_window(0, 0, 200, 100, 1.0f, &rec, {.parent = ulx_sys_window(host)});
    e->register_keypress_callback(w, Recorder::keypress);
    e->register_keyrelease_callback(w, Recorder::keyrelease);
    HWND hwnd = ulx_hwnd(e->get_sys_window_from_ulx_window(w));
    SendMessageA(hwnd, WM_KEYDOWN, VK_RETURN, 0);
    SendMessageA(hwnd, WM_KEYUP, VK_ESCAPE, 0);
    // Keys pressed with Alt arrive as system key messages and must reach the same callback:
    // VK_LEFT is 37, and the final 1 marks a press.
    SendMessageA(hwnd, WM_SYSKEYDOWN, VK_LEFT, 0);
    EXPECT_EQ(rec.events, (std::vector<std::string>{"keypress 13 1", "keyrelease 27 0", "keypress 37 1"}));
}

TEST_F(Win32Engine, CloseAsksTheCallback)
{
    Recorder rec;
    const int w = e->backend().create_new_ulx_dialog_window(100, 100, 1.0f, &rec);
    e->register_keyrelease_callback(w, Recorder::keyrelease);
    e->register_window_close_callback(w, Recorder::close);
    HWND hwnd = ulx_hwnd(e->get_sys_window_from_ulx_window(w));
    rec.close_answer = false;
    // Closing first reports a key release with code 0 and then asks the callback. The answer false
    // keeps the window.
    SendMessageA(hwnd, WM_CLOSE, 0, 0);
    EXPECT_TRUE(IsWindow(hwnd));
    EXPECT_EQ(rec.events, (std::vector<std::string>{"keyrelease 0 0", "close"}));
    rec.close_answer = true;
    // With the answer true the window is destroyed and its slot no longer gives a handle.
    SendMessageA(hwnd, WM_CLOSE, 0, 0);
    EXPECT_FALSE(IsWindow(hwnd));
    EXPECT_EQ(ulx_hwnd(e->get_sys_window_from_ulx_window(w)), nullptr);

    // Without a close callback the system destroys the window and the slot is given back.
    const int w2 = e->backend().create_new_ulx_dialog_window(100, 100, 1.0f, &rec);
    // Getting the same number again shows that the first close freed the slot.
    EXPECT_EQ(w2, w);
    hwnd = ulx_hwnd(e->get_sys_window_from_ulx_window(w2));
    SendMessageA(hwnd, WM_CLOSE, 0, 0);
    EXPECT_FALSE(IsWindow(hwnd));
    EXPECT_EQ(ulx_hwnd(e->get_sys_window_from_ulx_window(w2)), nullptr);
}

// A window made before the host has one to give (the CLAP order: create, set_parent, show) is a
// hidden pop-up that becomes the host window's child at the reparent, at the place asked for.
TEST_F(Win32Engine, WindowWithoutParentBecomesAChildWhenReparented)
{
    Recorder rec;
    const int w = e->create_new_ulx_window(0, 0, 40, 30, 1.0f, &rec, {});
    ASSERT_GE(w, 0);
    HWND hwnd = ulx_hwnd(e->get_sys_window_from_ulx_window(w));
    EXPECT_EQ(GetParent(hwnd), nullptr);
    // The mask holds three bits, so equality with WS_POPUP also proves that the window is neither
    // a child nor visible.
    EXPECT_EQ(GetWindowLongA(hwnd, GWL_STYLE) & (WS_CHILD | WS_POPUP | WS_VISIBLE), WS_POPUP);
    EXPECT_FALSE(GetWindowLongA(hwnd, GWL_EXSTYLE) & WS_EX_ACCEPTFILES);
    EXPECT_EQ(e->reparent_ulx_window_to_sys_window(w, ulx_sys_window(host), 2, 3), 0);
    EXPECT_EQ(GetParent(hwnd), host);
    // SetParent leaves these style bits alone, so the pop-up bit has to be exchanged for the child
    // bit separately.
    EXPECT_EQ(GetWindowLongA(hwnd, GWL_STYLE) & (WS_CHILD | WS_POPUP), WS_CHILD);
    RECT r;
    // GetWindowRect answers in screen coordinates, so the corner is converted to the host's client
    // area before it is compared with (2, 3).
    GetWindowRect(hwnd, &r);
    POINT p{r.left, r.top};
    ScreenToClient(host, &p);
    EXPECT_EQ(p.x, 2);
    EXPECT_EQ(p.y, 3);
    EXPECT_EQ(e->reparent_ulx_window_to_sys_window(w, ulx_sys_window(host), 0, 0), 0); // already there: left alone
    GetWindowRect(hwnd, &r);
    p = {r.left, r.top};
    ScreenToClient(host, &p);
    // Still 2 and not the 0 just asked for: a repeated reparent to the same host reports success
    // without moving the window.
    EXPECT_EQ(p.x, 2);
    e->destroy_ulx_window(w, false);
}

TEST_F(Win32Engine, OnlyTheFirstDroppedFileArrives)
{
    Recorder rec;
    const int w =
        e->create_new_ulx_window(0, 0, 200, 100, 1.0f, &rec, {.parent = ulx_sys_window(host), .accept_drops = true});
    e->register_selection_callback(w, Recorder::selection);
    HWND hwnd = ulx_hwnd(e->get_sys_window_from_ulx_window(w));
    // Accepting drops is a choice made at creation, which sets this style; the window without that
    // option in the reparenting test lacks it.
    EXPECT_TRUE(GetWindowLongA(hwnd, GWL_EXSTYLE) & WS_EX_ACCEPTFILES);
    SendMessageA(hwnd, WM_DROPFILES, WPARAM(make_drop({"C:\\a\\first.wav", "C:\\b.wav", "C:\\c.wav"})), 0);
    EXPECT_EQ(rec.events, std::vector<std::string>{"selection C:\\a\\first.wav"});
}

TEST_F(Win32Engine, SlotTableFullGivesMinusOne)
{
    std::vector<int> slots;
    for (int i = 0; i < ULX_MAX_WINDOWS; ++i)
        slots.push_back(e->create_new_ulx_window(0, 0, 4, 4, 1.0f, nullptr, {.parent = ulx_sys_window(host)}));
    // Slots are given out in rising order, so the last one is the maximum less one. The next
    // request gets -1 and takes no slot from a live window.
    EXPECT_EQ(slots.back(), ULX_MAX_WINDOWS - 1);
    EXPECT_EQ(e->create_new_ulx_window(0, 0, 4, 4, 1.0f, nullptr, {.parent = ulx_sys_window(host)}), -1);
}

TEST_F(Win32Engine, ShutdownUnregistersTheClassesWhichCanBeRegisteredAgain)
{
    const int a = e->create_new_ulx_window(0, 0, 20, 20, 1.0f, nullptr, {.parent = ulx_sys_window(host)});
    const int b = e->backend().create_new_ulx_dialog_window(20, 20, 1.0f, nullptr);
    // The handles are fetched before the shutdown, while the slots still have them. A null handle
    // would make the IsWindow checks below pass without proving anything.
    HWND ha = ulx_hwnd(e->get_sys_window_from_ulx_window(a)), hb = ulx_hwnd(e->get_sys_window_from_ulx_window(b));
    EXPECT_TRUE(class_exists(e->backend().ui_class_name()));
    EXPECT_TRUE(class_exists(e->backend().splash_class_name()));
    // Windows refuses to unregister a class that still has windows, so the windows must be gone
    // before their classes.
    e->shutdown();
    EXPECT_FALSE(IsWindow(ha));
    EXPECT_FALSE(IsWindow(hb));
    EXPECT_FALSE(class_exists(e->backend().ui_class_name()));
    EXPECT_FALSE(class_exists(e->backend().splash_class_name()));
    EXPECT_TRUE(e->quit_requested());
    // Creating windows still works after a shutdown, even with the quit request set, so the
    // classes are registered again on demand.
    EXPECT_GE(e->create_new_ulx_window(0, 0, 20, 20, 1.0f, nullptr, {.parent = ulx_sys_window(host)}), 0);
    EXPECT_GE(e->backend().create_new_ulx_dialog_window(20, 20, 1.0f, nullptr), 0);
}

TEST_F(Win32Engine, DpiScaleIsMeasuredOnceFromTheScreen)
{
    HDC screen = GetDC(nullptr);
    // The larger of the two axes counts and is passed for both below. At 96 by 120 dots per inch,
    // the scale would come from 120.
    const int dpi = std::max(GetDeviceCaps(screen, LOGPIXELSX), GetDeviceCaps(screen, LOGPIXELSY));
    ReleaseDC(nullptr, screen);
    const float s = e->get_dpi_scale();
    EXPECT_EQ(s, ULXEngine::scale_from_logical_dpi(IsProcessDPIAware() != FALSE, dpi, dpi));
    EXPECT_EQ(e->get_dpi_scale(), s);
}

TEST_F(Win32Engine, HostDestroyingItsWindowGivesTheSlotBack)
{
    const int w = e->create_new_ulx_window(0, 0, 20, 20, 1.0f, nullptr, {.parent = ulx_sys_window(host)});
    e->set_timer_callback_interval(10);
    // A running timer is attached so that the slot is given back while it still has one.
    e->register_timer_callback(w, [](void*) { return true; });
    HWND child = ulx_hwnd(e->get_sys_window_from_ulx_window(w));
    DestroyWindow(host); // takes the child with it
    // The fixture shares this handle, so it is cleared to keep the dead window from being used
    // again.
    host = nullptr;
    EXPECT_FALSE(IsWindow(child));
    EXPECT_EQ(ulx_hwnd(e->get_sys_window_from_ulx_window(w)), nullptr);
    EXPECT_EQ(e->backend().create_new_ulx_dialog_window(20, 20, 1.0f, nullptr), w); // the slot is free again
}
