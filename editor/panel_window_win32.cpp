// The editor's window services on Windows: none yet, so the editor runs without a window
// there (every service is a no-op until the Win32 back end offers them).
#include "editor/panel_editor.h"

namespace orvt::editor {

void PanelEditor::win_queue(int, int, int, int) {}
void PanelEditor::win_grab(bool) {}
void PanelEditor::win_sizing_cursor(bool) {}
void PanelEditor::win_resize(int, int) {}
void PanelEditor::win_backdrop(int w, int h) {
  _mUIBackingWidth = w;
  _mUIBackingHeight = h;
}
void PanelEditor::win_free_backdrop() { _main_pixmap = nullptr; }
void PanelEditor::expose_handler(int, int, int, int) {}

}  // namespace orvt::editor
