// The host window on X11.
#include <X11/Xlib.h>
#include <unistd.h>

#include "tools/hosts/claphost/host_window.h"

namespace claphost {

const char* const HostWindow::kApi = CLAP_WINDOW_API_X11;

bool HostWindow::open(uint32_t width, uint32_t height) {
  // A busy server can refuse a connection for a moment.
  Display* d = nullptr;
  for (int i = 0; i < 20 && !(d = XOpenDisplay(nullptr)); ++i) usleep(100000);
  if (!d) return false;
  _display = d;
  _handle = XCreateSimpleWindow(d, DefaultRootWindow(d), 0, 0, width ? width : 1, height ? height : 1, 0, 0, 0);
  XMapWindow(d, Window(_handle));
  XSync(d, False);
  return true;
}

void HostWindow::close() {
  if (!_display) return;
  auto* d = static_cast<Display*>(_display);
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
  auto* d = static_cast<Display*>(_display);
  while (d && XPending(d)) {
    XEvent e;
    XNextEvent(d, &e);
  }
}

int HostWindow::children() const {
  auto* d = static_cast<Display*>(_display);
  Window root, parent, *kids = nullptr;
  unsigned n = 0;
  XSync(d, False);
  if (!XQueryTree(d, Window(_handle), &root, &parent, &kids, &n)) n = 0;
  if (kids) XFree(kids);
  return int(n);
}

bool HostWindow::child_visible() const {
  auto* d = static_cast<Display*>(_display);
  Window root, parent, *kids = nullptr;
  unsigned n = 0;
  bool visible = false;
  XSync(d, False);
  if (XQueryTree(d, Window(_handle), &root, &parent, &kids, &n) && n > 0) {
    XWindowAttributes a{};
    visible = XGetWindowAttributes(d, kids[n - 1], &a) && a.map_state == IsViewable;
  }
  if (kids) XFree(kids);
  return visible;
}

unsigned long long HostWindow::child() const {
  auto* d = static_cast<Display*>(_display);
  Window root, parent, *kids = nullptr;
  unsigned n = 0;
  Window found = 0;
  XSync(d, False);
  if (XQueryTree(d, Window(_handle), &root, &parent, &kids, &n) && n > 0) found = kids[n - 1];
  if (kids) XFree(kids);
  return found;
}

void HostWindow::resize(uint32_t width, uint32_t height) {
  auto* d = static_cast<Display*>(_display);
  XResizeWindow(d, Window(_handle), width ? width : 1, height ? height : 1);
  XSync(d, False);
}

}  // namespace claphost
