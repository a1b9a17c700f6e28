// The host window on X11.
#include "tools/hosts/claphost/host_window.h"
#include "tools/hosts/common/window_x11.h"

namespace claphost {

// Creates a top-level X11 window on a display connection of its own and queries the server for the
// windows embedded in it. open sets up both connection and window, the other calls except close,
// parent and invalid need them, and close releases both.
const char* const HostWindow::kApi = CLAP_WINDOW_API_X11;

bool HostWindow::open(uint32_t width, uint32_t height) {
  Display* d = host_common::open_display();
  if (!d) return false;
  _display = d;
  _handle = XCreateSimpleWindow(d, DefaultRootWindow(d), 0, 0, width ? width : 1, height ? height : 1, 0, 0, 0);
  XMapWindow(d, Window(_handle));
  // Xlib buffers requests; this waits until the server has handled them, so the window exists
  // before its id is handed out.
  XSync(d, False);
  return true;
}

void HostWindow::close() {
  // Nothing was opened, or close already ran: the destructor calls it again.
  if (!_display) return;
  auto* d = static_cast<Display*>(_display);
  // The window goes first, because destroying it needs the connection.
  XDestroyWindow(d, Window(_handle));
  XCloseDisplay(d);
  _display = nullptr;
  _handle = 0;
}

clap_window_t HostWindow::parent() const {
  clap_window_t w{};
  w.api = kApi;
  w.x11 = _handle;
  return w;
}

clap_window_t HostWindow::invalid() const {
  clap_window_t w{};
  w.api = kApi;
  w.x11 = 0x7ffffff0;
  return w;
}

void HostWindow::pump() {
  host_common::drain_events(static_cast<Display*>(_display));
}

int HostWindow::children() const {
  auto* d = static_cast<Display*>(_display);
  unsigned n = 0;
  XSync(d, False);
  host_common::last_child(d, Window(_handle), &n);
  return int(n);
}

bool HostWindow::child_visible() const {
  auto* d = static_cast<Display*>(_display);
  XSync(d, False);
  const Window c = host_common::last_child(d, Window(_handle));
  XWindowAttributes a{};
  // IsViewable needs the child and all its ancestors mapped; a mapped child in an unmapped parent
  // does not count.
  return c && XGetWindowAttributes(d, c, &a) && a.map_state == IsViewable;
}

unsigned long long HostWindow::child() const {
  auto* d = static_cast<Display*>(_display);
  XSync(d, False);
  return host_common::last_child(d, Window(_handle));
}

void HostWindow::resize(uint32_t width, uint32_t height) {
  auto* d = static_cast<Display*>(_display);
  XResizeWindow(d, Window(_handle), width ? width : 1, height ? height : 1);
  XSync(d, False);
}

}  // namespace claphost
