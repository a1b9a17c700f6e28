// --editor: the plug-in's editor embedded into a window of ours, pumped, with its edits taken
// through flush the way a host answers request_process while it is not processing.
#include <chrono>
#include <cstring>
#include <thread>

#include "tools/hosts/claphost/host_window.h"
#include "tools/hosts/claphost/session.h"
#include "tools/hosts/common/editor_script.h"

namespace claphost {

void Session::runEditor() {
  if (!_gui) {
    _r.line("editor", "no gui");
    return;
  }
  auto yes = [](bool b) { return std::string(b ? "true" : "false"); };
  _r.line("editor.api.x11", yes(_gui->is_api_supported(_plugin, CLAP_WINDOW_API_X11, false)));
  _r.line("editor.api.win32", yes(_gui->is_api_supported(_plugin, CLAP_WINDOW_API_WIN32, false)));
  _r.line("editor.api.floating", yes(_gui->is_api_supported(_plugin, HostWindow::kApi, true)));
  const char* preferred = nullptr;
  bool floating = true;
  if (_gui->get_preferred_api(_plugin, &preferred, &floating))
    _r.line("editor.preferred", std::string(preferred ? preferred : "(null)") + (floating ? " floating" : " embedded"));
  const bool created = _gui->create(_plugin, HostWindow::kApi, false);
  _r.line("editor.create", yes(created));
  if (!created) return;
  uint32_t w = 0, h = 0;
  if (_gui->get_size(_plugin, &w, &h)) _r.line("editor.size", std::to_string(w) + "x" + std::to_string(h));

  HostWindow window;
  if (!window.open(w, h)) {
    _r.line("editor", "no display");
    _gui->destroy(_plugin);
    return;
  }
  const clap_window_t parent = _o.editorInvalidParent ? window.invalid() : window.parent();
  _r.line("editor.set_parent", yes(_gui->set_parent(_plugin, &parent)));
  const int requestsBefore = _host.requestProcess;
  _r.line("editor.show", yes(_gui->show(_plugin)));
  window.pump();
  _r.line("editor.children", std::to_string(window.children()));
  // The editor maps its window from its own thread: a loaded machine may take a while.
  for (int i = 0; i < 500 && !window.child_visible(); ++i) {
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
    window.pump();
  }
  _r.line("editor.child_visible", window.child_visible() ? "yes" : "no");

  if (_o.editorResizeW > 0) {
    // The user drags the host window's corner: the editor bounds the proposal, the host takes
    // what comes back.
    _r.line("editor.can_resize", yes(_gui->can_resize(_plugin)));
    uint32_t aw = _o.editorResizeW, ah = _o.editorResizeH;
    const bool adjusted = _gui->adjust_size(_plugin, &aw, &ah);
    _r.line("editor.adjust_size", adjusted ? std::to_string(aw) + "x" + std::to_string(ah) : "false");
    if (adjusted) {
      window.resize(aw, ah);
      _r.line("editor.set_size", yes(_gui->set_size(_plugin, aw, ah)));
    }
    if (_gui->get_size(_plugin, &w, &h))
      _r.line("editor.size_after_resize", std::to_string(w) + "x" + std::to_string(h));
  }

  host_common::EditorScript script;
  script.start(_o.editorScript, static_cast<unsigned long>(window.child()));
  OutputEvents out;
  out.refuseBudget = static_cast<int>(_o.refusePushes);
  int flushes = 0;
  using Clock = std::chrono::steady_clock;
  // Once asked, a host keeps calling until the editor closes; a refused push waits for the next.
  auto serve = [&] {
    window.pump();
    if (_host.requestProcess > requestsBefore && _params) {
      _params->flush(_plugin, nullptr, out.clap());
      ++flushes;
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  };
  auto end = Clock::now() + std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(_o.editorSeconds));
  while (script.pump_on(Clock::now(), end)) serve();
  if (script.running()) {
    _r.line("editor.script", script.wait() ? "ok" : "failed");
    // Edits the script's last pointer events started are served until the editor has asked
    // for nothing new for half a second (at most ten).
    const auto limit = Clock::now() + std::chrono::seconds(10);
    for (int asked = -1; asked != _host.requestProcess && Clock::now() < limit;) {
      asked = _host.requestProcess;
      for (const auto quiet = Clock::now() + std::chrono::milliseconds(500); Clock::now() < quiet;) serve();
    }
  }
  _r.line("editor.request_process", std::to_string(_host.requestProcess - requestsBefore));
  _r.line("editor.resize_requests", std::to_string(_host.resizeRequests.load()));
  _r.line("editor.flushed", flushes > 0 ? "yes" : "no");
  reportOutput(out, "editor.out");

  _r.line("editor.hide", yes(_gui->hide(_plugin)));
  window.pump();
  for (int i = 0; i < 500 && window.child_visible(); ++i) {
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
    window.pump();
  }
  _r.line("editor.child_visible_after_hide", window.child_visible() ? "yes" : "no");
  _gui->destroy(_plugin);
  window.pump();
  _r.line("editor.children_after_destroy", std::to_string(window.children()));
  window.close();
}

}  // namespace claphost
