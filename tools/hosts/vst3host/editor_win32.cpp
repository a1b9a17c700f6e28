// --editor on Windows: a host window of our own, the view embedded into it by HWND, and the
// message loop a Windows host runs, which pumps the editor's window and its timer.
#include <windows.h>

#include <algorithm>
#include <chrono>
#include <string>

#include "kits/vst3/iplugview.h"
#include "tools/hosts/vst3host/session.h"

namespace vst3host {

namespace {
using Clock = std::chrono::steady_clock;

// A frameless window, so its inner size is the size the view asks for.
class HostFrame : public EditorFrame {
 public:
  HostFrame(ResizeMode mode, HWND w) : EditorFrame(mode), _window(w) {}

 protected:
  void resizeWindow(int w, int h) override {
    SetWindowPos(_window, nullptr, 0, 0, std::max(w, 1), std::max(h, 1), SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
  }

 private:
  HWND _window;
};

std::string client_size(HWND w) {
  RECT r{};
  if (!w || !GetClientRect(w, &r)) return "";
  return size_text(int(r.right - r.left), int(r.bottom - r.top));
}

// The editor's window during a posted drag, and where the drag's pointer is.
struct DragFilter {
  HWND window = nullptr;
  LPARAM at = 0;
};

// The window system also sends motion of its own from where the real pointer is, which on a
// display shared with other tests is anywhere (a window changing size under the pointer is
// enough): during a drag the editor's window gets only the drag's own motion.
void pump_until(Clock::time_point end, const DragFilter* drag = nullptr) {
  do {
    MSG m;
    while (PeekMessageA(&m, nullptr, 0, 0, PM_REMOVE)) {
      if (drag && m.hwnd == drag->window && m.message == WM_MOUSEMOVE && m.lParam != drag->at) continue;
      TranslateMessage(&m);
      DispatchMessageA(&m);
    }
    Sleep(2);
  } while (Clock::now() < end);
}
void pump_ms(int ms, const DragFilter* drag = nullptr) {
  pump_until(Clock::now() + std::chrono::milliseconds(ms), drag);
}

// Posted messages leave the key state alone, and the editor's window takes motion only while
// the left button is down: the state is held down for the drag.
void post_drag(HWND child, const std::vector<std::pair<int, int>>& points) {
  auto at = [](const std::pair<int, int>& p) { return LPARAM(MAKELPARAM(p.first, p.second)); };
  DragFilter drag{child, at(points.front())};
  BYTE keys[256];
  GetKeyboardState(keys);
  keys[VK_LBUTTON] = 0x80;
  SetKeyboardState(keys);
  PostMessageA(child, WM_LBUTTONDOWN, MK_LBUTTON, drag.at);
  pump_ms(100, &drag);
  for (size_t i = 1; i < points.size(); ++i) {
    drag.at = at(points[i]);
    PostMessageA(child, WM_MOUSEMOVE, MK_LBUTTON, drag.at);
    pump_ms(100, &drag);
  }
  keys[VK_LBUTTON] = 0;
  SetKeyboardState(keys);
  PostMessageA(child, WM_LBUTTONUP, 0, drag.at);
  pump_ms(100);
}

}  // namespace

void Session::runEditor() {
  IPlugView* view = createEditorView("HWND");
  if (!view) return;
  ViewRect size{};
  view->getSize(&size);
  HWND host = CreateWindowExA(0, "STATIC", "vst3host", WS_POPUP | WS_VISIBLE, 0, 0, std::max(size.getWidth(), 1),
                              std::max(size.getHeight(), 1), nullptr, nullptr, GetModuleHandleA(nullptr), nullptr);
  if (!host) {
    _r.line("editor", "no host window");
    view->release();
    return;
  }
  auto* frame = new HostFrame(_o.resizeMode, host);
  view->setFrame(frame);
  HWND parent = _o.editorInvalidParent ? reinterpret_cast<HWND>(0x7ffffff0) : host;
  _r.line("editor.attached", view->attached(parent, "HWND") == kResultOk ? "ok" : "failed");
  HWND child = GetWindow(host, GW_CHILD);
  _r.line("editor.child_of_host", child ? "yes" : "no");
  if (child) {
    _r.line("editor.viewable", IsWindowVisible(child) ? "yes" : "no");
    _r.line("editor.child.size", client_size(child));
  }

  const auto end = Clock::now() + std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(_o.editorSeconds));
  pump_ms(200);  // the first paint and ticks, as a user's first look
  if (child && !_o.editorDrag.empty()) post_drag(child, _o.editorDrag);
  pump_until(end);

  reportEditorSizes(view, *frame, client_size(host), client_size(child));
  view->removed();
  _r.line("editor.children_after_close", GetWindow(host, GW_CHILD) ? "1" : "0");
  view->setFrame(nullptr);
  view->release();
  frame->release();
  DestroyWindow(host);
  reportCalls();
}

}  // namespace vst3host
