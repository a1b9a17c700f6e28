// The fixture editor's Win32 child window: a plain static control inside the host's window.
#include <windows.h>

#include "tests/kits/clap/fixture_gain/fixture_gain.h"

namespace orvt::fixture_gain_clap {

bool EditorWindow::open(const clap_window_t* parent) {
  if (_handle) return true;
  HWND host = static_cast<HWND>(parent->win32);
  if (!IsWindow(host)) return false;
  HWND w = CreateWindowExW(0, L"STATIC", L"", WS_CHILD, 0, 0, kEditorWidth, kEditorHeight, host, nullptr,
                           GetModuleHandleW(nullptr), nullptr);
  _handle = reinterpret_cast<uintptr_t>(w);
  return w != nullptr;
}

void EditorWindow::show(bool visible) {
  if (_handle) ShowWindow(reinterpret_cast<HWND>(_handle), visible ? SW_SHOW : SW_HIDE);
}

void EditorWindow::destroy() {
  if (_handle) DestroyWindow(reinterpret_cast<HWND>(_handle));
  _handle = 0;
}

}  // namespace orvt::fixture_gain_clap
