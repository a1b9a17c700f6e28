// --editor on Linux: a host window of our own, the editor opened into it by window id, the
// host's idle tick while it shows, then closed; what the X server sees is reported.
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <string>

#include "kits/vst2/opcodes.h"
#include "tools/hosts/common/editor_script.h"
#include "tools/hosts/common/window_x11.h"
#include "tools/hosts/vst2host/session.h"

namespace vst2host {

namespace {
using Clock = std::chrono::steady_clock;

}  // namespace

void Session::runEditor() {
  if (!(_effect->flags & effFlagsHasEditor)) {
    _r.line("editor", "none");
    return;
  }
  Display* d = host_common::open_display();
  if (!d) {
    _r.line("editor", "no display");
    return;
  }
  int w = 0, h = 0;
  editorRect(&w, &h);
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
  const Window child = host_common::last_child(d, host, &children);
  _r.line("editor.child_of_host", child ? "yes" : "no");
  if (child) host_common::report_editor_child(_r, d, child);
  host_common::EditorScript script;
  script.start(_o.editorScript, child);
  // The host's idle tick, as hosts send it while an editor shows.
  auto end = Clock::now() + std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(_o.editorSeconds));
  long idles = 0;
  while (script.pump_on(Clock::now(), end)) {
    dispatch(effEditIdle);
    ++idles;
    host_common::drain_events(d);
    usleep(40000);
  }
  _r.line("editor.idles", idles > 0 ? "yes" : "no");
  if (script.running()) _r.line("editor.script", script.wait() ? "ok" : "failed");
  reportCalls();
  _r.line("editor.program", std::to_string(dispatch(effGetProgram)));  // after the script's steps
  _r.line("editor.close", std::to_string(dispatch(effEditClose)));
  XSync(d, False);
  host_common::last_child(d, host, &children);
  _r.line("editor.children_after_close", std::to_string(children));
  XDestroyWindow(d, host);
  XCloseDisplay(d);
}

}  // namespace vst2host
