// Opening and closing an editor's toolkit window inside a host's window, in the steps each
// format calls in its own order: VST3 and VST2 open in one call (create, embed with one retry,
// show); CLAP creates at gui create, embeds at set_parent and shows and hides on request.
#pragma once

#include <cstdint>

#include "editor/panel_editor.h"

namespace orvt::editor {

enum class OpenResult {
  opened,
  no_engine,
  no_display,      // logged
  no_window,
  gui_objects,     // logged; the window is destroyed again
};

// What the format asks of the window besides the editor's size.
struct WindowRequest {
  const char* wm_class = "";  // the build tag ("ORV731EA-VST3"): the X11 window class
  uintptr_t parent = 0;       // the host's window when the format has it already, else 0
};

// The window (hidden, not yet embedded where the platform embeds later), the widgets, the first
// drawing, the callbacks and the 40 ms tick. The editor counts as open from here.
OpenResult create_editor_window(PanelEditor& ed, ULXEngine* engine, const WindowRequest& request);
// Into the host's window at (0, 0); a refused attempt is logged and waited 100 ms for, the next
// tried, up to attempts in all. True when an attempt succeeded.
bool embed_editor_window(PanelEditor& ed, ULXEngine* engine, uintptr_t parent, int attempts);
// Shown and ticking, or hidden with the tick standing still.
void show_editor_window(PanelEditor& ed, ULXEngine* engine);
void hide_editor_window(PanelEditor& ed, ULXEngine* engine);
// Destroys the window, after a callback of it in flight on the toolkit's thread has returned;
// widgets and images stay for the next open.
void close_editor_window(PanelEditor& ed, ULXEngine* engine);

// The formats that receive their host window at open: create, embed (two attempts), show.
OpenResult open_editor_window(PanelEditor& ed, ULXEngine* engine, uintptr_t parent, const char* wm_class);

}  // namespace orvt::editor
