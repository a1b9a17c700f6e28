// Windows: the editor runs on the host's thread, and the host's window is resized by the editor.
#include <windows.h>

#include "vst2/common/editor_host_window.h"

namespace orvt::vst2 {

bool start_toolkit_pump(ULXEngine*) { return true; }

void wait_after_open() {}

void resize_host_window(uintptr_t parent, int dw, int dh) {
  HWND host = reinterpret_cast<HWND>(parent);
  RECT r{};
  if (!host || (dw == 0 && dh == 0) || !GetWindowRect(host, &r)) return;
  SetWindowPos(host, nullptr, 0, 0, (r.right - r.left) + dw, (r.bottom - r.top) + dh,
               SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
}

}  // namespace orvt::vst2
