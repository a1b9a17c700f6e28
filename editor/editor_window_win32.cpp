// Windows: the editor opens no window until the toolkit's Win32 back end offers child windows.
#include "editor/editor_window.h"

namespace orvt::editor {

OpenResult open_editor_window(PanelEditor& ed, ULXEngine*, uintptr_t, const char*) {
  ed.set_open(false);
  return OpenResult::no_window;
}

void close_editor_window(PanelEditor& ed, ULXEngine*) {
  ed.set_open(false);
  ed.set_window(-1);
}

}  // namespace orvt::editor
