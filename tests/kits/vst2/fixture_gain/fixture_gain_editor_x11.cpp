// The fixture's editor on X11: a plain child window of the host's, on a connection of its own.
#include <X11/Xlib.h>
#include <X11/Xutil.h>

#include "tests/kits/vst2/fixture_gain/fixture_gain_vst2.h"
#include "tests/support/x11_display.h"

namespace orvt::fixture_gain_vst2 {

namespace {
// A host window that does not exist must not end the host: X errors during open are caught
// here (the handler is the process's, so it is put back at once).
bool gXError = false;
int note_error(Display*, XErrorEvent*) {
  gXError = true;
  return 0;
}
}  // namespace

bool FixtureEditor::getRect(ERect** rect) {
  *rect = &_rect;
  return true;
}

bool FixtureEditor::open(void* parent) {
  if (_window) return true;
  Display* d = orvt_test::open_display();
  if (!d) return false;
  gXError = false;
  XErrorHandler previous = XSetErrorHandler(note_error);
  const Window w = XCreateSimpleWindow(d, Window(reinterpret_cast<std::uintptr_t>(parent)), 0, 0,
                                       unsigned(kEditorWidth), unsigned(kEditorHeight), 0, 0, 0x404040);
  XSync(d, False);
  if (!gXError) {
    XClassHint hint{const_cast<char*>("OrvtFixtureGain"), const_cast<char*>("OrvtFixtureGain-VST")};
    XSetClassHint(d, w, &hint);
    XMapWindow(d, w);
    XSync(d, False);
  }
  XSetErrorHandler(previous);
  if (gXError) {
    XCloseDisplay(d);
    return false;
  }
  _display = d;
  _window = w;
  systemWindow = parent;
  return true;
}

void FixtureEditor::close() {
  if (_window) {
    Display* d = static_cast<Display*>(_display);
    XDestroyWindow(d, Window(_window));
    XCloseDisplay(d);
  }
  _display = nullptr;
  _window = 0;
  systemWindow = nullptr;
}

}  // namespace orvt::fixture_gain_vst2
