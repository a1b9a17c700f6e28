// --editor on Linux: a host window of our own, the view embedded into it, and a run loop that
// serves the view's descriptor and timer handlers as a Linux host does.
#include <poll.h>
#include <sys/resource.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "kits/vst3/iplugview.h"
#include "kits/vst3/irunloop.h"
#include "tools/hosts/common/editor_script.h"
#include "tools/hosts/common/window_x11.h"
#include "tools/hosts/vst3host/session.h"

namespace vst3host {

namespace {
using Clock = std::chrono::steady_clock;

// The host's frame: resize requests and the run loop the view asks for.
class HostFrame : public EditorFrame, public Linux::IRunLoop {
 public:
  HostFrame(ResizeMode mode, Display* d, Window w) : EditorFrame(mode), _display(d), _window(w) {}
  tresult PLUGIN_API queryInterface(const TUID iid, void** obj) override {
    if (!obj) return kInvalidArgument;
    // The run loop is tried first, and every other interface falls through to the base frame,
    // which also clears obj when nothing matches.
    if (query_as<Linux::IRunLoop>(iid, obj, this)) return kResultOk;
    return EditorFrame::queryInterface(iid, obj);
  }
  uint32 PLUGIN_API addRef() override { return FObject::addRef(); }
  uint32 PLUGIN_API release() override { return FObject::release(); }
  // There is one slot, so a later registration replaces the earlier one. No reference is taken
  // here; the pointer is used until it is unregistered or replaced.
  tresult PLUGIN_API registerEventHandler(Linux::IEventHandler* h, Linux::FileDescriptor fd) override {
    if (!h) return kInvalidArgument;
    events = h;
    eventFd = fd;
    return kResultOk;
  }
  tresult PLUGIN_API unregisterEventHandler(Linux::IEventHandler* h) override {
    // Only the handler now in the slot clears it. Another handler still gets kResultOk, and the
    // current registration stays.
    if (h == events) events = nullptr;
    return kResultOk;
  }
  tresult PLUGIN_API registerTimer(Linux::ITimerHandler* h, Linux::TimerInterval ms) override {
    if (!h) return kInvalidArgument;
    timer = h;
    timerMs = int(ms);
    return kResultOk;
  }
  tresult PLUGIN_API unregisterTimer(Linux::ITimerHandler* h) override {
    if (h == timer) timer = nullptr;
    return kResultOk;
  }

  Linux::IEventHandler* events = nullptr;
  Linux::FileDescriptor eventFd = -1;
  Linux::ITimerHandler* timer = nullptr;
  int timerMs = 0;
  long ticks = 0, wakeups = 0;

 protected:
  void resizeWindow(int w, int h) override {
    // X refuses a window with a zero side, and a negative int would turn into a huge unsigned, so
    // both are raised to 1 before the conversion.
    XResizeWindow(_display, _window, unsigned(std::max(w, 1)), unsigned(std::max(h, 1)));
  }

 private:
  Display* _display;
  Window _window;
};

// The view's window: the host window's child, or (when embedding failed) a top-level window
// of the editor's class.
Window find_editor(Display* d, Window host, bool* embedded) {
  *embedded = false;
  if (Window c = host_common::last_child(d, host)) {
    *embedded = true;
    return c;
  }
  Window root, par, *kids = nullptr;
  unsigned n = 0;
  Window found = 0;
  if (XQueryTree(d, DefaultRootWindow(d), &root, &par, &kids, &n))
    for (unsigned i = 0; i < n && !found; ++i) {
      const std::string c = host_common::window_class(d, kids[i]);
      // The class must have something before the suffix: "Gain-VST3" has 9 characters and is
      // compared from position 4, while a bare "-VST3" fails the length test. The loop stops at
      // the first match.
      if (c.size() > 5 && c.compare(c.size() - 5, 5, "-VST3") == 0) found = kids[i];
    }
  if (kids) XFree(kids);
  return found;
}

}  // namespace

void Session::runEditor() {
  Display* d = host_common::open_display();
  if (!d) {
    _r.line("editor", "no display");
    return;
  }
  IPlugView* view = createEditorView("X11EmbedWindowID");
  if (!view) {
    XCloseDisplay(d);
    return;
  }
  if (!_o.editorDrag.empty()) _r.line("editor.drag", "unsupported");  // --editor-script drags here
  ViewRect size{};
  view->getSize(&size);

  const Window host = XCreateSimpleWindow(d, DefaultRootWindow(d), 0, 0, unsigned(size.getWidth()),
                                          unsigned(size.getHeight()), 0, 0, 0);
  XMapWindow(d, host);
  // The server has handled the create and map requests before the window's id goes to the view.
  XSync(d, False);
  auto* frame = new HostFrame(_o.resizeMode, d, host);
  // The frame is set before attached(), so the view can already ask it for the run loop while
  // attaching. The registrations reported below are read straight after that call.
  view->setFrame(frame);
  const Window parent = _o.editorInvalidParent ? Window(0x7ffffff0) : host;
  const auto t0 = Clock::now();
  // A Window is a number, not an address: the id itself travels in the pointer argument.
  const tresult attached = view->attached(reinterpret_cast<void*>(parent), "X11EmbedWindowID");
  const auto attachMs = std::chrono::duration_cast<std::chrono::milliseconds>(Clock::now() - t0).count();
  _r.line("editor.attached", attached == kResultOk ? "ok" : "failed");
  _r.line("editor.attach_ms_at_least_200", attachMs >= 200 ? "yes" : "no");

  XSync(d, False);
  bool embedded = false;
  const Window child = find_editor(d, host, &embedded);
  _r.line("editor.child_of_host", embedded ? "yes" : "no");
  if (child) host_common::report_editor_child(_r, d, child);
  _r.line("editor.run_loop.fd", frame->events ? "registered" : "none");
  _r.line("editor.run_loop.timer_ms", std::to_string(frame->timerMs));

  host_common::EditorScript script;
  script.start(_o.editorScript, child);
  rusage before{}, after{};
  getrusage(RUSAGE_SELF, &before);
  const auto start = Clock::now();
  auto end = start + std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(_o.editorSeconds));
  auto nextTick = Clock::now();
  while (script.pump_on(Clock::now(), end)) {
    auto now = Clock::now();
    // The first pass ticks at once, because nextTick starts at the current time. Later ticks are
    // counted from when the last one ran, not from when it was due, so a delay does not cause a
    // burst of catch-up ticks. An interval of zero or less becomes 40 ms.
    if (frame->timer && now >= nextTick) {
      frame->timer->onTimer();
      ++frame->ticks;
      nextTick = now + std::chrono::milliseconds(frame->timerMs > 0 ? frame->timerMs : 40);
    }
    // Rounded up: a wait truncated to 0 would spin through the last millisecond of every period.
    const int wait = int(std::chrono::ceil<std::chrono::milliseconds>(nextTick - Clock::now()).count());
    // The descriptor can end the wait early, and the timer then still waits for its own time: with
    // a tick due in 15.3 ms, poll waits up to 16. The handler is tested after onTimer has run,
    // since that call may have unregistered it.
    pollfd p{frame->eventFd, POLLIN, 0};
    if (frame->events && poll(&p, 1, std::max(0, wait)) > 0) {
      frame->events->onFDIsSet(frame->eventFd);
      ++frame->wakeups;
    } else if (!frame->events) {
      // With no descriptor to wait on, the loop sleeps until the next tick is due.
      usleep(unsigned(std::max(0, wait)) * 1000u);
    }
    host_common::drain_events(d);
  }
  getrusage(RUSAGE_SELF, &after);
  {
    auto us = [](const timeval& t) { return double(t.tv_sec) * 1e6 + double(t.tv_usec); };
    // User and system time of the whole process, plug-in and host together: 50 ms of it over 2 s
    // of wall time prints 2.500. Several busy threads can take the figure above 100.
    const double cpu = us(after.ru_utime) - us(before.ru_utime) + us(after.ru_stime) - us(before.ru_stime);
    const double wall = double(std::chrono::duration_cast<std::chrono::microseconds>(Clock::now() - start).count());
    char b[32];
    std::snprintf(b, sizeof b, "%.3f", wall > 0 ? 100.0 * cpu / wall : 0.0);
    _r.line("editor.loop_cpu_percent", b);  // a figure to read, never checked
  }
  if (script.running()) {
    _r.line("editor.script", script.wait() ? "ok" : "failed");
  }
  _r.line("editor.ticks_pumped", frame->ticks > 0 ? "yes" : "no");
  _r.line("editor.descriptor_pumped", frame->wakeups > 0 ? "yes" : "no");
  _r.line("editor.loop_wakeups", std::to_string(frame->wakeups) + " descriptor, " + std::to_string(frame->ticks) + " timer");  // figures to read
  XSync(d, False);
  auto window_size = [d](Window w) {
    XWindowAttributes a{};
    // A zero window gives an empty text, and reportEditorSizes then leaves out the child's line.
    return w && XGetWindowAttributes(d, w, &a) ? size_text(a.width, a.height) : std::string();
  };
  reportEditorSizes(view, *frame, window_size(host), window_size(child));

  // The view goes first, while its frame, parent window and run loop still exist. The frame holds
  // the display and window without owning them, so it is released before they are destroyed.
  view->removed();
  view->setFrame(nullptr);
  view->release();
  frame->release();
  XDestroyWindow(d, host);
  XCloseDisplay(d);
  reportCalls();
}

}  // namespace vst3host
