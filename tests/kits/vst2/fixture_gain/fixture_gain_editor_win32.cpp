// The fixture's editor on Windows: a plain child window of the host's HWND.
#include <windows.h>

#include "tests/kits/vst2/fixture_gain/fixture_gain_vst2.h"

namespace orvt::fixture_gain_vst2 {

bool FixtureEditor::getRect(ERect** rect) {
  *rect = &_rect;
  return true;
}

bool FixtureEditor::open(void* parent) {
  // A second open keeps the existing window and succeeds, whatever parent it names.
  if (_window) return true;
  // A null or dead handle is turned away before any member changes.
  if (!IsWindow(static_cast<HWND>(parent))) return false;
  HWND w = CreateWindowExA(0, "STATIC", "ORVT Fixture Gain", WS_CHILD | WS_VISIBLE, 0, 0, kEditorWidth,
                           kEditorHeight, static_cast<HWND>(parent), nullptr, GetModuleHandleA(nullptr), nullptr);
  if (!w) return false;
  _window = reinterpret_cast<std::uintptr_t>(w);
  systemWindow = parent;
  return true;
}

void FixtureEditor::close() {
  if (_window) DestroyWindow(reinterpret_cast<HWND>(_window));
  // Zeroing the handle makes a repeated close, such as the destructor's, harmless and lets open
  // build a new window.
  _window = 0;
  systemWindow = nullptr;
}

}  // namespace orvt::fixture_gain_vst2
