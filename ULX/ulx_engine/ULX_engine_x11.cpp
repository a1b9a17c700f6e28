// X11 back end: the display connection, error trapping, the pump step and event dispatch,
// window creation and destruction, shutdown and the engine thread.
#include "ULX/ulx_diagnostic/ULX_diagnostic.h"
#include "ULX/ulx_engine/ULX_backend_x11.h"
#include "ULX/ulx_engine/ULX_x11_util.h"
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <algorithm>
#include <cstdio>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <system_error>
#include <time.h>

static_assert(sizeof(XEvent) <= 192, "run_once keeps one event on its stack");

namespace {

// The code of the last error on the engine's connection; X reports errors on whichever thread
// holds the display lock at the time, so the value is process-wide.
std::atomic<int> g_trapped_error{0};

// Every error of the engine's connection comes here (route_errors), trapped or not: a call on a
// window that is gone is no reason to end the process.
int ULXErrorHandler(Display*, XErrorEvent* e)
{
    g_trapped_error.store(e->error_code);
    diagnostic_msg("VE15:ULX-UI - XErrorHandler trapped non-fatal X11 problem :(\n");
    return 0;
}

} // namespace

// The process-wide handler is left alone: swapping it inside a host would hand the host's own
// errors to this module (or ours to the host) whenever their threads meet, and putting the old
// one back could undo a handler the host set meanwhile. The connection's route does the trapping.
int ULXEngine::Backend::trap_errors()
{
    g_trapped_error.store(0);
    return 0;
}

int ULXEngine::Backend::untrap_errors()
{
    return g_trapped_error.load();
}

int ULXEngine::open_display_connection()
{
    std::lock_guard<std::mutex> g(_ulx_display_mutex);
    Backend& b = *_backend;
    if (b._display)
        return true;
    Display* d = ulx_x11::open_display();
    if (!d)
        return false;
    ulx_x11::route_errors(d, ULXErrorHandler);
    b._display = d;
    const int screen = DefaultScreen(d);
    b._visual = DefaultVisual(d, screen);
    b._depth = DefaultDepth(d, screen);
    b._drawn_atom = XInternAtom(d, "_ULX_DRAWN", False);
    if (!b._compose_status)
        b._compose_status = std::calloc(1, sizeof(XComposeStatus));
    if (!b._hXRandR)
        b.load_xrandr();
    return true;
}

int ULXEngine::Backend::get_connection_number()
{
    std::lock_guard<std::mutex> g(_e._ulx_display_mutex);
    return _display ? ConnectionNumber(_display) : -1;
}

void ULXEngine::Backend::close_display_connection()
{
    stop_engine_thread();
    ULXOwnedLock main(_ulx_main_mutex);
    ULXOwnedLock ev(_e._ulx_event_mutex);
    std::lock_guard<std::mutex> g(_e._ulx_display_mutex);
    if (_display) {
        trap_errors();
        XCloseDisplay(_display);
        untrap_errors();
        _display = nullptr;
        // Windows, pixmaps and cursors went with the connection.
        for (int i = 0; i < ULX_MAX_WINDOWS; ++i) {
            reset_slot(i);
            _e._active_window_list[i] = -1;
        }
        _busy_cursor = _hand_cursor = _sizing_cursor = 0;
        _drawn_atom = 0;
    }
    unload_xrandr();
    std::lock_guard<std::mutex> c(_ulx_thread_control);
    _ulx_thread_status = -1;
}

void ULXEngine::platform_create() { _backend = new Backend(*this); }

void ULXEngine::platform_close()
{
    _backend->close_display_connection();
    std::free(_backend->_compose_status);
    _backend->_compose_status = nullptr;
}

void ULXEngine::platform_destroy()
{
    delete _backend;
    _backend = nullptr;
}

bool ULXEngine::run_once()
{
    Backend& b = *_backend;
    const int n = b.num_events();
    for (int i = 0; i < n; ++i) {
        alignas(16) unsigned char ev[192]; // an XEvent is 192 bytes on LP64
        if (!b.next_event(ev))
            break;
        b.dispatch_events(reinterpret_cast<_XEvent*>(ev));
    }
    // Dirty rectangles, one window at a time: the event lock keeps a window from being
    // destroyed by another thread while its expose callbacks run.
    for (int i = 0; i < ULX_MAX_WINDOWS; ++i) {
        ULXOwnedLock ev(_ulx_event_mutex);
        std::unique_lock<std::mutex> g(_ulx_display_mutex);
        const int w = _active_window_list[i];
        if (w < 0)
            break;
        ULX_window& slot = _window_list[w];
        while (slot.used && slot.UpdateRegions.size() > 0) {
            const ULXRect r = slot.UpdateRegions.pop_back();
            if (r.empty())
                continue;
            const ulx_expose_callback_t fn = slot.expose_callback;
            void* ui = slot.ui_instance;
            g.unlock();
            if (fn)
                fn(r.left, r.top, r.right - r.left, r.bottom - r.top, w, ui);
            g.lock();
        }
    }
    const timespec now = ulx_monotonic_now();
    if (_idle_callback_interval != 0 && diff_time(_idle_callback_time0, now) > _idle_callback_interval) {
        run_idle();
        _idle_callback_time0 = now;
    }
    if (_timer_callback_interval != 0 && diff_time(_timer_callback_time0, now) > _timer_callback_interval) {
        run_timers();
        _timer_callback_time0 = now;
    }
    return quit_requested();
}

bool ULXEngine::in_callback_thread() const { return _ulx_event_mutex.held_by_this_thread(); }

int ULXEngine::Backend::num_events()
{
    std::lock_guard<std::mutex> g(_e._ulx_display_mutex);
    return _display ? XPending(_display) : 0;
}

bool ULXEngine::Backend::next_event(void* event)
{
    std::lock_guard<std::mutex> g(_e._ulx_display_mutex);
    // Another thread may have discarded the queue since it was counted; never block here.
    if (!_display || XEventsQueued(_display, QueuedAlready) == 0)
        return false;
    XNextEvent(_display, static_cast<XEvent*>(event));
    return true;
}

void ULXEngine::Backend::reset_slot(int window)
{
    _e.ulx_window_init(window);
    _slots[window] = Slot{};
}

void ULXEngine::Backend::free_slot_locked(int window)
{
    const ULX_window& w = _e._window_list[window];
    if (_display && w.window_id)
        XDestroyWindow(_display, w.window_id);
    if (_display && _slots[window].icon_pixmap)
        XFreePixmap(_display, _slots[window].icon_pixmap);
    reset_slot(window);
    _e.ulx_remove_ulx_window_from_active_list(window);
}

void ULXEngine::Backend::dispatch_events(_XEvent* event)
{
    XEvent& ev = *reinterpret_cast<XEvent*>(event);
    // Every callback of an event runs under the event lock, input callbacks too: a thread that
    // destroys the window (and with it, perhaps, what the callback works on) waits for a callback
    // in flight, and after it the slot is gone, so no later event reaches the callback.
    ULXOwnedLock held(_e._ulx_event_mutex);
    std::unique_lock<std::mutex> g(_e._ulx_display_mutex);
    // A marker of ulx_wait_until_drawn that a pump (another thread's, or a later one after a wait
    // gave up) took off the queue before its waiter: counted for the waiter, shown to no callback.
    if (ev.type == ClientMessage && _drawn_atom && ev.xclient.message_type == _drawn_atom) {
        note_drawn(unsigned(ev.xclient.data.l[0]));
        return;
    }
    const Window target = ev.type == CreateNotify ? ev.xcreatewindow.parent : ev.xany.window;
    const int w = _e.get_ulx_window_idx_for_XWindow(target);
    if (w < 0)
        return;
    ULX_window& s = _e._window_list[w];
    void* ui = s.ui_instance;
    switch (ev.type) {
    case KeyPress: {
        KeySym keysym = 0;
        const int n = XLookupString(&ev.xkey, _last_key_string, 16, &keysym,
                                    static_cast<XComposeStatus*>(_compose_status));
        _last_key_string[n < 0 ? 0 : n] = 0; // n <= 16, the buffer holds 32
        const auto fn = s.keypress_callback;
        g.unlock();
        if (fn)
            fn(_last_key_string, unsigned(keysym), ev.xkey.state, w, ui);
        break;
    }
    case KeyRelease: {
        char buf[32];
        KeySym keysym = 0;
        XLookupString(&ev.xkey, buf, 16, &keysym, nullptr);
        const auto fn = s.keyrelease_callback;
        g.unlock();
        if (fn)
            fn(nullptr, unsigned(keysym), ev.xkey.state, w, ui);
        break;
    }
    case ButtonPress:
        g.unlock();
        handle_button_press(w, ev.xbutton.x, ev.xbutton.y, int(ev.xbutton.button));
        break;
    case ButtonRelease: {
        const auto fn = s.button_release_callback;
        g.unlock();
        if (fn)
            fn(ev.xbutton.x, ev.xbutton.y, int(ev.xbutton.button), w, ui);
        break;
    }
    case MotionNotify: {
        const auto fn = s.motion_notify_callback;
        g.unlock();
        if (fn)
            fn(ev.xmotion.x, ev.xmotion.y, w, ui);
        break;
    }
    case Expose:
        // Every rectangle counts, whatever the event's count field says.
        s.UpdateRegions.add({ev.xexpose.y, ev.xexpose.x, ev.xexpose.y + ev.xexpose.height,
                             ev.xexpose.x + ev.xexpose.width});
        break;
    case CreateNotify: {
        const auto fn = s.create_notify_callback;
        g.unlock();
        if (fn)
            fn(ev.xcreatewindow.height, ev.xcreatewindow.width, w, ui);
        break;
    }
    case DestroyNotify:
        // The window is gone already; only the slot is left to free.
        if (_slots[w].icon_pixmap)
            XFreePixmap(_display, _slots[w].icon_pixmap);
        reset_slot(w);
        _e.ulx_remove_ulx_window_from_active_list(w);
        break;
    case ReparentNotify: {
        const auto fn = s.reparent_callback;
        g.unlock();
        if (fn)
            fn(ev.xreparent.x, ev.xreparent.y, ui);
        break;
    }
    case ConfigureNotify: {
        s.size_x = ev.xconfigure.width;
        s.size_y = ev.xconfigure.height;
        const auto fn = s.configure_callback;
        g.unlock();
        if (fn)
            fn(ev.xconfigure.height, ev.xconfigure.width, w, ui);
        g.lock();
        if (s.used && s.window_id == target)
            s.UpdateRegions.add({0, 0, s.size_y, s.size_x});
        break;
    }
    case SelectionNotify:
        g.unlock();
        handle_selection_notify(w, ev.xselection.requestor, ev.xselection.property);
        break;
    case ClientMessage:
        if (ev.xclient.format == 32 && static_cast<unsigned long>(ev.xclient.data.l[0]) == _slots[w].delete_atom) {
            g.unlock();
            handle_close_request(w);
        } else {
            const auto fn = s.client_message_callback;
            g.unlock();
            if (fn)
                fn(static_cast<unsigned long>(ev.xclient.data.l[0]), ui);
        }
        break;
    default:
        break;
    }
}

void ULXEngine::Backend::handle_button_press(int window, int x, int y, int button)
{
    // Only the pump thread reads and writes the press time.
    const timespec now = ulx_monotonic_now();
    const bool dbl = is_double_click(_last_button_press_timestamp, now, button);
    if (button == 1)
        _last_button_press_timestamp = now;
    ulx_button_callback_t fn;
    void* ui;
    {
        std::lock_guard<std::mutex> g(_e._ulx_display_mutex);
        const ULX_window& s = _e._window_list[window];
        fn = dbl ? s.double_click_callback : s.button_press_callback;
        ui = s.ui_instance;
    }
    if (fn)
        fn(x, y, dbl ? 1 : button, window, ui);
}

void ULXEngine::Backend::handle_close_request(int window)
{
    // A close callback may run a modal loop that pumps run_once again on this thread: every
    // taker of the event lock gives it back only if it took it.
    ULXOwnedLock ev(_e._ulx_event_mutex);
    ulx_close_callback_t fn;
    void* ui;
    Window id;
    {
        std::lock_guard<std::mutex> g(_e._ulx_display_mutex);
        fn = _e._window_list[window].window_close_callback;
        ui = _e._window_list[window].ui_instance;
        id = _e._window_list[window].window_id;
    }
    if (fn && !fn(window, ui))
        return;
    std::lock_guard<std::mutex> g(_e._ulx_display_mutex);
    if (!_display)
        return;
    XUngrabKeyboard(_display, CurrentTime);
    XFlush(_display);
    if (_e._window_list[window].used && _e._window_list[window].window_id == id)
        free_slot_locked(window);
}

void ULXEngine::Backend::handle_selection_notify(int window, ULXSysWindow requestor, unsigned long property)
{
    unsigned char* data = nullptr;
    ulx_selection_callback_t fn;
    void* ui;
    {
        std::lock_guard<std::mutex> g(_e._ulx_display_mutex);
        fn = _e._window_list[window].selection_callback;
        ui = _e._window_list[window].ui_instance;
        // Property None is the owner's refusal: there is nothing to read.
        if (_display && property != None) {
            Atom type = None;
            int format = 0;
            unsigned long count = 0, after = 0;
            unsigned char* got = nullptr;
            // Any type, so a refused type is deleted too; only 8-bit STRING is handed on.
            const int rc = XGetWindowProperty(_display, requestor, property, 0, 10000000, True, AnyPropertyType, &type,
                                              &format, &count, &after, &got);
            if (rc == Success && type == XA_STRING && format == 8 && got)
                data = got; // Xlib terminates what it returns with a zero byte
            else if (got)
                XFree(got);
        }
    }
    if (fn)
        fn(data, window, ui);
    else
        free_clipboard_data(data);
}

void ULXEngine::Backend::free_clipboard_data(unsigned char* data)
{
    if (data)
        XFree(data);
}

int ULXEngine::create_new_ulx_window(int x, int y, int w, int h, float scale, void* ui_instance,
                                     const ULXWindowOptions& options)
{
    const uint32_t type = options.type;
    std::lock_guard<std::mutex> g(_ulx_display_mutex);
    Backend& b = *_backend;
    if (!b._display)
        return -1;
    Display* d = b._display;
    // A zero-size window is a protocol error that the default handler turns into exit().
    const int sw = std::max(1, int(float(w) * scale + 0.5f));
    const int sh = std::max(1, int(float(h) * scale + 0.5f));
    Atom del = XInternAtom(d, "WM_DELETE_WINDOW", False);
    const Window root = DefaultRootWindow(d);
    Window win = 0;
    if (type & (ULX_WINDOW_NORMAL | ULX_WINDOW_UTILITY)) {
        XSetWindowAttributes a{};
        a.background_pixel = 0;
        a.bit_gravity = NorthWestGravity;
        win = XCreateWindow(d, root, x, y, unsigned(sw), unsigned(sh), 0, CopyFromParent, CopyFromParent,
                            CopyFromParent, CWBackPixel | CWBitGravity, &a);
        XSetWMProtocols(d, win, &del, 1);
        if (type & ULX_WINDOW_UNDECORATED)
            ulx_x11::remove_decoration(d, win);
        if (type & ULX_WINDOW_UTILITY)
            ulx_x11::set_window_type(d, win, "_NET_WM_WINDOW_TYPE_UTILITY");
    } else if (type & (ULX_WINDOW_DIALOG | ULX_WINDOW_SPLASH)) {
        const bool dialog = type & ULX_WINDOW_DIALOG;
        win = XCreateSimpleWindow(d, root, x, y, unsigned(sw), unsigned(sh), 0, 0, BlackPixel(d, DefaultScreen(d)));
        XSetWMProtocols(d, win, &del, 1);
        ulx_x11::set_window_type(d, win, dialog ? "_NET_WM_WINDOW_TYPE_DIALOG" : "_NET_WM_WINDOW_TYPE_SPLASH");
        XSizeHints* hints = XAllocSizeHints();
        if (hints) {
            hints->flags = PMinSize | PMaxSize | PBaseSize;
            hints->min_width = hints->max_width = hints->base_width = sw;
            hints->min_height = hints->max_height = hints->base_height = sh;
            if (dialog && (x != 0 || y != 0)) {
                hints->flags |= PPosition;
                hints->x = x;
                hints->y = y;
            }
            XSetWMNormalHints(d, win, hints);
            XFree(hints);
        }
        if (!dialog || (type & ULX_WINDOW_UNDECORATED))
            ulx_x11::remove_decoration(d, win);
    } else {
        return -1;
    }
    ulx_x11::name_process(d, win);
    int slot = -1;
    for (int i = 0; i < ULX_MAX_WINDOWS; ++i)
        if (!_window_list[i].used) {
            slot = i;
            break;
        }
    if (slot < 0) {
        XDestroyWindow(d, win);
        return -1;
    }
    b.reset_slot(slot);
    ulx_add_ulx_window_to_active_list(slot);
    ULX_window& s = _window_list[slot];
    s.window_id = win;
    b._slots[slot].delete_atom = del;
    s.ui_instance = ui_instance;
    s.float_scale_factor = scale;
    s.fixed_scale_factor = int((1.0f / scale) * 65536.0f);
    s.size_x = sw;
    s.size_y = sh;
    s.pos_x = x;
    s.pos_y = y;
    s.used = true;
    if (options.class_name) {
        char name[256];
        std::snprintf(name, sizeof name, "%s", options.class_name);
        XClassHint hint{name, name};
        XSetClassHint(d, win, &hint);
    }
    return slot;
}

// Registration writes under the display lock, where the pump reads a callback before it calls it.
void ULXEngine::register_timer_callback(int window, ulx_timer_callback_t fn)
{
    if (!slot_ok(window))
        return;
    std::lock_guard<std::mutex> g(_ulx_display_mutex);
    _window_list[window].timer_callback = fn;
}

void ULXEngine::register_idle_callback(ulx_idle_callback_t fn)
{
    ULXOwnedLock ev(_ulx_event_mutex);
    _idle_callback = fn;
}

void ULXEngine::set_idle_callback_interval(int ms)
{
    _idle_callback_interval = ms; // the pump reads it at its next pass
}

int ULXEngine::destroy_ulx_window(int window, bool discard)
{
    // Called from callbacks on the pump thread too, which already hold the event lock.
    ULXOwnedLock ev(_ulx_event_mutex);
    std::lock_guard<std::mutex> g(_ulx_display_mutex);
    Backend& b = *_backend;
    if (!b._display)
        return 0;
    b.trap_errors();
    if (slot_ok(window) && _window_list[window].used)
        b.free_slot_locked(window);
    XSync(b._display, discard ? True : False);
    return b.untrap_errors();
}

void ULXEngine::shutdown()
{
    Backend& b = *_backend;
    b.stop_engine_thread();
    ULXOwnedLock main(b._ulx_main_mutex);
    diagnostic_msg("VE15:ULX-UI - Shutdown\n");
    ULXOwnedLock ev(_ulx_event_mutex);
    std::lock_guard<std::mutex> g(_ulx_display_mutex);
    b.trap_errors();
    if (b._display) {
        for (int i = 0; i < ULX_MAX_WINDOWS; ++i)
            if (_window_list[i].used) {
                XDestroyWindow(b._display, _window_list[i].window_id);
                if (b._slots[i].icon_pixmap)
                    XFreePixmap(b._display, b._slots[i].icon_pixmap);
                b.reset_slot(i);
            }
        for (int& e : _active_window_list)
            e = -1;
        XSync(b._display, False);
    }
    b.untrap_errors();
    std::lock_guard<std::mutex> c(b._ulx_thread_control);
    b._ulx_thread_status = -1;
}

int ULXEngine::Backend::run_ulx()
{
    std::lock_guard<std::mutex> c(_ulx_thread_control);
    if (_ulx_thread_status == 0)
        return 0;
    if (_mULXThreadID.joinable())
        _mULXThreadID.join(); // a thread that already left on a quit request
    // Cleared here rather than by the new thread, so a quit posted right after this call is
    // not lost to the thread's start.
    _e._ulx_quit.store(false, std::memory_order_release);
    try {
        _mULXThreadID = std::thread(&Backend::ulx_thread, this);
        _ulx_thread_status = 0;
    } catch (const std::system_error& e) {
        _ulx_thread_status = e.code().value() ? e.code().value() : EAGAIN;
    }
    return _ulx_thread_status;
}

void ULXEngine::Backend::ulx_thread()
{
    _e._idle_callback_time0 = _e._timer_callback_time0 = ulx_monotonic_now();
    ULXOwnedLock main(_ulx_main_mutex);
    const timespec tick{0, 1000000};
    do
        nanosleep(&tick, nullptr);
    while (!_e.run_once());
}

void ULXEngine::Backend::stop_engine_thread()
{
    std::thread t;
    {
        std::lock_guard<std::mutex> c(_ulx_thread_control);
        _e.post_quit();
        if (!_mULXThreadID.joinable())
            return;
        if (_mULXThreadID.get_id() == std::this_thread::get_id())
            return; // asked from a callback on the engine thread: it leaves after this step
        t = std::move(_mULXThreadID);
    }
    t.join();
}
