// EC40: start-up, the host record and its GUI extension, the main window, the state file, the
// quit paths and the shut-down of the standalone application.
#include "standalone/shell/app_shell.h"

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <unistd.h>
#include <vector>

#include "UCP/DS49_user_control_panel.h"
#include "ULX/ulx_diagnostic/ULX_diagnostic.h"
#include "ULX/ulx_engine/ULX_backend_x11.h"
#include "ULX/ulx_images/ULX_images.h"
#include "kits/clap/ext/gui.h"
#include "kits/clap/ext/params.h"
#include "kits/clap/ext/state.h"
#include "kits/clap/plugin_factory.h"
#include "orvt_maker.h"
#include "plugin/version.h"
#include "standalone/shell/app_close.h"
#include "standalone/shell/jack_bridge.h"
#include "standalone/shell/state_file.h"
#include "standalone/shell/state_apply.h"

namespace EC40 {
namespace {

// How soon a JACK error reaches the toolkit thread's panel.
constexpr int kTimerMs = 40;

char _ucn[256];
const char* _product = "";
const clap_plugin_entry_t* _entry = nullptr;
const clap_plugin_t* _plugin = nullptr;
const clap_plugin_params_t* _plugin_params = nullptr;
const clap_plugin_state_t* _plugin_state = nullptr;
const clap_plugin_gui_t* _plugin_gui = nullptr;
ULXEngine* _engine = nullptr;
int _main_window = -1;
// Written by the configure callback on the toolkit thread, read at save on the main thread.
std::atomic<uint32_t> _gUIWidth{0}, _gUIHeight{0};
double _fsample_rate = 44100.0;
uint32_t _blocksize = 0;
bool _cursor_busy = false;
bool _activated = false;
bool _gui_created = false;
bool _engine_held = false;
std::atomic<bool> _quit{false};
// The handler may touch nothing but a lock-free atomic.
static_assert(std::atomic<bool>::is_always_lock_free);
// The quit signal that ended the main loop, 0 while none came; the main loop names it.
volatile sig_atomic_t _quit_signal = 0;
// A JACK error waits here for the toolkit thread, which alone may open the panel.
std::atomic<const char*> _pending_error{nullptr};
Bridge _bridge;

const void* CLAP_ABI host_get_extension(const clap_host_t*, const char* id);
void CLAP_ABI host_request_nothing(const clap_host_t*) {}

const clap_host_t _host = {CLAP_VERSION,  nullptr,           "ORVT Clap Plug-In Host", ORVT_MAKER_NAME,
                           ORVT_MAKER_URL, "1.0.0",          host_get_extension,       host_request_nothing,
                           host_request_nothing, host_request_nothing};

void CLAP_ABI hostgui_resize_hints_changed(const clap_host_t*) {}
bool CLAP_ABI hostgui_request_resize(const clap_host_t*, uint32_t w, uint32_t h) {
  if (_engine && _main_window >= 0) _engine->ulx_window_resize(_main_window, int(w), int(h));
  _gUIWidth.store(w);
  _gUIHeight.store(h);
  return true;
}
bool CLAP_ABI hostgui_request_show(const clap_host_t*) { return true; }
bool CLAP_ABI hostgui_request_hide(const clap_host_t*) { return true; }
void CLAP_ABI hostgui_closed(const clap_host_t*, bool) {}

const clap_host_gui_t _host_gui = {hostgui_resize_hints_changed, hostgui_request_resize, hostgui_request_show,
                                   hostgui_request_hide, hostgui_closed};

const void* CLAP_ABI host_get_extension(const clap_host_t*, const char* id) {
  return id && std::strcmp(id, CLAP_EXT_GUI) == 0 ? &_host_gui : nullptr;
}

void set_cursor_busy(bool on) {
  if (on == _cursor_busy || !_engine) return;
  _engine->ulx_set_busy_cursor(-1, on);
  _cursor_busy = on;
}

// Every quit signal: a user's Ctrl+C (SIGINT), a session manager, systemd or a logout
// (SIGTERM), a closed terminal (SIGHUP). All of them quit through the main loop, so the state
// file is written and the JACK client closed. Async-signal-safe: it only sets two flags.
void sigint_handler(int sig) {
  _quit_signal = sig;
  _quit.store(true);
}

const char* signal_name(int sig) {
  switch (sig) {
    case SIGINT: return "SIGINT";
    case SIGTERM: return "SIGTERM";
    case SIGHUP: return "SIGHUP";
    default: return "?";
  }
}

void jack_quit_handler() { _quit.store(true); }

void jack_error(const char* text) { _pending_error.store(text); }

// Toolkit thread: panels open only here.
bool host_timer_callback(void*) {
  if (const char* text = _pending_error.exchange(nullptr))
    if (DS49::UserControlPanel* panel = DS49::UserControlPanel::Instance(false))
      panel->ucxopen(DS49::kOpenError, "Application Error", text);
  return true;
}

bool host_window_close_callback(int, void*) {
  diagnostic_msg("EC40:Applictaion Main - Main window close\n");
  DS49::UserControlPanel* panel = DS49::UserControlPanel::Instance(false);
  // JACK tells of a connection on its own thread a little later; counting again here makes a
  // connection made just before the close count too.
  _bridge.count_connections();
  switch (close_action(panel != nullptr, panel && panel->get_visible(), _bridge.connections())) {
    case CloseAction::quit: _quit.store(true); break;
    case CloseAction::nothing: break;
    case CloseAction::ask:
      panel->ucxopen(DS49::kOpenExit, "Quit The Application",
                     "The application has audio connections made.\nClosing the application may cause "
                     "interruption\nto the audio. Are you sure you want to quit?");
      break;
  }
  return false;  // the window goes only with the shut-down
}

// The toolkit passes the height first.
void host_config_notify_callback(int height, int width, int, void*) {
  if (height <= 0 || width <= 0) return;
  uint32_t w = uint32_t(width), h = uint32_t(height);
  if (_plugin_gui && _plugin_gui->adjust_size) _plugin_gui->adjust_size(_plugin, &w, &h);
  _gUIWidth.store(w);
  _gUIHeight.store(h);
}

std::string primary_path() {
  return state_path(config_folder(std::getenv("XDG_CONFIG_HOME"), std::getenv("HOME")), _product, _ucn);
}
std::string fallback_path() { return state_path(home_config_folder(std::getenv("HOME")), _product, _ucn); }

// A file that is not exactly one of ours is ignored whole: the defaults and the size stay.
bool load_state() {
  std::vector<uint8_t> bytes;
  std::string path = primary_path();
  if (!read_state_file(path, &bytes)) {
    path = fallback_path();
    if (!read_state_file(path, &bytes)) return false;
  }
  EditorSize size;
  if (!apply_state_file(bytes, _plugin, _plugin_state, &size)) {
    diagnostic_msg("EC40:Application Main - State file %s ignored (%zu bytes, not a state of this plug-in)\n",
                   path.c_str(), bytes.size());
    return false;
  }
  if (_plugin_gui && _plugin_gui->adjust_size) _plugin_gui->adjust_size(_plugin, &size.width, &size.height);
  _gUIWidth.store(size.width);
  _gUIHeight.store(size.height);
  return true;
}

bool save_to(const std::string& path, const std::vector<uint8_t>& bytes) {
  if (path.empty()) return false;
  host_mkdp(path.substr(0, path.rfind('/')));
  return write_state_file(path, bytes);
}

bool save_state() {
  std::vector<uint8_t> bytes;
  if (!compose_state_file(_plugin, _plugin_state, {_gUIWidth.load(), _gUIHeight.load()}, &bytes)) {
    diagnostic_msg("EC40:Application Main - State not saved: the plug-in gave no state\n");
    return false;
  }
  const std::string first = primary_path();
  if (save_to(first, bytes)) return true;
  int err = errno;
  const std::string second = fallback_path();
  if (second != first && save_to(second, bytes)) return true;
  if (second != first) err = errno;
  diagnostic_msg("EC40:Application Main - State not saved to %s: %s\n", first.empty() ? "(no folder)" : first.c_str(),
                 std::strerror(err));
  return false;
}

void appshutdown() {
  diagnostic_msg("EC40:Application Main - App shutdown\n");
  set_cursor_busy(false);
  if (_plugin) {
    save_state();
    if (_activated) _plugin->deactivate(_plugin);
    _activated = false;
    _plugin->destroy(_plugin);
    _plugin = nullptr;
  }
  if (_engine_held) _engine->release();
  _engine_held = false;
  _engine = nullptr;
  if (_entry) _entry->deinit();
}

int fail(const char* line) {
  diagnostic_msg("%s", line);
  _bridge.close();
  appshutdown();
  return 255;
}

void close_window() {
  if (!_engine || _main_window < 0) return;
  _engine->hide_ulx_window(_main_window);
  if (_gui_created) {
    _plugin_gui->hide(_plugin);
    _plugin_gui->destroy(_plugin);
    _gui_created = false;
  }
  _engine->ulx_kbd_ungrab();
  _engine->destroy_ulx_window(_main_window, true);
  _main_window = -1;
}

}  // namespace

void init_ucn(char (&ucn)[256], const char* name, const char* product_code) {
  std::memset(ucn, 0, sizeof ucn);
  std::strncpy(ucn, name ? name : product_code, sizeof ucn - 1);
}

void pcxmain_post_quit() { _quit.store(true); }

int pcxmain(const clap_plugin_entry_t* entry, const char* product_code) {
  _product = product_code;
  init_ucn(_ucn, nullptr, product_code);
  std::printf("\n%s\n\n%s V%s\n\n", ORVT_MAKER_NAME, product_code, orvt::plugin::kVersion);
  std::fflush(stdout);
  diagnostic_msg("EC40:Application Main - Starting\n");
  struct sigaction sa {};
  sa.sa_handler = sigint_handler;
  sigemptyset(&sa.sa_mask);
  for (int sig : {SIGINT, SIGTERM, SIGHUP}) sigaction(sig, &sa, nullptr);
  diagnostic_msg("EC40:Application Main - Init\n");

  _entry = entry;
  if (!entry || !entry->init("")) {
    diagnostic_msg("EC40:Application Main - Failed getting plug-in factory\n");
    return 255;
  }
  const auto* factory = static_cast<const clap_plugin_factory_t*>(entry->get_factory(CLAP_PLUGIN_FACTORY_ID));
  if (!factory) {
    diagnostic_msg("EC40:Application Main - Failed getting plug-in factory\n");
    entry->deinit();
    return 255;
  }
  _engine = ULXEngine::Instance(false);
  set_cursor_busy(true);
  diagnostic_msg("EC40:Application Main - Get plug-in descriptor\n");
  const clap_plugin_descriptor_t* desc = factory->get_plugin_descriptor(factory, 0);
  if (!desc) return fail("EC40:Application Main - Failed getting plug-in descriptor\n");
  diagnostic_msg("EC40:Application Main - Creating embedded plug-in\n");
  _plugin = factory->create_plugin(factory, &_host, desc->id);
  if (!_plugin) return fail("EC40:Application Main - Failed to create plug-in\n");
  diagnostic_msg("EC40:Application Main - Init plug-in\n");
  if (!_plugin->init(_plugin)) {
    _plugin->destroy(_plugin);
    _plugin = nullptr;
    return fail("EC40:Application Main - Failed to create plug-in\n");
  }

  const bool jack_ready = _bridge.jack_init(product_code, jack_quit_handler) == 0;
  if (_bridge.has_client()) init_ucn(_ucn, _bridge.client_name(), product_code);
  _fsample_rate = _bridge.ready() ? _bridge.sample_rate() : 44100.0;
  _blocksize = _bridge.ready() ? _bridge.block_size() : 0;

  _plugin_params = static_cast<const clap_plugin_params_t*>(_plugin->get_extension(_plugin, CLAP_EXT_PARAMS));
  _plugin_state = static_cast<const clap_plugin_state_t*>(_plugin->get_extension(_plugin, CLAP_EXT_STATE));
  _plugin_gui = static_cast<const clap_plugin_gui_t*>(_plugin->get_extension(_plugin, CLAP_EXT_GUI));
  _bridge.attach(_plugin, _blocksize);
  _bridge.create_params(_plugin_params);

  diagnostic_msg("EC40:Application Main - Create plug-in UI\n");
  static const char* const kFailUi = "EC40:Application Main - Failed creating plug-in UI, unsupported extension\n";
  if (!_plugin_gui || !_plugin_gui->is_api_supported(_plugin, CLAP_WINDOW_API_X11, false)) return fail(kFailUi);
  uint32_t w = 0, h = 0;
  _plugin_gui->get_size(_plugin, &w, &h);
  _gUIWidth.store(w);
  _gUIHeight.store(h);
  // The entry made the engine and runs its thread; the shell holds a reference of its own
  // until the shut-down, so the engine outlives the main window whatever the entry does.
  if ((_engine = ULXEngine::Instance(false)) != nullptr) _engine->retain();
  else _engine = ULXEngine::Instance(true);  // made here, with the reference the shell holds
  _engine_held = true;
  diagnostic_msg("EC40:Application Main - Creating plug-in editor\n");
  _gui_created = _plugin_gui->create(_plugin, CLAP_WINDOW_API_X11, false);
  if (!_gui_created || !_engine->open_display_connection()) {
    if (_gui_created) _plugin_gui->destroy(_plugin);
    _gui_created = false;
    return fail(kFailUi);
  }
  diagnostic_msg("EC40:Application Main - Creating main window %d x %d\n", int(w), int(h));
  ULXWindowOptions options;
  options.type = ULX_WINDOW_NORMAL;
  options.class_name = _ucn;
  _main_window = _engine->create_new_ulx_window(0, 0, int(w), int(h), 1.0f, nullptr, options);
  if (_main_window < 0) {
    _plugin_gui->destroy(_plugin);
    _gui_created = false;
    return fail(kFailUi);
  }
  _engine->backend().set_ulx_window_size_policy(int(w), int(h), 0, 0, 0, 0, 0, 0, _main_window);
  _engine->set_ulx_window_title(_main_window, _ucn);
  _engine->select_ulx_input_events(_main_window, true);
  _engine->backend().set_ulx_window_class(_ucn, _main_window);
  _engine->set_ulx_window_icon({.image = ulx_orvt_logo, .resource_id = 0}, _main_window);
  _engine->register_configure_callback(_main_window, host_config_notify_callback);
  _engine->register_window_close_callback(_main_window, host_window_close_callback);
  // Timers tick at one interval for every window; the editor sets its own, which serves too.
  if (_engine->get_timer_callback_interval() == 0) _engine->set_timer_callback_interval(kTimerMs);
  _engine->register_timer_callback(_main_window, host_timer_callback);

  clap_window_t parent{};
  parent.api = CLAP_WINDOW_API_X11;
  parent.x11 = static_cast<clap_xwnd>(_engine->get_sys_window_from_ulx_window(_main_window));
  _plugin_gui->set_parent(_plugin, &parent);

  // The plug-in's block limits are JACK's period; without JACK any block is at least 1.
  const uint32_t block = std::max<uint32_t>(1, _blocksize);
  _activated = _plugin->activate(_plugin, _fsample_rate, block, block);
  if (!_activated) diagnostic_msg("EC40:Application Main - Plug-in refused rate %.02f\n", _fsample_rate);

  if (load_state()) {
    hostgui_request_resize(&_host, _gUIWidth.load(), _gUIHeight.load());
    _plugin_gui->set_size(_plugin, _gUIWidth.load(), _gUIHeight.load());
  }
  _plugin_gui->show(_plugin);
  _engine->show_ulx_window(_main_window);
  set_cursor_busy(false);

  // The plug-in processes before JACK's first period can reach it.
  if (_activated) _plugin->start_processing(_plugin);
  if (!jack_ready || !_activated || !_bridge.activate())
    jack_error("Unable to initialize a connection to the JACK server\n");

  while (!_quit.load()) {
    usleep(10000);
    if (_activated) _bridge.follow_block_size(_fsample_rate);
    // JACK may tell of a connection before its graph shows it and then say nothing more, so
    // the count is refreshed here too.
    if (_bridge.ready()) _bridge.count_connections();
  }
  if (const int sig = _quit_signal) {
    std::fputc('\n', stderr);
    diagnostic_msg("EC40:Application Main - Caught signal %s\n", signal_name(sig));
    diagnostic_msg("Exit\n");
  }

  _bridge.deactivate();
  if (_activated) _plugin->stop_processing(_plugin);
  _bridge.close();
  close_window();
  appshutdown();
  return 0;
}

}  // namespace EC40
