// Opening and closing an editor's toolkit window, embedded in a host's window. Shared by the
// formats that embed by window handle (VST3, VST2).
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

// Creates the window (class wm_class), the widgets and the first drawing, registers the
// callbacks and the tick, embeds into parent (one retry after 100 ms) and shows it.
OpenResult open_editor_window(PanelEditor& ed, ULXEngine* engine, uintptr_t parent, const char* wm_class);
// Destroys the window; widgets and images stay for the next open.
void close_editor_window(PanelEditor& ed, ULXEngine* engine);

}  // namespace orvt::editor
