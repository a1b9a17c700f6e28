// The test hosts' X server queries.
#include "tools/hosts/common/window_x11.h"

#include <X11/Xutil.h>
#include <unistd.h>

namespace host_common {

// Wraps the Xlib calls the hosts use to connect, inspect the editor's window and keep the event
// queue moving. Names and child lists allocated by Xlib are freed here, and callers get copies or
// plain ids; the connection itself is the caller's to close.
Display* open_display() {
  // A loaded server can refuse new clients (full listen queue) for seconds on end.
  Display* d = nullptr;
  // 100 tries with 50 ms between them wait about five seconds in all.
  for (int i = 0; i < 100 && !(d = XOpenDisplay(nullptr)); ++i) usleep(50000);
  return d;
}

std::string window_class(Display* d, Window w) {
  XClassHint hint{};
  if (!XGetClassHint(d, w, &hint)) return "";
  std::string s = hint.res_class ? hint.res_class : "";
  if (hint.res_name) XFree(hint.res_name);
  if (hint.res_class) XFree(hint.res_class);
  return s;
}

Window last_child(Display* d, Window parent, unsigned* count) {
  Window root, par, *kids = nullptr;
  unsigned n = 0;
  Window found = 0;
  // XQueryTree lists children from bottom to top, so the last is topmost.
  if (XQueryTree(d, parent, &root, &par, &kids, &n) && n > 0) found = kids[n - 1];
  if (kids) XFree(kids);
  if (count) *count = n;
  return found;
}

void report_editor_child(Report& r, Display* d, Window child) {
  XWindowAttributes a{};
  XGetWindowAttributes(d, child, &a);
  r.line("editor.viewable", a.map_state == IsViewable ? "yes" : "no");
  r.line("editor.child.size", std::to_string(a.width) + "x" + std::to_string(a.height));
  r.line("editor.child.wm_class", window_class(d, child));
}

void drain_events(Display* d) {
  // XNextEvent blocks on an empty queue, so XPending is asked first.
  while (d && XPending(d)) {
    XEvent e;
    XNextEvent(d, &e);
  }
}

}  // namespace host_common
