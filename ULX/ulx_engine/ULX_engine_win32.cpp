// Windows back end: window classes, child and frameless windows, the window procedure, window
// and idle timers, the message pump and shutdown. Everything runs on the thread that owns the
// windows; the only state shared with other threads is the count of running procedures.
#include "ULX/ulx_engine/ULX_backend_win32.h"
#include <windows.h>
#include <shellapi.h>
#include <windowsx.h>
#include <cstdio>
#include <cstring>
#include <string>

namespace {

// Stays null until ulx_set_module_handle runs. ulx_module_handle then falls back to the process's
// main module, which is not the right owner for window classes when this code sits in a DLL.
HINSTANCE g_module = nullptr;

// Procedures of this module running now: on all threads, and on this one. Shutdown waits only
// for the others, so a procedure that ends up calling it (or nested procedures, as modal loops
// make them) cannot wait for itself.
std::atomic<int> g_running_procs{0};
thread_local int t_running_procs = 0;

// Held at the top of both system entry points, before the engine pointer is read, so shutdown's
// wait also counts a procedure that has only just begun. The destructor undoes both counts on
// every return path; a copy would subtract twice for one addition, hence the deleted copies.
struct ProcScope {
    ProcScope()
    {
        ++t_running_procs;
        g_running_procs.fetch_add(1, std::memory_order_acq_rel);
    }
    ~ProcScope()
    {
        g_running_procs.fetch_sub(1, std::memory_order_acq_rel);
        --t_running_procs;
    }
    ProcScope(const ProcScope&) = delete;
    ProcScope& operator=(const ProcScope&) = delete;
};

// A window may only be destroyed by its own thread; other threads send this and wait.
constexpr UINT WM_ULX_DESTROY = WM_APP + 0x1d5;
// The longest another thread waits for the owner to answer WM_ULX_DESTROY, so an owner that no
// longer pumps messages cannot hang the caller for ever.
constexpr UINT kDestroyWaitMs = 5000;
// Timer ids given with a window handle are separate for each window, so one constant serves all
// slots. The idle timer has no window and uses the id SetTimer returns.
constexpr UINT_PTR kWindowTimer = 1;

// proc: the back end's window procedure, which only the back end may name.
template <class Proc>
void register_class(const char* name, UINT style, Proc proc)
{
    WNDCLASSEXA wc{};
    wc.cbSize = sizeof(wc);
    wc.style = style;
    wc.lpfnWndProc = reinterpret_cast<WNDPROC>(reinterpret_cast<void*>(proc));
    // Classes are registered under this module handle, and shutdown must unregister them with the
    // same one.
    wc.hInstance = ulx_module_handle();
    wc.hCursor = LoadCursor(nullptr, IDC_ARROW);
    wc.hbrBackground = static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH));
    wc.lpszClassName = name;
    RegisterClassExA(&wc); // already registered: the existing class serves
}

int scaled(int v, float scale) { return int(double(v) * double(scale) + 0.5); }

} // namespace

void ulx_set_module_handle(HINSTANCE module) { g_module = module; }
HINSTANCE ulx_module_handle() { return g_module ? g_module : GetModuleHandleA(nullptr); }

void ULXEngine::platform_create() { _backend = new Backend(*this); }

void ULXEngine::platform_destroy()
{
    delete _backend;
    _backend = nullptr;
}

// Null for an index out of range or a free slot, so callers can test this one result instead of
// checking the index themselves.
HWND ULXEngine::Backend::hwnd_of(int window) const
{
    return _e.slot_ok(window) && _e._window_list[window].used ? ulx_hwnd(_e._window_list[window].window_id) : nullptr;
}

// Must run before the first window is created: registration, the frameless test in
// window_proc_entry and shutdown all read these names. Cutting the prefix at 128 characters bounds
// the names at 131 and 135 characters, so a long prefix does not push out the suffix that tells
// the two classes apart.
void ULXEngine::Backend::init_ulx_window_classes(const char* prefix)
{
    if (!prefix)
        prefix = "";
    std::snprintf(_ui_class_name, sizeof(_ui_class_name), "%.128s-UI", prefix);
    std::snprintf(_splash_class_name, sizeof(_splash_class_name), "%.128s-SPLASH", prefix);
}

// Takes over hwnd and binds it to the first free slot. With all slots in use it destroys the
// window and returns -1, so callers must not touch hwnd after a failure.
int ULXEngine::Backend::take_slot(HWND hwnd, int w, int h, int x, int y, float scale, void* ui_instance)
{
    int window = -1;
    for (int i = 0; i < ULX_MAX_WINDOWS; ++i)
        if (!_e._window_list[i].used) {
            window = i;
            break;
        }
    if (window < 0) {
        DestroyWindow(hwnd);
        return -1;
    }
    _e.ulx_window_init(window);
    ULX_window& s = _e._window_list[window];
    Slot& p = _slots[window];
    p.splash = false;
    s.ui_instance = ui_instance;
    s.used = true;
    // Lets the first WM_ERASEBKGND through to the system, which fills the window with the class's
    // black brush; later ones are swallowed.
    p.erase_once = true;
    p.pointer_motion = false;
    s.size_x = w;
    s.size_y = h;
    s.pos_x = x;
    s.pos_y = y;
    s.float_scale_factor = scale;
    // The inverse scale in 16.16, truncated: scale 2 gives 32768, scale 1.25 gives 52428. The
    // scale must not be 0.
    s.fixed_scale_factor = int((1.0f / scale) * 65536.0f);
    s.window_id = ulx_sys_window(hwnd);
    p.window_dc = GetDC(hwnd);
    p.memory_dc = CreateCompatibleDC(p.window_dc);
    // From here window_proc_entry can find the slot. Messages sent during CreateWindowExA come
    // before this and get default handling.
    SetWindowLongPtrA(hwnd, GWLP_USERDATA, LONG_PTR(window));
    return window;
}

// Without a parent the window starts as a hidden pop-up; reparenting makes it a child.
int ULXEngine::create_new_ulx_window(int x, int y, int w, int h, float scale, void* ui_instance,
                                     const ULXWindowOptions& options)
{
    const char* ui_class = _backend->_ui_class_name;
    register_class(ui_class, CS_OWNDC | CS_DBLCLKS | CS_GLOBALCLASS, &Backend::window_proc_entry);
    const int sw = scaled(w, scale), sh = scaled(h, scale);
    HWND parent = ulx_hwnd(options.parent);
    // The window starts hidden at 0,0, as WS_VISIBLE is not set; x and y are only recorded in the
    // slot.
    HWND hwnd = CreateWindowExA(0, ui_class, "", parent ? WS_CHILD : WS_POPUP, 0, 0, sw, sh, parent, nullptr,
                                ulx_module_handle(), nullptr);
    if (!hwnd)
        return -1;
    const int window = _backend->take_slot(hwnd, sw, sh, x, y, scale, ui_instance);
    if (window >= 0 && options.accept_drops)
        DragAcceptFiles(hwnd, TRUE);
    return window;
}

int ULXEngine::open_display_connection()
{
    return 1; // the window station is always there
}

int ULXEngine::Backend::create_new_ulx_dialog_window(int w, int h, float scale, void* ui_instance)
{
    register_class(_splash_class_name, CS_HREDRAW | CS_VREDRAW | CS_OWNDC, &window_proc_entry);
    const int sw = scaled(w, scale), sh = scaled(h, scale);
    RECT work{0, 0, 0, 0};
    SystemParametersInfoA(SPI_GETWORKAREA, 0, &work, 0);
    int x = 0, y = 0;
    centre_in_work_area(work.left, work.top, work.right, work.bottom, sw, sh, &x, &y);
    // Style 0 is an overlapped window, which would normally have a caption; the WM_NCCALCSIZE
    // answer in window_proc_entry takes the frame away. That message arrives during this call,
    // before the splash flag below is set, so the procedure goes by class name.
    HWND hwnd = CreateWindowExA(0, _splash_class_name, "", 0, x, y, sw, sh, nullptr, nullptr, ulx_module_handle(),
                                nullptr);
    if (!hwnd)
        return -1;
    const int window = take_slot(hwnd, sw, sh, x, y, scale, ui_instance);
    if (window >= 0)
        _slots[window].splash = true;
    return window;
}

// Frees what the slot holds without destroying the window. The handle is copied out first because
// s refers to the slot that ulx_window_init resets. Works on a half-emptied slot too: null DCs and
// a null timer callback are skipped.
void ULXEngine::Backend::release_slot(int window)
{
    const ULX_window& s = _e._window_list[window];
    Slot& p = _slots[window];
    HWND hwnd = ulx_hwnd(s.window_id);
    if (s.timer_callback && hwnd)
        KillTimer(hwnd, kWindowTimer);
    if (p.window_dc && hwnd)
        ReleaseDC(hwnd, p.window_dc);
    if (p.memory_dc)
        DeleteDC(p.memory_dc);
    // Cleared, DCs too: the WM_DESTROY that follows a destroy must not delete them again.
    _e.ulx_window_init(window);
    p = Slot{};
}

void ULXEngine::Backend::destroy_on_this_thread(int window)
{
    ULX_window& s = _e._window_list[window];
    Slot& p = _slots[window];
    if (!s.used)
        return;
    HWND hwnd = ulx_hwnd(s.window_id);
    if (s.timer_callback)
        KillTimer(hwnd, kWindowTimer);
    // Cleared, like the DCs below, so that release_slot, reached from inside DestroyWindow, does
    // not free the same things again.
    s.timer_callback = nullptr;
    ReleaseDC(hwnd, p.window_dc);
    p.window_dc = nullptr;
    DeleteDC(p.memory_dc);
    p.memory_dc = nullptr;
    DestroyWindow(hwnd); // its WM_DESTROY finds the DCs gone and resets the slot
    // Normally WM_DESTROY has already reset the slot and the handles differ. This covers the case
    // where that message did not reach release_slot.
    if (s.window_id == ulx_sys_window(hwnd))
        release_slot(window);
}

// Does nothing for a free slot, which lets shutdown call it for every index. The result is 0 on
// every path, even when the wait for another thread runs out.
int ULXEngine::destroy_ulx_window(int window, bool)
{
    HWND hwnd = _backend->hwnd_of(window);
    if (!hwnd)
        return 0;
    if (IsWindow(hwnd) && GetWindowThreadProcessId(hwnd, nullptr) != GetCurrentThreadId()) {
        DWORD_PTR ignored = 0;
        // DestroyWindow fails on a window of another thread, so the owner is asked to do it.
        // SMTO_NORMAL lets this thread go on answering messages sent to it meanwhile, so an owner
        // that sends one back does not deadlock with it.
        SendMessageTimeoutA(hwnd, WM_ULX_DESTROY, 0, 0, SMTO_NORMAL, kDestroyWaitMs, &ignored);
        if (!IsWindow(hwnd) && _window_list[window].window_id == ulx_sys_window(hwnd))
            _backend->release_slot(window); // the owning thread ended and took the window with it
        return 0;
    }
    // The handle is already dead, so only the slot is left to clear.
    if (!IsWindow(hwnd)) {
        _backend->release_slot(window);
        return 0;
    }
    _backend->destroy_on_this_thread(window);
    return 0;
}

void ULXEngine::register_timer_callback(int window, ulx_timer_callback_t fn)
{
    HWND hwnd = _backend->hwnd_of(window);
    if (!hwnd)
        return;
    _window_list[window].timer_callback = fn;
    // The interval is read here only: a later set_timer_callback_interval does not change a
    // running timer until the callback is registered again. Registering again replaces the timer,
    // as the id is the same.
    if (fn)
        SetTimer(hwnd, kWindowTimer, UINT(_timer_callback_interval), nullptr);
    else
        KillTimer(hwnd, kWindowTimer);
}

ULXSysWindow ULXEngine::get_sys_window_from_ulx_window(int window)
{
    return ulx_sys_window(_backend->hwnd_of(window));
}

// The order matters: windows go first, because a class with live windows cannot be unregistered,
// then the wait for other threads, then the classes. With two nested procedures on this thread and
// one elsewhere the counts are 3 and 2, so the loop waits until the total falls to 2.
void ULXEngine::shutdown()
{
    post_quit();
    for (int i = 0; i < ULX_MAX_WINDOWS; ++i)
        destroy_ulx_window(i, false);
    for (int& e : _active_window_list)
        e = -1;
    // A procedure still running elsewhere would return into a class we are about to remove.
    while (g_running_procs.load(std::memory_order_acquire) - t_running_procs > 0)
        Sleep(1);
    UnregisterClassA(_backend->_ui_class_name, ulx_module_handle());
    UnregisterClassA(_backend->_splash_class_name, ulx_module_handle());
}

void ULXEngine::platform_close()
{
    if (_backend->_idle_timer)
        KillTimer(nullptr, _backend->_idle_timer);
    _backend->_idle_timer = 0;
    _idle_callback = nullptr;
}

// ---- idle timer and pump ----

void ULXEngine::register_idle_callback(ulx_idle_callback_t fn)
{
    if (!fn) {
        _idle_callback = nullptr; // the timer stops at its next tick
        return;
    }
    // While a callback is set a second registration is ignored; clear it with null first to change
    // it.
    if (_idle_callback)
        return;
    _idle_callback = fn;
    uintptr_t& timer = _backend->_idle_timer;
    // Passing the old id replaces that timer if it still runs, for instance when a callback was
    // cleared and set again before the next tick; id 0 starts a new one. The returned id must be
    // kept, since KillTimer needs it.
    timer = SetTimer(nullptr, timer, UINT(_idle_callback_interval), &Backend::idle_timer_entry);
}

void ULXEngine::set_idle_callback_interval(int ms)
{
    _idle_callback_interval = ms;
    uintptr_t& timer = _backend->_idle_timer;
    // Starts the timer even when no callback is registered; its first tick then stops it again.
    timer = SetTimer(nullptr, timer, UINT(ms), &Backend::idle_timer_entry);
}

void CALLBACK ULXEngine::Backend::idle_timer_entry(HWND, UINT, UINT_PTR id, DWORD)
{
    ProcScope running;
    ULXEngine* e = _mInstance;
    // A timer without a window can outlast the engine, so it stops itself here.
    if (!e) {
        KillTimer(nullptr, id);
        return;
    }
    // A callback that returns true keeps the timer going. False, or no callback at all, ends the
    // timer and clears the registration.
    if (e->_idle_callback && e->_idle_callback())
        return;
    KillTimer(nullptr, id);
    if (e->_backend->_idle_timer == id)
        e->_backend->_idle_timer = 0;
    e->_idle_callback = nullptr;
}

bool ULXEngine::in_callback_thread() const { return true; }

bool ULXEngine::run_once()
{
    MSG msg;
    // The null window filter takes messages for every window of this thread, the host's included.
    while (PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) {
        if (msg.message == WM_QUIT) {
            PostQuitMessage(int(msg.wParam)); // the host's own loop must still see it
            // Without leaving the loop, the quit message just posted would be fetched and posted
            // again without end.
            break;
        }
        TranslateMessage(&msg);
        DispatchMessageA(&msg);
    }
    return _idle_callback ? _idle_callback() : false;
}

// ---- window procedure ----

LRESULT CALLBACK ULXEngine::Backend::window_proc_entry(HWND hwnd, UINT msg, WPARAM wparam, LPARAM lparam)
{
    ProcScope running;
    ULXEngine* e = _mInstance;
    if (!e)
        return DefWindowProcA(hwnd, msg, wparam, lparam);
    if (msg == WM_NCCALCSIZE) {
        // Splash windows have no frame; this arrives before the slot is known.
        char name[256];
        // Answering 0 makes the client area cover the whole window rectangle, leaving no caption
        // or border.
        if (GetClassNameA(hwnd, name, sizeof(name)) > 0 && std::strcmp(name, e->_backend->_splash_class_name) == 0)
            return 0;
        return DefWindowProcA(hwnd, msg, wparam, lparam);
    }
    const LONG_PTR window = GetWindowLongPtrA(hwnd, GWLP_USERDATA);
    // A window not yet bound has user data 0, which is a valid index, so the handle comparison is
    // what keeps its messages away from slot 0.
    if (window < 0 || window >= ULX_MAX_WINDOWS || !e->_window_list[window].used ||
        e->_window_list[window].window_id != ulx_sys_window(hwnd))
        return DefWindowProcA(hwnd, msg, wparam, lparam);
    return e->_backend->dispatch_message(int(window), hwnd, msg, wparam, lparam);
}

LRESULT ULXEngine::Backend::dispatch_message(int window, HWND hwnd, UINT msg, WPARAM wparam, LPARAM lparam)
{
    // Callbacks are read from the slot at each call: an earlier one may have destroyed the window.
    ULX_window& s = _e._window_list[window];
    Slot& p = _slots[window];
    void* ui = s.ui_instance;
    // These macros keep the sign: with the mouse captured, a point left of or above the window is
    // negative.
    const int x = GET_X_LPARAM(lparam), y = GET_Y_LPARAM(lparam);
    auto press = [&](int px, int py, int button) {
        if (s.button_press_callback)
            s.button_press_callback(px, py, button, window, ui);
    };
    auto release = [&](int px, int py, int button) {
        if (s.button_release_callback)
            s.button_release_callback(px, py, button, window, ui);
    };
    switch (msg) {
    case WM_PAINT: {
        PAINTSTRUCT ps;
        // BeginPaint marks the area as drawn and must run even without an expose callback, or
        // Windows would keep sending WM_PAINT.
        BeginPaint(hwnd, &ps);
        if (s.expose_callback)
            s.expose_callback(ps.rcPaint.left, ps.rcPaint.top, ps.rcPaint.right - ps.rcPaint.left,
                              ps.rcPaint.bottom - ps.rcPaint.top, window, ui);
        EndPaint(hwnd, &ps);
        return 0;
    }
    case WM_ERASEBKGND:
        if (p.erase_once) {
            p.erase_once = false;
            break;
        }
        // Claims the background is erased, so repaints do not flash black before the expose
        // callback draws.
        return 1;
    case WM_LBUTTONDOWN:
        SetFocus(hwnd);
        press(x, y, 0);
        return 0;
    case WM_LBUTTONUP:
        release(x, y, 0);
        return 0;
    // Replaces the second WM_LBUTTONDOWN, so a double click arrives as press, release, double
    // click, release. Only the UI class has CS_DBLCLKS; a splash window gets two plain presses.
    case WM_LBUTTONDBLCLK:
        SetFocus(hwnd);
        if (s.double_click_callback)
            s.double_click_callback(x, y, 0, window, ui);
        return 0;
    case WM_RBUTTONDOWN:
        SetFocus(hwnd);
        press(x, y, 1);
        return 0;
    case WM_RBUTTONUP:
        release(x, y, 1);
        return 0;
    case WM_MOUSEWHEEL: {
        const short delta = GET_WHEEL_DELTA_WPARAM(wparam);
        POINT pt{0, 0};
        GetCursorPos(&pt);
        ScreenToClient(hwnd, &pt);
        if (delta != 0) {
            // The wheel is reported as button 2 (up) or 3 (down), pressed and released at the
            // pointer. Each message gives one such pair however large delta is: 240 counts the
            // same as 120.
            const int button = delta > 0 ? 2 : 3;
            press(pt.x, pt.y, button);
            release(pt.x, pt.y, button);
        }
        return 0;
    }
    case WM_MOUSEMOVE:
        // The high bit of GetKeyState means the button is down, so without pointer_motion only
        // drags are reported.
        if ((p.pointer_motion || (GetKeyState(VK_LBUTTON) & 0x8000) || (GetKeyState(VK_RBUTTON) & 0x8000)) &&
            s.motion_notify_callback)
            s.motion_notify_callback(x, y, window, ui);
        return 0;
    case WM_KEYDOWN:
    case WM_SYSKEYDOWN:
        if (s.keypress_callback)
            s.keypress_callback(nullptr, unsigned(wparam), 1, window, ui);
        // Key messages go on to the system after the callback, which keeps standard keys such as
        // Alt+F4 working.
        break;
    case WM_KEYUP:
    case WM_SYSKEYUP:
        if (s.keyrelease_callback)
            s.keyrelease_callback(nullptr, unsigned(wparam), 0, window, ui);
        break;
    case WM_TIMER:
        if (s.timer_callback)
            s.timer_callback(ui);
        return 0;
    case WM_CLOSE:
        if (s.keyrelease_callback)
            s.keyrelease_callback(nullptr, unsigned(wparam), 0, window, ui);
        // The callback above may have destroyed the window and freed the slot, or a new window may
        // have taken it; both flag and handle are checked.
        if (!s.used || s.window_id != ulx_sys_window(hwnd))
            return 0;
        if (s.window_close_callback) {
            // True from the close callback means destroy, false keeps the window open. With no
            // close callback the default procedure destroys it.
            if (s.window_close_callback(window, ui) && s.used && s.window_id == ulx_sys_window(hwnd))
                _e.destroy_ulx_window(window, false);
            return 0;
        }
        break;
    case WM_DESTROY:
        // The handle is still valid during WM_DESTROY, so the DC and timer can be given back here,
        // also when the system or a parent destroyed the window.
        release_slot(window);
        return 0;
    case WM_DROPFILES: {
        HDROP drop = reinterpret_cast<HDROP>(wparam);
        if (s.selection_callback) {
            // Only the first dropped file is passed on. The length leaves out the terminator,
            // hence the extra character. The path is copied before DragFinish frees the drop, and
            // the buffer lives only until the callback returns.
            const UINT len = DragQueryFileA(drop, 0, nullptr, 0);
            std::string path(size_t(len) + 1, '\0');
            DragQueryFileA(drop, 0, path.data(), len + 1);
            DragFinish(drop);
            s.selection_callback(reinterpret_cast<unsigned char*>(path.data()), window, ui);
        } else {
            DragFinish(drop);
        }
        break;
    }
    case WM_ULX_DESTROY:
        // Runs on the owning thread while the thread that sent the message waits in
        // destroy_ulx_window.
        destroy_on_this_thread(window);
        return 0;
    default:
        break;
    }
    return DefWindowProcA(hwnd, msg, wparam, lparam);
}
