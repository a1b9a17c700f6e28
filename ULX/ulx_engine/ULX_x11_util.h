// Small X11 helpers the back end's files share; every caller holds the display lock.
#pragma once
#include <X11/Xlib.h>

namespace ulx_x11 {

// XOpenDisplay of the default display. A busy server refuses new clients for a moment (connect()
// fails with EAGAIN, or the connection is reset), which Xlib reports as no display at all; such
// failures are tried again for up to five seconds. No server at all fails at once.
Display* open_display();

// Hands every X error of `d` to `handler` and never to the process's error handler, whose
// default ends the process: in a host, a window the host destroyed under an editor must not end
// the host, and the host's own handler is not for a connection it did not open. Per connection,
// so the process-wide handler the host relies on stays untouched.
void route_errors(Display* d, XErrorHandler handler);

// _NET_WM_WINDOW_TYPE as a one-atom list, replacing the old value.
void set_window_type(Display* d, Window w, const char* type_atom);
// _NET_WM_PID and WM_CLIENT_MACHINE, so a window manager can offer to end a hung client and
// tools find the process behind a window.
void name_process(Display* d, Window w);
// Decoration-removal hints for each window manager whose atom already exists on the server.
void remove_decoration(Display* d, Window w);

} // namespace ulx_x11
