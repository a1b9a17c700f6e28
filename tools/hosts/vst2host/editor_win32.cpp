// --editor on Windows: a top-level window of our own, the editor opened into it by HWND, the
// host's idle tick and the message loop while it shows, then closed.
#include <windows.h>

#include <algorithm>
#include <chrono>
#include <string>

#include "kits/vst2/opcodes.h"
#include "tools/hosts/vst2host/session.h"

namespace vst2host {

// Opens the effect's editor in a host window, reports the child window it finds there, then
// alternates idle calls with message handling until the time is up. The editor is closed before
// the host window is destroyed, since destroying a window destroys its children too. Without an
// editor or a host window it reports that and returns.
void Session::runEditor() {
  if (!(_effect->flags & effFlagsHasEditor)) {
    _r.line("editor", "none");
    return;
  }
  int w = 0, h = 0;
  editorRect(&w, &h);
  // The size given here includes the frame, so the editor's is enlarged: 800x600 makes a window of
  // 816x640. max covers a size left at zero.
  HWND host = CreateWindowExA(0, "STATIC", "vst2host", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 0, 0, std::max(w, 1) + 16,
                              std::max(h, 1) + 40, nullptr, nullptr, GetModuleHandleA(nullptr), nullptr);
  if (!host) {
    _r.line("editor", "no host window");
    return;
  }
  HWND parent = _o.editorInvalidParent ? reinterpret_cast<HWND>(0x7ffffff0) : host;
  _r.line("editor.open", std::to_string(dispatch(effEditOpen, 0, 0, parent)));
  HWND child = GetWindow(host, GW_CHILD);
  _r.line("editor.child_of_host", child ? "yes" : "no");
  if (child) {
    RECT r{};
    GetClientRect(child, &r);
    _r.line("editor.viewable", IsWindowVisible(child) ? "yes" : "no");
    _r.line("editor.child.size", std::to_string(r.right - r.left) + "x" + std::to_string(r.bottom - r.top));
  }
  const auto end = std::chrono::steady_clock::now() + std::chrono::duration<double>(_o.editorSeconds);
  long idles = 0;
  while (std::chrono::steady_clock::now() < end) {
    dispatch(effEditIdle);
    ++idles;
    MSG m;
    // PeekMessageA returns at once when the queue is empty, so idle calls go on without messages;
    // the null window takes messages for all of this thread's windows.
    while (PeekMessageA(&m, nullptr, 0, 0, PM_REMOVE)) {
      TranslateMessage(&m);
      DispatchMessageA(&m);
    }
    Sleep(40);
  }
  _r.line("editor.idles", idles > 0 ? "yes" : "no");
  reportCalls();
  _r.line("editor.close", std::to_string(dispatch(effEditClose)));
  // Tells only whether a child is left, not how many.
  _r.line("editor.children_after_close", GetWindow(host, GW_CHILD) ? "1" : "0");
  DestroyWindow(host);
}

}  // namespace vst2host
