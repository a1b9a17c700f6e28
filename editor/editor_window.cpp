// The editor's window life on both back ends; what differs between them travels in the
// toolkit's window options, each back end taking the fields it has a use for.
#include "editor/editor_window.h"

#include "ULX/ulx_diagnostic/ULX_diagnostic.h"
#include "ULX/ulx_engine/ULX_engine.h"
#include "ULX/ulx_images/ULX_images.h"
#include "ULX/ulx_time/ULX_sys_time.h"

namespace orvt::editor {

namespace {
constexpr int kIconResource = 200;  // the Windows modules' icon
constexpr int kTickMs = 40;
constexpr int kRetryWaitMs = 100;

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
void on_configure(int, int, int, void*) {}
void on_reparent(int, int, void*) {}
void on_client_message(unsigned long, void*) {}
void on_create(int, int, int, void*) {}
void on_drop(unsigned char*, int, void*) {}  // dropped files have no meaning to an editor
bool on_close(int, void* ui) { return ui ? ed_of(ui)->window_close_handler() : true; }
// A hidden editor's tick stands still: the info line resumes where it stopped.
bool on_tick(void* ui) {
  if (ui && !ed_of(ui)->hidden()) ed_of(ui)->gui_update_handler();
  return true;
}
}  // namespace

OpenResult create_editor_window(PanelEditor& ed, ULXEngine* engine, const WindowRequest& request) {
  if (!engine) {
    ed.set_open(false);
    return OpenResult::no_engine;
  }
  if (!engine->open_display_connection()) {
    diagnostic_msg("PM12:Plugin Editor - ERROR: Unable to connect to X server\n");
    ed.set_open(false);
    return OpenResult::no_display;
  }
  ed.fit_first_open();
  ULXWindowOptions options;
  options.type = ULX_WINDOW_UTILITY;
  options.parent = ULXSysWindow(request.parent);
  options.class_name = request.wm_class;
  options.accept_drops = true;
  const int w = engine->create_new_ulx_window(0, 0, ed.width(), ed.height(), 1.0f, &ed, options);
  if (w < 0) {
    ed.set_open(false);
    return OpenResult::no_window;
  }
  ed.set_window(w);
  engine->select_ulx_input_events(w);
  engine->set_ulx_window_icon({.image = ulx_orvt_logo, .resource_id = kIconResource}, w);
  if (ed.create_gui_objects() < 0) {
    diagnostic_msg("PM12:Plugin Editor - ERROR: Failed to create GUI objects\n");
    // A window left behind here would hold a toolkit slot for the life of the process.
    engine->destroy_ulx_window(w, false);
    ed.set_window(-1);
    return OpenResult::gui_objects;
  }
  ed.init_editor();
  ed.draw_editor_window_contents();
  engine->register_button_press_callback(w, on_press);
  engine->register_button_release_callback(w, on_release);
  engine->register_motion_notify_callback(w, on_motion);
  engine->register_configure_callback(w, on_configure);
  engine->register_expose_callback(w, on_expose);
  engine->register_reparent_callback(w, on_reparent);
  engine->register_client_message_callback(w, on_client_message);
  engine->register_create_callback(w, on_create);
  engine->register_window_close_callback(w, on_close);
  engine->register_double_click_callback(w, on_double);
  engine->register_selection_callback(w, on_drop);
  // Windows starts the window's timer at registration, at the interval set by then.
  engine->set_timer_callback_interval(kTickMs);
  engine->register_timer_callback(w, on_tick);
  ed.set_open(true);
  return OpenResult::opened;
}

bool embed_editor_window(PanelEditor& ed, ULXEngine* engine, uintptr_t parent, int attempts) {
  if (!engine || ed.window() < 0) return false;
  ULXSysTime clock;
  for (int attempt = 0; attempt < attempts; ++attempt) {
    if (engine->reparent_ulx_window_to_sys_window(ed.window(), ULXSysWindow(parent), 0, 0) == 0) return true;
    diagnostic_msg("PM12:Plugin Editor - Host supplied window was not valid - retrying\n");
    clock.wait_ms(kRetryWaitMs);
  }
  return false;
}

void show_editor_window(PanelEditor& ed, ULXEngine* engine) {
  ed.set_hidden(false);
  if (engine && ed.window() >= 0) engine->show_ulx_window(ed.window());
}

void hide_editor_window(PanelEditor& ed, ULXEngine* engine) {
  ed.set_hidden(true);
  if (engine && ed.window() >= 0) engine->hide_ulx_window(ed.window());
}

// The window goes first: its destruction waits for a callback of the editor that the toolkit's
// thread may be running, and lets no later one in, so the editor is the closing thread's alone
// from then on, and its owner may free it.
void close_editor_window(PanelEditor& ed, ULXEngine* engine) {
  if (engine && ed.window() >= 0) engine->destroy_ulx_window(ed.window(), false);
  ed.set_open(false);
  ed.set_window(-1);
}

// The window is shown whether or not the host's window took it: a host that hands over a window
// too early still gets an editor once its own window exists.
OpenResult open_editor_window(PanelEditor& ed, ULXEngine* engine, uintptr_t parent, const char* wm_class) {
  const OpenResult r = create_editor_window(ed, engine, WindowRequest{wm_class, parent});
  if (r != OpenResult::opened) return r;
  embed_editor_window(ed, engine, parent, 2);
  show_editor_window(ed, engine);
  return r;
}

}  // namespace orvt::editor
