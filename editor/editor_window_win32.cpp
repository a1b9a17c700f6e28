// The editor's window on Windows: a child of the host's window, pumped by its window messages
// and its 40 ms window timer. The Windows builds write no log lines.
#include "editor/editor_window.h"
#include "ULX/ulx_engine/ULX_engine.h"

namespace orvt::editor {

namespace {
constexpr int kIconResource = 200;

// The toolkit hands back the &ed given at window creation as a bare pointer, so this cast must
// name the type passed there, PanelEditor.
PanelEditor* ed_of(void* ui) { return static_cast<PanelEditor*>(ui); }
void on_press(int x, int y, int button, int, void* ui) {
  if (ui) ed_of(ui)->button_press_handler(x, y, button);
}
void on_release(int x, int y, int button, int, void* ui) {
  if (ui) ed_of(ui)->button_release_handler(x, y, button);
}
void on_double(int x, int y, int button, int, void* ui) {
  if (ui) ed_of(ui)->double_click_handler(x, y, button);
}
void on_motion(int x, int y, int, void* ui) {
  if (ui) ed_of(ui)->motion_notify_handler(x, y);
}
void on_expose(int x, int y, int w, int h, int, void* ui) {
  if (ui) ed_of(ui)->expose_handler(x, y, w, h);
}
void on_drop(unsigned char*, int, void*) {}  // dropped files have no meaning to an editor
bool on_tick(void* ui) {
  if (ui) ed_of(ui)->gui_update_handler();
  return true;
}
}  // namespace

OpenResult open_editor_window(PanelEditor& ed, ULXEngine* engine, uintptr_t parent, const char*) {
  if (!engine) {
    ed.set_open(false);
    return OpenResult::no_engine;
  }
  // Settles the drawing scale and offset before anything is drawn; a reopened editor keeps its
  // scale and gets its offset anew.
  ed.fit_first_open();
  const int w =
      engine->create_new_ulx_window(0, 0, ed.width(), ed.height(), 1.0f, reinterpret_cast<ULXSysWindow>(parent), &ed);
  if (w < 0) {
    ed.set_open(false);
    return OpenResult::no_window;
  }
  // Stored before the widgets are set up, because init_editor passes the window index on to the
  // info display.
  ed.set_window(w);
  engine->set_ulx_window_icon(kIconResource, w);
  engine->accept_ulx_window_drops(w);
  // Images wrapped before the failure stay with the editor, so another open retries just the
  // missing ones.
  if (ed.create_gui_objects() < 0) {
    engine->destroy_ulx_window(w);  // no slot left behind
    ed.set_window(-1);
    return OpenResult::gui_objects;
  }
  // Widget states are filled from the mirrored host values first, since the drawing that follows
  // shows those states.
  ed.init_editor();
  ed.draw_editor_window_contents();
  // Registering the timer callback starts the timer at the interval set by then, so this has to
  // come earlier.
  engine->set_timer_callback_interval(40);
  engine->register_button_press_callback(w, on_press);
  engine->register_button_release_callback(w, on_release);
  engine->register_motion_notify_callback(w, on_motion);
  engine->register_expose_callback(w, on_expose);
  engine->register_double_click_callback(w, on_double);
  engine->register_selection_callback(w, on_drop);
  engine->register_timer_callback(w, on_tick);
  // Shown last, when the panel is already drawn and its callbacks are in place.
  engine->show_ulx_window(w);
  ed.set_open(true);
  return OpenResult::opened;
}

// Widgets and images stay with the editor for the next open. The index of -1 left behind makes a
// second close skip the destruction, as it does after a failed open.
void close_editor_window(PanelEditor& ed, ULXEngine* engine) {
  ed.set_open(false);
  if (engine && ed.window() >= 0) engine->destroy_ulx_window(ed.window());
  ed.set_window(-1);
}

}  // namespace orvt::editor
