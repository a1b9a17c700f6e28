// --editor on Linux: a host window of our own, the editor opened into it by window id, the
// host's idle tick while it shows, then closed; what the X server sees is reported.
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "kits/vst2/erect.h"
#include "kits/vst2/opcodes.h"
#include "tools/hosts/vst2host/session.h"

namespace vst2host {

namespace {
using Clock = std::chrono::steady_clock;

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
  if (XQueryTree(d, parent, &root, &par, &kids, &n) && n > 0) found = kids[n - 1];
  if (kids) XFree(kids);
  *count = n;
  return found;
}

pid_t run_script(const std::string& script, Window editor) {
  if (script.empty()) return -1;
  const pid_t pid = fork();
  if (pid == 0) {
    const std::string id = std::to_string(editor);
    setenv("EDITOR_WINDOW", id.c_str(), 1);
    execl("/bin/sh", "sh", "-c", script.c_str(), static_cast<char*>(nullptr));
    _exit(127);
  }
  return pid;
}
}  // namespace

void Session::runEditor() {
  if (!(_effect->flags & effFlagsHasEditor)) {
    _r.line("editor", "none");
    return;
  }
  Display* d = nullptr;
  for (int i = 0; i < 20 && !(d = XOpenDisplay(nullptr)); ++i) usleep(100000);  // a busy server
  if (!d) {
    _r.line("editor", "no display");
    return;
  }
  if (_o.knobMode >= 0) _r.line("editor.knobMode", std::to_string(dispatch(effSetEditKnobMode, 0, _o.knobMode)));
  ERect* rect = nullptr;
  _r.line("editor.getRect", std::to_string(dispatch(effEditGetRect, 0, 0, &rect)));
  const int w = rect ? rect->right - rect->left : 0, h = rect ? rect->bottom - rect->top : 0;
  _r.line("editor.rect", std::to_string(w) + "x" + std::to_string(h));
  const Window host = XCreateSimpleWindow(d, DefaultRootWindow(d), 0, 0, unsigned(std::max(w, 1)),
                                          unsigned(std::max(h, 1)), 0, 0, 0);
  XMapWindow(d, host);
  XSync(d, False);
  const Window parent = _o.editorInvalidParent ? Window(0x7ffffff0) : host;
  const auto t0 = Clock::now();
  _r.line("editor.open", std::to_string(dispatch(effEditOpen, 0, 0, reinterpret_cast<void*>(std::uintptr_t(parent)))));
  const auto openMs = std::chrono::duration_cast<std::chrono::milliseconds>(Clock::now() - t0).count();
  _r.line("editor.open_ms", std::to_string(openMs));  // a figure to read
  XSync(d, False);
  unsigned children = 0;
  const Window child = last_child(d, host, &children);
  _r.line("editor.child_of_host", child ? "yes" : "no");
  if (child) {
    XWindowAttributes a{};
    XGetWindowAttributes(d, child, &a);
    _r.line("editor.viewable", a.map_state == IsViewable ? "yes" : "no");
    _r.line("editor.child.size", std::to_string(a.width) + "x" + std::to_string(a.height));
    _r.line("editor.child.wm_class", window_class(d, child));
  }
  const pid_t script = run_script(_o.editorScript, child);
  // The host's idle tick, as hosts send it while an editor shows.
  const auto end = Clock::now() + std::chrono::duration<double>(_o.editorSeconds);
  long idles = 0;
  while (Clock::now() < end) {
    dispatch(effEditIdle);
    ++idles;
    while (XPending(d)) {
      XEvent e;
      XNextEvent(d, &e);
    }
    usleep(40000);
  }
  _r.line("editor.idles", idles > 0 ? "yes" : "no");
  if (script > 0) {
    int status = 0;
    waitpid(script, &status, 0);
    _r.line("editor.script", WIFEXITED(status) && WEXITSTATUS(status) == 0 ? "ok" : "failed");
  }
  reportCalls();
  _r.line("editor.close", std::to_string(dispatch(effEditClose)));
  XSync(d, False);
  last_child(d, host, &children);
  _r.line("editor.children_after_close", std::to_string(children));
  XDestroyWindow(d, host);
  XCloseDisplay(d);
}

}  // namespace vst2host
