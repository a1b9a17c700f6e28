// X11 window services: window-manager hints, icon, mapping, sizes and positions, host-window
// embedding, grabs, focus, scrolling, expose requests and the clipboard request.
#include "ULX/ulx_diagnostic/ULX_diagnostic.h"
#include "ULX/ulx_engine/ULX_backend_x11.h"
#include "ULX/ulx_engine/ULX_window_image.h"
#include "ULX/ulx_engine/ULX_x11_util.h"
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>
#include <cerrno>
#include <chrono>
#include <cstddef>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <time.h>
#include <vector>

namespace ulx_x11 {

namespace {

// Whether a local server's socket takes connections, when DISPLAY names one (":N", "unix:N").
// Asked only after a failed open: errno after XOpenDisplay comes from the library's last
// fallback (a TCP attempt, a file it read), so ENOENT or ECONNREFUSED there also follows an
// EAGAIN from a busy server's full listen queue.
bool local_server_listens(const char* display)
{
    if (std::strncmp(display, "unix:", 5) == 0)
        display += 4;
    // The probe handles only a display that starts with a colon and a digit at this point;
    // "unix:1" has already been cut to ":1". A name with a remote host counts as not listening.
    if (display[0] != ':' || display[1] < '0' || display[1] > '9')
        return false;
    const int n = std::atoi(display + 1);
    // Linux servers may listen on an abstract socket, a file system socket or both, so each is
    // tried before the answer is no.
    for (const bool abstract : {true, false}) {
        sockaddr_un a{};
        a.sun_family = AF_UNIX;
        std::snprintf(a.sun_path + (abstract ? 1 : 0), sizeof a.sun_path - 1, "/tmp/.X11-unix/X%d", n);
        // An abstract name starts with a zero byte and is delimited by the length alone, so the
        // length must be exact. For display 1 the path has 17 characters: offset + 1 + 17 for the
        // abstract form, offset + 17 for the file.
        const socklen_t len = socklen_t(offsetof(sockaddr_un, sun_path) + (abstract ? 1 : 0) + std::strlen(a.sun_path + (abstract ? 1 : 0)));
        const int fd = socket(AF_UNIX, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
        if (fd < 0)
            return false;
        const int rc = connect(fd, reinterpret_cast<const sockaddr*>(&a), len);
        // Taken before close, which may overwrite errno.
        const int err = errno;
        close(fd);
        // The socket is non-blocking, so a full listen queue shows up as EAGAIN. That still proves
        // a server is there, just as a completed connection does.
        if (rc == 0 || err == EAGAIN || err == EINPROGRESS)
            return true;
    }
    return false;
}

} // namespace

Display* open_display()
{
    // Up to five seconds of a busy server: on a loaded machine one can leave its listen queue
    // full for well over a second.
    const auto give_up = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    for (;;) {
        // Cleared on each round so that the test below can't act on a value left by an earlier
        // call.
        errno = 0;
        if (Display* d = XOpenDisplay(nullptr))
            return d;
        // No server at all (no socket, nobody listening) is final; anything else may pass.
        const char* display = std::getenv("DISPLAY");
        // The deadline is checked after an attempt, so at least one attempt is made however late
        // it is. Without DISPLAY there is nothing to wait for.
        if (!display || std::chrono::steady_clock::now() >= give_up)
            return nullptr;
        // The errno tests must come first, because the probe makes system calls that change errno.
        if ((errno == ENOENT || errno == ECONNREFUSED) && !local_server_listens(display))
            return nullptr;
        // Five milliseconds between attempts, so a waiting thread does not spin.
        const timespec pause{0, 5000000};
        nanosleep(&pause, nullptr);
    }
}

// Replaces the whole property, so the window has one type at a time and the last call wins. An
// Atom is as wide as a long, which is what Xlib expects for format 32.
void set_window_type(Display* d, Window w, const char* type_atom)
{
    const Atom prop = XInternAtom(d, "_NET_WM_WINDOW_TYPE", False);
    const Atom value = XInternAtom(d, type_atom, False);
    XChangeProperty(d, w, prop, XA_ATOM, 32, PropModeReplace, reinterpret_cast<const unsigned char*>(&value), 1);
}

void name_process(Display* d, Window w)
{
    // The pid means nothing without the machine it runs on, so both or neither.
    char host[256] = {};
    // Passing one byte less than the buffer keeps the final zero in place even if a long name is
    // cut.
    if (gethostname(host, sizeof host - 1) != 0 || !host[0])
        return;
    char* names[] = {host};
    XTextProperty machine{};
    if (!XStringListToTextProperty(names, 1, &machine))
        return;
    XSetWMClientMachine(d, w, &machine);
    // XSetWMClientMachine sends the text to the server, so the list that Xlib allocated can be
    // freed straight away.
    XFree(machine.value);
    const long pid = long(getpid());
    XChangeProperty(d, w, XInternAtom(d, "_NET_WM_PID", False), XA_CARDINAL, 32, PropModeReplace,
                    reinterpret_cast<const unsigned char*>(&pid), 1);
}

// Each hint speaks to a different family of window managers. Looking an atom up with
// only_if_exists set to True yields None when nobody has interned it, and the hint is then skipped
// instead of creating an atom no one reads.
void remove_decoration(Display* d, Window w)
{
    // Xlib takes 32-bit properties as arrays of long.
    if (const Atom motif = XInternAtom(d, "_MOTIF_WM_HINTS", True)) {
        const long hints[5] = {2, 0, 0, 0, 0}; // decorations field valid, no decorations
        XChangeProperty(d, w, motif, motif, 32, PropModeReplace, reinterpret_cast<const unsigned char*>(hints), 5);
    }
    if (const Atom win_hints = XInternAtom(d, "_WIN_HINTS", True)) {
        const long v = 0;
        XChangeProperty(d, w, win_hints, win_hints, 32, PropModeReplace, reinterpret_cast<const unsigned char*>(&v), 1);
    }
    if (const Atom kwm = XInternAtom(d, "KWM_WIN_DECORATION", True)) {
        const long v = 2;
        XChangeProperty(d, w, kwm, kwm, 32, PropModeReplace, reinterpret_cast<const unsigned char*>(&v), 1);
    }
    if (XInternAtom(d, "_KDE_NET_WM_WINDOW_TYPE_OVERRIDE", True))
        set_window_type(d, w, "_KDE_NET_WM_WINDOW_TYPE_OVERRIDE");
}

} // namespace ulx_x11

namespace {
constexpr long kEventMask = KeyPressMask | KeyReleaseMask | ButtonPressMask | ButtonReleaseMask |
                            ButtonMotionMask | ExposureMask | StructureNotifyMask;
// Motion is reported during a grab only while a button is held, as in the normal event mask
// without pointer_motion.
constexpr long kGrabMask = ButtonPressMask | ButtonReleaseMask | ButtonMotionMask;
// Pins the bits: 0xF is keys and buttons, 0x2000 motion with a button held, 0x8000 expose and
// 0x20000 structure changes; 0x40 adds motion without a button.
static_assert(kEventMask == 0x2A00F && (kEventMask | PointerMotionMask) == 0x2A04F && kGrabMask == 0x200C);
} // namespace

// Every operation on a slot: display open and slot in use, under the display lock. engine and
// backend name the engine and its record from where the operation is written.
#define ULX_SLOT_OR_RETURN(engine, backend, window, ...)                                   \
    std::lock_guard<std::mutex> _g((engine)._ulx_display_mutex);                           \
    if (!(backend)._display || !(engine).slot_ok(window) || !(engine)._window_list[window].used) \
        return __VA_ARGS__;                                                                \
    Display* d = (backend)._display;                                                       \
    const Window xw = (engine)._window_list[window].window_id;

// The macro declares the lock guard, d and xw in the function's own scope, so the lock is held to
// the end of the body. std::mutex is not recursive: nothing called from such a body may take the
// display mutex again.
void ULXEngine::Backend::set_ulx_window_type(int window, uint32_t type)
{
    ULX_SLOT_OR_RETURN(_e, *this, window)
    if (type & ULX_WINDOW_UNDECORATED)
        ulx_x11::remove_decoration(d, xw);
    // The first match decides, so NORMAL or DIALOG wins over SPLASH and UTILITY when several bits
    // are set. It runs after the decoration hints, so a type set here replaces the KDE override
    // type that remove_decoration may have written.
    if (type & (ULX_WINDOW_NORMAL | ULX_WINDOW_DIALOG))
        ulx_x11::set_window_type(d, xw, "_NET_WM_WINDOW_TYPE_NORMAL");
    else if (type & ULX_WINDOW_SPLASH)
        ulx_x11::set_window_type(d, xw, "_NET_WM_WINDOW_TYPE_SPLASH");
    else if (type & ULX_WINDOW_UTILITY)
        ulx_x11::set_window_type(d, xw, "_NET_WM_WINDOW_TYPE_UTILITY");
}

// Both slots must be in use, because the hint stores the parent's X window id. The type is set to
// normal as well, replacing any type set earlier.
void ULXEngine::Backend::set_ulx_window_transient_for(int window, int parent_window)
{
    ULX_SLOT_OR_RETURN(_e, *this, window)
    if (!_e.slot_ok(parent_window) || !_e._window_list[parent_window].used)
        return;
    XSetTransientForHint(d, xw, _e._window_list[parent_window].window_id);
    ulx_x11::set_window_type(d, xw, "_NET_WM_WINDOW_TYPE_NORMAL");
}

void ULXEngine::Backend::set_ulx_window_on_top(int window)
{
    ULX_SLOT_OR_RETURN(_e, *this, window)
    const Atom state = XInternAtom(d, "_NET_WM_STATE", False);
    const Atom above = XInternAtom(d, "_NET_WM_STATE_ABOVE", False);
    // Replacing the property drops any other state atoms. Window managers read it when the window
    // is mapped, so it belongs before show_ulx_window.
    XChangeProperty(d, xw, state, XA_ATOM, 32, PropModeReplace, reinterpret_cast<const unsigned char*>(&above), 1);
}

void ULXEngine::Backend::remove_window_decoration(ULXSysWindow id)
{
    std::lock_guard<std::mutex> g(_e._ulx_display_mutex);
    if (_display && id)
        ulx_x11::remove_decoration(_display, id);
}

void ULXEngine::set_ulx_window_title(int window, const char* title)
{
    ULX_SLOT_OR_RETURN(*this, *_backend, window)
    if (!title)
        return;
    // The length leaves out the terminating zero, since X properties carry their own size. The
    // same bytes go into the old WM_NAME and into _NET_WM_NAME, which newer window managers
    // prefer. A null title leaves the current one unchanged.
    const int n = int(std::strlen(title));
    const auto* bytes = reinterpret_cast<const unsigned char*>(title);
    XChangeProperty(d, xw, XA_WM_NAME, XA_STRING, 8, PropModeReplace, bytes, n);
    XChangeProperty(d, xw, XInternAtom(d, "_NET_WM_NAME", False), XInternAtom(d, "UTF8_STRING", False), 8,
                    PropModeReplace, bytes, n);
}

void ULXEngine::Backend::set_ulx_window_class(const char* class_name, int window)
{
    ULX_SLOT_OR_RETURN(_e, *this, window)
    if (!class_name)
        return;
    // XClassHint wants writable strings, hence the local copy, which is cut at 255 characters. One
    // string serves as both instance and class name.
    char name[256];
    std::snprintf(name, sizeof name, "%s", class_name);
    XClassHint hint{name, name};
    XSetClassHint(d, xw, &hint);
}

void ULXEngine::Backend::set_ulx_window_wm_protocols(int window, unsigned long* atom)
{
    ULX_SLOT_OR_RETURN(_e, *this, window)
    if (atom)
        XSetWMProtocols(d, xw, atom, 1);
}

void ULXEngine::Backend::set_ulx_window_size_policy(int min_w, int min_h, int max_w, int max_h, int x_aspect,
                                                    int y_aspect, int x, int y, int window)
{
    ULX_SLOT_OR_RETURN(_e, *this, window)
    XSizeHints* h = XAllocSizeHints();
    if (!h)
        return;
    h->flags = PMinSize | PBaseSize;
    h->min_width = h->base_width = min_w;
    h->min_height = h->base_height = min_h;
    // Two zeros mean no upper limit, and the flag stays off so that the window manager ignores the
    // fields.
    if (max_w || max_h) {
        h->flags |= PMaxSize;
        h->max_width = max_w;
        h->max_height = max_h;
    }
    if (x_aspect || y_aspect) {
        h->flags |= PAspect;
        // Equal minimum and maximum ratios fix the proportion: 4 and 3 allow only sizes of 4:3.
        h->min_aspect.x = h->max_aspect.x = x_aspect;
        h->min_aspect.y = h->max_aspect.y = y_aspect;
    }
    // A position of 0, 0 counts as none given, which leaves placement to the window manager.
    if (x || y) {
        h->flags |= PPosition;
        h->x = x;
        h->y = y;
    }
    XSetWMNormalHints(d, xw, h);
    XFree(h);
}

void ULXEngine::set_ulx_window_icon(const ULXWindowIcon& icon_source, int window)
{
    if (!icon_source.image)
        return;
    ulx_pixbuf* img = ulx_pixbuf_new_from_inline(icon_source.image);
    if (!img)
        return;
    const int w = int(img->x_size), h = int(img->y_size);
    ulx_pixbuf* flat = ulx_pixbuf_new_with_allocation(w, h);
    ULXWindowImage* xi = nullptr;
    if (flat) {
        // The icon is needed in two forms: img keeps its alpha for _NET_WM_ICON, while the
        // combined copy in flat is drawn into an image for the older icon pixmap.
        ulx_pixbuf_combine(img, flat, 0, 0, 0, 0, w, h);
        xi = ulx_pixmap_create(w, h, window);
        if (xi)
            ulx_blit_pixbuf(flat, xi, 0, 0, 0, 0, w, h);
    }
    if (xi) {
        // The lock starts only here, after the image helpers have run, so display and slot are
        // checked under it before any direct Xlib call.
        std::lock_guard<std::mutex> g(_ulx_display_mutex);
        if (_backend->_display && slot_ok(window) && _window_list[window].used) {
            Display* d = _backend->_display;
            const Window xw = _window_list[window].window_id;
            if (const Atom icon = XInternAtom(d, "_NET_WM_ICON", True)) {
                // The property is width, height and then one value per pixel. Format 32 is passed
                // as an array of long even where long has 64 bits; a vector of uint32_t would be
                // misread there.
                std::vector<long> v;
                v.reserve(2 + size_t(w) * size_t(h));
                v.push_back(w);
                v.push_back(h);
                for (int y = 0; y < h; ++y) {
                    const uint8_t* p = img->pixbuf_data + size_t(y) * img->bytes_per_line;
                    // Bytes in R, G, B, A order become one ARGB value: 0x11, 0x22, 0x33, 0xFF
                    // gives 0xFF112233.
                    for (int x = 0; x < w; ++x, p += 4)
                        v.push_back(long((uint32_t(p[3]) << 24) | (uint32_t(p[0]) << 16) | (uint32_t(p[1]) << 8) |
                                         uint32_t(p[2])));
                }
                XChangeProperty(d, xw, icon, XA_CARDINAL, 32, PropModeReplace,
                                reinterpret_cast<const unsigned char*>(v.data()), int(v.size()));
            }
            const Pixmap pm = XCreatePixmap(d, xw, unsigned(w), unsigned(h), unsigned(_backend->_depth));
            GC gc = XCreateGC(d, pm, 0, nullptr);
            XPutImage(d, pm, gc, xi->ximage, 0, 0, 0, 0, unsigned(w), unsigned(h));
            XFreeGC(d, gc);
            XWMHints* hints = XAllocWMHints();
            if (hints) {
                hints->flags = IconPixmapHint | IconPositionHint;
                hints->icon_pixmap = pm;
                hints->icon_x = hints->icon_y = 0;
                XSetWMHints(d, xw, hints);
                XFree(hints);
            }
            // The window manager reaches the pixmap through the hint, so it has to outlive this
            // call and the slot keeps its id. The previous pixmap is freed only after the hints
            // have been written with the new one.
            unsigned long& icon_pixmap = _backend->_slots[window].icon_pixmap;
            if (icon_pixmap)
                XFreePixmap(d, icon_pixmap);
            icon_pixmap = pm;
        }
    }
    // Reached on every path once img exists, including those where flat or xi could not be made.
    ulx_pixmap_destroy(xi);
    ulx_pixbuf_destroy_with_allocation(flat);
    ulx_pixbuf_destroy(img);
}

void ULXEngine::show_ulx_window(int window)
{
    ULX_SLOT_OR_RETURN(*this, *_backend, window)
    // Shown means shown when this returns, as on Windows: a host that looks at (or focuses) the
    // editor's window right after embedding it asks on a connection of its own, which the
    // server may serve before a request that is only flushed.
    XMapWindow(d, xw);
    XSync(d, False);
}

void ULXEngine::hide_ulx_window(int window)
{
    ULX_SLOT_OR_RETURN(*this, *_backend, window)
    XUnmapWindow(d, xw);
    // The request is only sent, not waited for, so the window may still be visible for a moment
    // after the return; show_ulx_window does wait.
    XFlush(d);
}

void ULXEngine::select_ulx_input_events(int window) { select_ulx_input_events(window, false); }

// XSelectInput replaces this client's whole mask on the window, so the full set is passed each
// time and a call with false turns plain motion off again.
void ULXEngine::select_ulx_input_events(int window, bool pointer_motion)
{
    ULX_SLOT_OR_RETURN(*this, *_backend, window)
    XSelectInput(d, xw, pointer_motion ? kEventMask | PointerMotionMask : kEventMask);
}

void ULXEngine::ulx_window_resize(int window, int w, int h)
{
    ULX_SLOT_OR_RETURN(*this, *_backend, window)
    if (w < 1 || h < 1)
        return;
    XResizeWindow(d, xw, unsigned(w), unsigned(h));
    // The new size is recorded at once, without waiting for the server to confirm it. Sizes below
    // one are dropped before this, so the record never receives them here.
    _window_list[window].size_x = w;
    _window_list[window].size_y = h;
}

// Climbs from the window to the ancestor directly below the root and reports that ancestor's
// origin. For an editor embedded in a host this is the position of the outermost frame, not of the
// editor itself. If the climb fails, the result is 0, 0.
void ULXEngine::Backend::ulx_get_ulx_window_position(int* x, int* y, int window)
{
    int rx = 0, ry = 0;
    {
        std::lock_guard<std::mutex> g(_e._ulx_display_mutex);
        if (_display && _e.slot_ok(window) && _e._window_list[window].used) {
            Window cur = _e._window_list[window].window_id;
            bool found = false;
            // The bound of ten levels limits the round trips made under the lock; a deeper window
            // counts as not found.
            for (int i = 0; i < 10; ++i) {
                Window root = 0, parent = 0, *children = nullptr;
                unsigned n = 0;
                if (!XQueryTree(_display, cur, &root, &parent, &children, &n))
                    break;
                // XQueryTree allocates the child list anew for each level, so it is freed inside
                // the loop although only the parent is used.
                if (children)
                    XFree(children);
                if (parent == root) {
                    found = true;
                    break;
                }
                cur = parent;
            }
            Window child = 0;
            if (found)
                XTranslateCoordinates(_display, cur, DefaultRootWindow(_display), 0, 0, &rx, &ry, &child);
        }
    }
    if (x)
        *x = rx;
    if (y)
        *y = ry;
}

void ULXEngine::Backend::ulx_window_focus(int window)
{
    ULX_SLOT_OR_RETURN(_e, *this, window)
    // Focus on a window that is not viewable is a BadMatch; untrapped, Xlib's default handler
    // would end the host process.
    trap_errors();
    XSetInputFocus(d, xw, RevertToParent, CurrentTime);
    // Errors arrive asynchronously. Without this round trip a BadMatch could come in after the
    // trap is gone.
    XSync(d, False);
    untrap_errors();
}

void ULXEngine::Backend::ulx_vertical_scroll(int window, int x, int y, int w, int h, int delta)
{
    ULX_SLOT_OR_RETURN(_e, *this, window)
    if (delta == 0 || w <= 0 || h <= 0)
        return;
    // Distances beyond the area are cut to its height, and then no row is left to copy. With h 100
    // and delta 30, 70 rows move from y to y + 30; with delta -30 they move from y + 30 to y.
    const int dist = std::min(delta > 0 ? delta : -delta, h);
    if (h - dist <= 0)
        return;
    GC gc = XCreateGC(d, xw, 0, nullptr);
    if (delta > 0)
        XCopyArea(d, xw, xw, gc, x, y, unsigned(w), unsigned(h - dist), x, y + dist);
    else
        XCopyArea(d, xw, xw, gc, x, y + dist, unsigned(w), unsigned(h - dist), x, y);
    XFreeGC(d, gc);
}

// Asks for a redraw by sending the window an Expose event of its own. Painting therefore happens
// later, when the event is read, and needs ExposureMask selected, as select_ulx_input_events does.
// The area is passed on unclipped.
void ULXEngine::ulx_queue_ulx_draw_area(int window, int x, int y, int w, int h)
{
    ULX_SLOT_OR_RETURN(*this, *_backend, window)
    XEvent ev{};
    ev.xexpose.type = Expose;
    ev.xexpose.display = d;
    ev.xexpose.window = xw;
    ev.xexpose.x = x;
    ev.xexpose.y = y;
    ev.xexpose.width = w;
    ev.xexpose.height = h;
    ev.xexpose.count = 0;
    XSendEvent(d, xw, True, ExposureMask, &ev);
    // Pushes the event out now; otherwise it could sit in Xlib's output buffer while the program
    // waits for events.
    XFlush(d);
}

int ULXEngine::reparent_ulx_window_to_sys_window(int window, ULXSysWindow parent, int x, int y)
{
    std::lock_guard<std::mutex> g(_ulx_display_mutex);
    if (!_backend->_display || !slot_ok(window) || !_window_list[window].used)
        return 0;
    // The parent belongs to another program and may vanish at any moment. The trap turns the
    // resulting X error into a return value, and the sync makes sure the error has arrived before
    // the trap is lifted.
    _backend->trap_errors();
    XReparentWindow(_backend->_display, _window_list[window].window_id, parent, x, y);
    XSync(_backend->_display, False);
    return _backend->untrap_errors();
}

// Probes an id by asking for its attributes with errors trapped; the attributes themselves are
// discarded and the trap's result is the answer.
int ULXEngine::Backend::sys_window_valid(ULXSysWindow id)
{
    std::lock_guard<std::mutex> g(_e._ulx_display_mutex);
    if (!_display)
        return 0;
    trap_errors();
    XWindowAttributes a;
    XGetWindowAttributes(_display, id, &a);
    XSync(_display, False);
    return untrap_errors();
}

ULXSysWindow ULXEngine::get_sys_window_from_ulx_window(int window)
{
    std::lock_guard<std::mutex> g(_ulx_display_mutex);
    // Only the slot table is read, so the display need not be open, but the lock is still needed
    // against changes to the slot.
    if (!slot_ok(window) || !_window_list[window].used)
        return 0;
    return _window_list[window].window_id;
}

void ULXEngine::Backend::ulx_sys_window_resize(ULXSysWindow id, int w, int h)
{
    std::lock_guard<std::mutex> g(_e._ulx_display_mutex);
    // Negative sizes are refused, while zero is raised to one below. ulx_window_resize differs in
    // that it ignores zero too.
    if (!_display || w < 0 || h < 0)
        return;
    // A size of 0 is a protocol error; X windows are at least one pixel.
    XResizeWindow(_display, id, unsigned(std::max(w, 1)), unsigned(std::max(h, 1)));
    XSync(_display, False);
}

void ULXEngine::Backend::ulx_get_sys_window_size(ULXSysWindow id, int* w, int* h)
{
    int rw = 0, rh = 0;
    {
        std::lock_guard<std::mutex> g(_e._ulx_display_mutex);
        XWindowAttributes a;
        if (_display && XGetWindowAttributes(_display, id, &a)) {
            rw = a.width;
            rh = a.height;
        }
    }
    if (w)
        *w = rw;
    if (h)
        *h = rh;
}

// With owner_events False, pointer events are reported relative to this window even when the
// pointer is outside it. The asynchronous modes keep event delivery running during the grab.
void ULXEngine::ulx_window_grab(int window)
{
    ULX_SLOT_OR_RETURN(*this, *_backend, window)
    XGrabPointer(d, xw, False, unsigned(kGrabMask), GrabModeAsync, GrabModeAsync, None, None, CurrentTime);
}

void ULXEngine::ulx_window_ungrab()
{
    std::lock_guard<std::mutex> g(_ulx_display_mutex);
    if (_backend->_display)
        XUngrabPointer(_backend->_display, CurrentTime);
}

// Takes the keyboard at once and for all keys until ulx_kbd_ungrab. owner_events True lets key
// events for this client's other windows still be reported there.
void ULXEngine::Backend::ulx_kbd_grab(int window)
{
    ULX_SLOT_OR_RETURN(_e, *this, window)
    XGrabKeyboard(d, xw, True, GrabModeAsync, GrabModeAsync, CurrentTime);
}

void ULXEngine::ulx_kbd_ungrab()
{
    std::lock_guard<std::mutex> g(_ulx_display_mutex);
    if (_backend->_display)
        XUngrabKeyboard(_backend->_display, CurrentTime);
}

// A passive grab: it becomes active only when a key is pressed while the focus is at or below this
// window, or when the pointer is inside it and the focus is above it, and ends once the keys are
// released.
void ULXEngine::Backend::ulx_grab_kbd_on_key(int window)
{
    ULX_SLOT_OR_RETURN(_e, *this, window)
    XGrabKey(d, AnyKey, AnyModifier, xw, True, GrabModeAsync, GrabModeAsync);
}

void ULXEngine::Backend::ulx_ungrab_kbd_on_key(int window)
{
    // Key, modifiers and window have to match the passive grab; ulx_kbd_ungrab ends only an active
    // one.
    ULX_SLOT_OR_RETURN(_e, *this, window)
    XUngrabKey(d, AnyKey, AnyModifier, xw);
}

// Only starts the transfer. The owner writes the text into the PRIMARY property of this window,
// and a SelectionNotify event then says that it can be read, so the caller must wait for that
// event.
void ULXEngine::Backend::convert_ulx_clipboard_data(int window)
{
    ULX_SLOT_OR_RETURN(_e, *this, window)
    const Atom clipboard = XInternAtom(d, "CLIPBOARD", False);
    trap_errors(); // as in ulx_window_focus: the window may not be viewable
    XSetInputFocus(d, xw, RevertToPointerRoot, CurrentTime);
    XSync(d, False);
    untrap_errors();
    // Without an owner there is no data to ask for, so the call ends with only the focus changed.
    if (XGetSelectionOwner(d, clipboard) == None)
        return;
    XConvertSelection(d, clipboard, XA_STRING, XA_PRIMARY, xw, CurrentTime);
    XFlush(d);
}

#undef ULX_SLOT_OR_RETURN
