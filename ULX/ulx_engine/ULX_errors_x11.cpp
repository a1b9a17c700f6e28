// Keeps the X errors of the toolkit's own connection away from the process's error handler.
#include "ULX/ulx_engine/ULX_x11_util.h"
#include <atomic>
#include <X11/Xlibint.h> // XESetWireToError; last, for its min and max macros

namespace ulx_x11 {

namespace {

std::atomic<XErrorHandler> g_handler{nullptr};

// Xlib calls this for every error of the connection before the process's handler; False ends
// the error's way there.
Bool take_error(Display* d, XErrorEvent* e, xError*)
{
    if (const XErrorHandler h = g_handler.load())
        h(d, e);
    return False;
}

} // namespace

void route_errors(Display* d, XErrorHandler handler)
{
    g_handler.store(handler);
    for (int code = 1; code < 256; ++code)
        XESetWireToError(d, code, take_error);
}

} // namespace ulx_x11
