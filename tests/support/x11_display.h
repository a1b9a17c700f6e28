// The test display as its clients open it. A busy X server refuses new clients for a moment (its
// listen queue fills while many tests start at once, the more so on few cores), which Xlib
// reports as no display at all: tests and their fixtures try again, as the toolkit and the test
// hosts do. Declared without Xlib's header, whose macros some of these files keep away from.
#pragma once

#include <chrono>
#include <cstdlib>
#include <thread>

struct _XDisplay;
extern "C" _XDisplay* XOpenDisplay(const char*);

namespace orvt_test {

// The default display, tried for up to five seconds; null at once when DISPLAY names none.
inline _XDisplay* open_display() {
  const auto give_up = std::chrono::steady_clock::now() + std::chrono::seconds(5);
  for (;;) {
    if (_XDisplay* d = XOpenDisplay(nullptr)) return d;
    if (!std::getenv("DISPLAY") || std::chrono::steady_clock::now() >= give_up) return nullptr;
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  }
}

}  // namespace orvt_test
