// What the VST2 editor does differently per platform around the host's window.
#pragma once

#include <cstdint>

class ULXEngine;

namespace orvt::vst2 {

// Linux: the toolkit's thread, which pumps every editor of the module, runs from the first open
// to the module's unload; false (logged) when it cannot start. Windows pumps through the window's
// own timer on the host's thread.
bool start_toolkit_pump(ULXEngine* engine);

// After effEditOpen has shown the window: Linux gives the toolkit's thread time to map and draw
// it before the host goes on (hosts that size or show their own window at once saw it empty).
void wait_after_open();

// Windows: the host's window grows or shrinks by (dw, dh) at its place before the host is asked
// to follow; the X11 host resizes its own window when asked.
void resize_host_window(uintptr_t parent, int dw, int dh);

}  // namespace orvt::vst2
