// Small X11 helpers the back end's files share; every caller holds the display lock.
#pragma once
#include <X11/Xlib.h>

namespace ulx_x11 {

// XOpenDisplay of the default display. A busy server refuses new clients for a moment (connect()
// fails with EAGAIN, or the connection is reset), which Xlib reports as no display at all; such
// failures are tried again for up to five seconds. No server at all fails at once.
Display* open_display();

// _NET_WM_WINDOW_TYPE as a one-atom list, replacing the old value.
void set_window_type(Display* d, Window w, const char* type_atom);
// Decoration-removal hints for each window manager whose atom already exists on the server.
void remove_decoration(Display* d, Window w);

} // namespace ulx_x11
