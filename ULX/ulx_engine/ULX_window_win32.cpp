// Windows window services: size, visibility, parent, title, icon, drops, input grabs, redraw
// requests, cursors, screen size and the DPI scale.
#include "ULX/ulx_engine/ULX_backend_win32.h"
#include <windows.h>
#include <shellapi.h>

// The flags make SetWindowPos ignore the zero position and the null insert-after handle, so only
// the size changes and the window is not activated.
void ULXEngine::ulx_window_resize(int window, int w, int h)
{
    if (HWND hwnd = _backend->hwnd_of(window))
        SetWindowPos(hwnd, nullptr, 0, 0, w, h, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
}

void ULXEngine::show_ulx_window(int window)
{
    if (HWND hwnd = _backend->hwnd_of(window))
        ShowWindow(hwnd, SW_SHOW);
}

void ULXEngine::hide_ulx_window(int window)
{
    if (HWND hwnd = _backend->hwnd_of(window))
        ShowWindow(hwnd, SW_HIDE);
}

// A window made without a parent is a pop-up until a host hands one over; a child must carry
// WS_CHILD before SetParent, or the host's window would not clip or move it.
int ULXEngine::reparent_ulx_window_to_sys_window(int window, ULXSysWindow parent_window, int x, int y)
{
    HWND parent = ulx_hwnd(parent_window);
    HWND hwnd = _backend->hwnd_of(window);
    // A window that already sits under the requested parent is left alone, which means x and y
    // have no effect in that case.
    if (!hwnd || GetParent(hwnd) == parent)
        return 0;
    const LONG_PTR style = GetWindowLongPtrA(hwnd, GWL_STYLE);
    if (parent && !(style & WS_CHILD))
        SetWindowLongPtrA(hwnd, GWL_STYLE, (style & ~LONG_PTR(WS_POPUP)) | WS_CHILD);
    SetParent(hwnd, parent);
    SetWindowPos(hwnd, nullptr, x, y, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
    return 0;
}

void ULXEngine::set_ulx_window_title(int window, const char* title)
{
    if (HWND hwnd = _backend->hwnd_of(window))
        SetWindowTextA(hwnd, title ? title : "");
}

void ULXEngine::set_ulx_window_icon(const ULXWindowIcon& icon_source, int window)
{
    HWND hwnd = _backend->hwnd_of(window);
    if (!hwnd || icon_source.resource_id == 0)
        return;
    // LR_SHARED leaves the icon's lifetime to the system, so the handle must not be destroyed
    // here. With a zero size, LR_DEFAULTSIZE picks the system's icon metrics.
    HANDLE icon = LoadImageA(ulx_module_handle(), MAKEINTRESOURCEA(icon_source.resource_id), IMAGE_ICON, 0, 0,
                             LR_DEFAULTSIZE | LR_SHARED);
    if (!icon)
        return;
    SendMessageA(hwnd, WM_SETICON, ICON_BIG, LPARAM(icon));
    SendMessageA(hwnd, WM_SETICON, ICON_SMALL, LPARAM(icon));
}

void ULXEngine::select_ulx_input_events(int window) { select_ulx_input_events(window, false); }

void ULXEngine::select_ulx_input_events(int window, bool pointer_motion)
{
    // Nothing is asked of Windows here; the wish for plain pointer motion is only recorded in the
    // slot.
    if (slot_ok(window))
        _backend->_slots[window].pointer_motion = pointer_motion;
}

void ULXEngine::ulx_window_grab(int window)
{
    if (HWND hwnd = _backend->hwnd_of(window))
        SetCapture(hwnd);
}

void ULXEngine::ulx_window_ungrab() { ReleaseCapture(); }
void ULXEngine::ulx_kbd_ungrab() { SetFocus(nullptr); }

void ULXEngine::ulx_queue_ulx_draw_area(int window, int x, int y, int w, int h)
{
    HWND hwnd = _backend->hwnd_of(window);
    if (!hwnd)
        return;
    // The right and bottom edges of a RECT are exclusive: x 10 with w 20 covers columns 10 to 29.
    const RECT r{x, y, x + w, y + h};
    // This only adds to the update region, and painting follows with a later WM_PAINT. FALSE
    // leaves the background unerased, which avoids a flash before the redraw.
    InvalidateRect(hwnd, &r, FALSE);
}

// Only the first switch-on saves the cursor it replaced. If busy and then hand are switched on,
// the saved one is still the cursor from before busy, and the first switch-off restores it; a
// second switch-off finds nothing saved and does nothing.
void ULXEngine::Backend::set_cursor(const char* id, bool on)
{
    if (on) {
        HCURSOR before = SetCursor(LoadCursorA(nullptr, id));
        if (!_saved_cursor)
            _saved_cursor = before;
    } else if (_saved_cursor) {
        SetCursor(static_cast<HCURSOR>(_saved_cursor));
        _saved_cursor = nullptr;
    }
}

void ULXEngine::ulx_set_busy_cursor(int, bool on) { _backend->set_cursor(IDC_WAIT, on); }
void ULXEngine::ulx_set_hand_cursor(int, bool on) { _backend->set_cursor(IDC_HAND, on); }
void ULXEngine::ulx_set_sizing_cursor(int, bool on) { _backend->set_cursor(IDC_SIZENWSE, on); }

void ULXEngine::ulx_reset_cursor(int)
{
    // The saved handle is read but not cleared, so a later switch-off through set_cursor still
    // restores it.
    void* saved = _backend->_saved_cursor;
    SetCursor(saved ? static_cast<HCURSOR>(saved) : LoadCursorA(nullptr, IDC_ARROW));
}

void ULXEngine::ulx_get_screen_geometry(int* x, int* y, int* w, int* h, int)
{
    RECT r{0, 0, 0, 0};
    GetWindowRect(GetDesktopWindow(), &r);
    if (x)
        *x = r.left;
    if (y)
        *y = r.top;
    if (w)
        *w = r.right - r.left;
    if (h)
        *h = r.bottom - r.top;
}

float ULXEngine::get_dpi_scale()
{
    // Zero means not computed yet. Threads that arrive together may each do the query and store
    // their result; relaxed order is enough because no other data is published through this value.
    const float cached = _scale_factor.load(std::memory_order_relaxed);
    if (cached != 0.0f)
        return cached;
    // Older systems lack the query; they count as aware of the screen's DPI.
    bool aware = true;
    using aware_fn = BOOL(WINAPI*)();
    if (HMODULE user32 = GetModuleHandleA("user32.dll"))
        if (auto fn = reinterpret_cast<aware_fn>(reinterpret_cast<void*>(GetProcAddress(user32, "IsProcessDPIAware"))))
            aware = fn() != FALSE;
    // 96 is the unscaled Windows DPI and stays in force when no screen DC can be had.
    int dx = 96, dy = 96;
    if (HDC screen = GetDC(nullptr)) {
        dx = GetDeviceCaps(screen, LOGPIXELSX);
        dy = GetDeviceCaps(screen, LOGPIXELSY);
        ReleaseDC(nullptr, screen);
    }
    const float s = scale_from_logical_dpi(aware, dx, dy);
    _scale_factor.store(s, std::memory_order_relaxed);
    return s;
}
