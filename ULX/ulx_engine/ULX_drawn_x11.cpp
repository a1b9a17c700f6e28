// X11: waiting, within a bound, until the server has carried out what was asked of a window, so
// that a caller about to block without pumping knows its last drawing is on the screen.
#include "ULX/ulx_engine/ULX_backend_x11.h"
#include <X11/Xlib.h>
#include <algorithm>
#include <chrono>
#include <cstdint>
#include <poll.h>

namespace {

// Xlib calls this with its own lock held: it may not call Xlib.
Bool is_drawn_marker(Display*, XEvent* ev, XPointer atom)
{
    return ev->type == ClientMessage && ev->xclient.message_type == *reinterpret_cast<const Atom*>(atom);
}

// How long one look at the connection sleeps at most: another thread's pump may read the marker
// without our poll() waking, and its dispatch counts it (note_drawn), which only a new look sees.
constexpr int kLookMs = 10;

} // namespace

void ULXEngine::Backend::note_drawn(unsigned serial)
{
    // Markers come back in the order they were sent; the difference orders them across a wrap.
    if (int32_t(serial - _drawn_seen) > 0)
        _drawn_seen = serial;
}

bool ULXEngine::ulx_wait_until_drawn(int window, int timeout_ms)
{
    using clock = std::chrono::steady_clock;
    const clock::time_point give_up = clock::now() + std::chrono::milliseconds(std::max(timeout_ms, 0));
    Backend& b = *_backend;
    unsigned wanted = 0;
    int fd = -1;
    {
        std::lock_guard<std::mutex> g(_ulx_display_mutex);
        if (!b._display || !b._drawn_atom || !slot_ok(window) || !_window_list[window].used)
            return true;
        const Window xw = _window_list[window].window_id;
        wanted = ++b._drawn_sent;
        XEvent ev{};
        ev.xclient.type = ClientMessage;
        ev.xclient.window = xw;
        ev.xclient.message_type = b._drawn_atom;
        ev.xclient.format = 32;
        ev.xclient.data.l[0] = long(wanted);
        // Without an event mask the server sends it to the window's creator, this connection, and
        // it handles one connection's requests in order: the marker comes back only after every
        // drawing request sent before it has been carried out. Writing blocks as long as a
        // stopped server leaves the socket full, as every Xlib request does.
        XSendEvent(b._display, xw, False, NoEventMask, &ev);
        XFlush(b._display);
        fd = ConnectionNumber(b._display);
    }
    for (;;) {
        {
            std::lock_guard<std::mutex> g(_ulx_display_mutex);
            if (!b._display)
                return true; // closed meanwhile: its windows went with it
            // Reads what has arrived without blocking and takes the markers out; everything
            // else stays queued, in its order, for the pump.
            XEvent ev;
            while (XCheckIfEvent(b._display, &ev, is_drawn_marker, reinterpret_cast<XPointer>(&b._drawn_atom)))
                b.note_drawn(unsigned(ev.xclient.data.l[0]));
            if (int32_t(b._drawn_seen - wanted) >= 0)
                return true;
        }
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(give_up - clock::now()).count();
        if (left <= 0)
            return false;
        pollfd p{fd, POLLIN, 0};
        poll(&p, 1, int(std::min<long long>(left, kLookMs)));
    }
}
