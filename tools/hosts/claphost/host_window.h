// The host's own top-level window an editor is embedded into: X11 or Win32 in files of their own.
#pragma once

#include <cstdint>

#include "kits/clap/window.h"

namespace claphost {

class HostWindow {
 public:
  static const char* const kApi;  // "x11" or "win32"

  ~HostWindow() { close(); }
  // Opens and shows the window; false when there is no display.
  bool open(uint32_t width, uint32_t height);
  void close();
  // The window as set_parent takes it, or one that does not exist.
  clap_window_t parent() const;
  clap_window_t invalid() const;
  // Handles pending window-system events.
  void pump();
  // The embedded windows: how many, and whether the last one is visible.
  int children() const;
  bool child_visible() const;
  // The last embedded window's id (an X11 window or an HWND), 0 for none.
  unsigned long long child() const;
  void resize(uint32_t width, uint32_t height);

 private:
  void* _display = nullptr;  // X11 only
  uintptr_t _handle = 0;
};

}  // namespace claphost
