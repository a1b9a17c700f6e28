// X11 screen services: monitor geometry through XRandR (loaded at run time, with the root
// window as fallback), the user-interface scale, and cursors.
#include "ULX/ulx_diagnostic/ULX_diagnostic.h"
#include "ULX/ulx_engine/ULX_backend_x11.h"
#include "ULX/ulx_engine/ULX_x11_util.h"
#include <X11/Xlib.h>
#include <X11/cursorfont.h>
#include <X11/extensions/Xrandr.h>
#include <cstdlib>
#include <dlfcn.h>

namespace {
using GetResourcesFn = XRRScreenResources* (*)(Display*, Window);
using GetCrtcInfoFn = XRRCrtcInfo* (*)(Display*, XRRScreenResources*, RRCrtc);
using FreeResourcesFn = void (*)(XRRScreenResources*);
using FreeCrtcInfoFn = void (*)(XRRCrtcInfo*);
} // namespace

// Answers geometry, scale and cursor requests from the X server. Monitor rectangles are read once,
// through XRandR if it loaded and from the root window otherwise, and then served from a cache
// guarded by the display mutex. The scale has its own atomic cache and a short-lived connection,
// so it needs neither the mutex nor an open engine display. Cursors are created on first use and
// kept for later calls.
void ULXEngine::Backend::load_xrandr()
{
    _hXRandR = dlopen("libXrandr.so.2", RTLD_NOW);
    if (!_hXRandR)
        return;
    _pfnXRRGetScreenResourcesCurrent = dlsym(_hXRandR, "XRRGetScreenResourcesCurrent");
    _pfnXRRGetCrtcInfo = dlsym(_hXRandR, "XRRGetCrtcInfo");
    _pfnXRRFreeScreenResources = dlsym(_hXRandR, "XRRFreeScreenResources");
    _pfnXRRFreeCrtcInfo = dlsym(_hXRandR, "XRRFreeCrtcInfo");
    // All four functions or none: resources obtained through XRandR must also be freed through it.
    _xRandR = _pfnXRRGetScreenResourcesCurrent && _pfnXRRGetCrtcInfo && _pfnXRRFreeScreenResources &&
              _pfnXRRFreeCrtcInfo;
}

void ULXEngine::Backend::unload_xrandr()
{
    if (_hXRandR)
        dlclose(_hXRandR);
    _hXRandR = nullptr;
    // The addresses are invalid once the library is closed. Clearing _xRandR as well sends a later
    // cache fill to the root window.
    _pfnXRRGetScreenResourcesCurrent = _pfnXRRGetCrtcInfo = nullptr;
    _pfnXRRFreeScreenResources = _pfnXRRFreeCrtcInfo = nullptr;
    _xRandR = false;
}

// The caller holds the display mutex and has checked that the display is open. On return the cache
// has at least one entry, so back() on it is valid.
void ULXEngine::Backend::fill_crtc_cache_locked()
{
    const Window root = DefaultRootWindow(_display);
    if (_xRandR) {
        diagnostic_msg("VE15:ULX-UI - Getting screen geometry - XRandR\n");
        auto get_res = reinterpret_cast<GetResourcesFn>(_pfnXRRGetScreenResourcesCurrent);
        auto get_crtc = reinterpret_cast<GetCrtcInfoFn>(_pfnXRRGetCrtcInfo);
        auto free_res = reinterpret_cast<FreeResourcesFn>(_pfnXRRFreeScreenResources);
        auto free_crtc = reinterpret_cast<FreeCrtcInfoFn>(_pfnXRRFreeCrtcInfo);
        // The Current variant returns the configuration the server already knows, without a slow
        // probe of the outputs.
        if (XRRScreenResources* res = get_res(_display, root)) {
            // Last CRTC first, so the cache's last entry is the first CRTC.
            for (int i = res->ncrtc - 1; i >= 0; --i)
                if (XRRCrtcInfo* c = get_crtc(_display, res, res->crtcs[i])) {
                    _crtcRects.push_back({c->x, c->y, int(c->width), int(c->height)});
                    free_crtc(c);
                }
            free_res(res);
        }
    }
    // Also reached when XRandR is loaded but returned no resources or no CRTC. If the attributes
    // cannot be read either, a 0x0 entry is stored, and the cache still counts as filled.
    if (_crtcRects.empty()) {
        diagnostic_msg("VE15:ULX-UI - Getting screen geometry - X11\n");
        XWindowAttributes a;
        int w = 0, h = 0;
        if (XGetWindowAttributes(_display, root, &a)) {
            w = a.width;
            h = a.height;
        }
        _crtcRects.push_back({0, 0, w, h});
    }
}

// Mode 2 gives the whole root window, mode 0 the monitor under the pointer, and other modes the
// first CRTC. Without a display the result is all zeros. Each output pointer may be null.
void ULXEngine::ulx_get_screen_geometry(int* x, int* y, int* w, int* h, int mode)
{
    ULXCrtcRect r{0, 0, 0, 0};
    {
        std::lock_guard<std::mutex> g(_ulx_display_mutex);
        Backend& b = *_backend;
        Display* d = b._display;
        if (d && mode == 2) {
            diagnostic_msg("VE15:ULX-UI - Getting default root geometry using native X11\n");
            XWindowAttributes a;
            if (XGetWindowAttributes(d, DefaultRootWindow(d), &a))
                r = {0, 0, a.width, a.height};
        } else if (d) {
            if (b._crtcRects.empty())
                b.fill_crtc_cache_locked();
            // The default for mode 0 too, kept when no cached rectangle contains the pointer.
            r = b._crtcRects.back();
            if (mode == 0) {
                Window root = 0, child = 0;
                int px = 0, py = 0, wx = 0, wy = 0;
                unsigned mask = 0;
                // XQueryPointer returns false when the pointer is on another X screen, so its
                // coordinates do not apply to this root window.
                if (!XQueryPointer(d, DefaultRootWindow(d), &root, &child, &px, &py, &wx, &wy, &mask))
                    px = py = 0;
                for (const ULXCrtcRect& c : b._crtcRects)
                    if (c.x < px && px < c.x + c.w && c.y < py && py < c.y + c.h) {
                        r = c;
                        break;
                    }
            }
        }
        if (mode == 0)
            diagnostic_msg("VE15:ULX-UI - Primary crtc [follow pointer]: %dx%d+%d+%d\n", r.w, r.h, r.x, r.y);
        else if (mode != 2)
            diagnostic_msg("VE15:ULX-UI - Primary crtc: %dx%d+%d+%d\n", r.w, r.h, r.x, r.y);
    }
    if (x)
        *x = r.x;
    if (y)
        *y = r.y;
    if (w)
        *w = r.w;
    if (h)
        *h = r.h;
}

float ULXEngine::get_dpi_scale()
{
    // Zero means not computed yet. Two threads may both get past this test; each then does the
    // work and stores its own result.
    const float cached = _scale_factor.load(std::memory_order_acquire);
    if (cached != 0.0f)
        return cached;
    // A connection of its own: this may run before the engine's display is open.
    Display* d = ulx_x11::open_display();
    if (!d) {
        // The failure is cached as well, so later calls return 1.0 without trying to connect
        // again.
        _scale_factor.store(1.0f, std::memory_order_release);
        return 1.0f;
    }
    const int s = DefaultScreen(d);
    const int w_px = DisplayWidth(d, s), h_px = DisplayHeight(d, s);
    const int w_mm = DisplayWidthMM(d, s), h_mm = DisplayHeightMM(d, s);
    // The sizes were copied out above, as the macros read them from the Display structure this
    // call frees.
    XCloseDisplay(d);
    const int dpi = dpi_from(std::getenv("ULXDPI"), w_px, h_px, w_mm, h_mm);
    diagnostic_msg("VE15:ULX-UI - DPI %d\n", dpi);
    const float scale = scale_from_dpi(dpi);
    _scale_factor.store(scale, std::memory_order_release);
    diagnostic_msg("VE15:ULX-UI - Scale %.01f %%\n", double(100.0f * scale));
    return scale;
}

// Returns the number of X screens, or 0 without a display, in which case the outputs are left
// untouched.
int ULXEngine::Backend::get_dpi(int* x_dpi, int* y_dpi)
{
    std::lock_guard<std::mutex> g(_e._ulx_display_mutex);
    if (!_display)
        return 0;
    const int s = DefaultScreen(_display);
    const int w_mm = DisplayWidthMM(_display, s), h_mm = DisplayHeightMM(_display, s);
    // Pixels divided by inches, truncated: 2560 pixels over 600 mm give 108. A server reporting no
    // physical size gets 96, which also avoids dividing by zero.
    if (x_dpi)
        *x_dpi = w_mm > 0 ? int(float(DisplayWidth(_display, s)) / (float(w_mm) / 25.4f)) : 96;
    if (y_dpi)
        *y_dpi = h_mm > 0 ? int(float(DisplayHeight(_display, s)) / (float(h_mm) / 25.4f)) : 96;
    return ScreenCount(_display);
}

// The reference is to the backend's own member, so the cursor is created once and reused. Callers
// hold the display mutex and have checked the display.
unsigned long ULXEngine::Backend::ensure_cursor(unsigned long& cursor, unsigned shape)
{
    if (!cursor)
        cursor = XCreateFontCursor(_display, shape);
    return cursor;
}

// Generates one setter per cursor. A closed display or an unused window slot is silently ignored.
// Undefining makes the window show its parent's cursor again, and the flush sends the request now
// instead of leaving it in Xlib's output buffer.
#define ULX_CURSOR_SETTER(name, member, shape)                                          \
    void ULXEngine::name(int window, bool on)                                           \
    {                                                                                   \
        std::lock_guard<std::mutex> g(_ulx_display_mutex);                              \
        Backend& b = *_backend;                                                         \
        if (!b._display || !slot_ok(window) || !_window_list[window].used)              \
            return;                                                                     \
        const Window xw = _window_list[window].window_id;                               \
        if (on)                                                                         \
            XDefineCursor(b._display, xw, b.ensure_cursor(b.member, shape));            \
        else                                                                            \
            XUndefineCursor(b._display, xw);                                            \
        XFlush(b._display);                                                             \
    }
ULX_CURSOR_SETTER(ulx_set_hand_cursor, _hand_cursor, XC_hand2)
ULX_CURSOR_SETTER(ulx_set_sizing_cursor, _sizing_cursor, XC_bottom_right_corner)
#undef ULX_CURSOR_SETTER

void ULXEngine::ulx_set_busy_cursor(int window, bool on)
{
    Backend& b = *_backend;
    // A negative window means the root window. This works before the engine's display is open,
    // through a temporary connection closed straight afterwards.
    if (window < 0) {
        std::lock_guard<std::mutex> g(_ulx_display_mutex);
        if (b._display) {
            Backend::set_root_cursor(b._display, on);
        } else if (Display* d = ulx_x11::open_display()) {
            Backend::set_root_cursor(d, on);
            XCloseDisplay(d);
        }
        return;
    }
    // Taken only here because the root branch locks for itself; the mutex is a plain std::mutex
    // and must not be locked twice by one thread.
    std::lock_guard<std::mutex> g(_ulx_display_mutex);
    if (!b._display || !slot_ok(window) || !_window_list[window].used)
        return;
    const Window xw = _window_list[window].window_id;
    if (on)
        XDefineCursor(b._display, xw, b.ensure_cursor(b._busy_cursor, XC_watch));
    else
        XUndefineCursor(b._display, xw);
    XFlush(b._display);
}

// Removes whichever cursor was set, since a window has only one at a time.
void ULXEngine::ulx_reset_cursor(int window)
{
    std::lock_guard<std::mutex> g(_ulx_display_mutex);
    Display* d = _backend->_display;
    if (!d || !slot_ok(window) || !_window_list[window].used)
        return;
    XUndefineCursor(d, _window_list[window].window_id);
    XFlush(d);
}

void ULXEngine::Backend::set_root_cursor(_XDisplay* display, bool busy)
{
    if (!display)
        return;
    // Not busy sets an explicit arrow instead of undefining the cursor, unlike the window setters.
    const Cursor c = XCreateFontCursor(display, busy ? XC_watch : XC_left_ptr);
    XDefineCursor(display, DefaultRootWindow(display), c);
    // Freeing right after defining is allowed: the server keeps the cursor for as long as the root
    // window uses it.
    XFreeCursor(display, c);
    XFlush(display);
}
