// The fixture editor's X11 child window, on a display connection of its own.
#include <X11/Xlib.h>

#include "tests/kits/clap/fixture_gain/fixture_gain.h"
#include "tests/support/x11_display.h"

namespace orvt::fixture_gain_clap {

bool EditorWindow::open(const clap_window_t* parent) {
  if (_handle) return true;
  Display* d = orvt_test::open_display();
  if (!d) return false;
  XWindowAttributes a{};
  // A parent that does not exist fails here, quietly, instead of ending the host through the
  // default error handler; the host's own handler comes back at once.
  XErrorHandler previous = XSetErrorHandler([](Display*, XErrorEvent*) { return 0; });
  const Status found = XGetWindowAttributes(d, Window(parent->x11), &a);
  XSync(d, False);
  XSetErrorHandler(previous);
  if (!found) {
    XCloseDisplay(d);
    return false;
  }
  _display = d;
  _handle = XCreateSimpleWindow(d, Window(parent->x11), 0, 0, kEditorWidth, kEditorHeight, 0, 0, 0x404040);
  XSync(d, False);
  return _handle != 0;
}

void EditorWindow::show(bool visible) {
  if (!_handle) return;
  auto* d = static_cast<Display*>(_display);
  if (visible) XMapWindow(d, Window(_handle));
  else XUnmapWindow(d, Window(_handle));
  XSync(d, False);
}

void EditorWindow::destroy() {
  if (!_display) return;
  auto* d = static_cast<Display*>(_display);
  if (_handle) XDestroyWindow(d, Window(_handle));
  XCloseDisplay(d);
  _display = nullptr;
  _handle = 0;
}

}  // namespace orvt::fixture_gain_clap
