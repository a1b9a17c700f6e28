// The gui extension: the plug-in's editor embedded into (or floating above) a host window.
#pragma once

#include "kits/clap/host.h"
#include "kits/clap/plugin.h"
#include "kits/clap/window.h"

// Scenarios:
// 1. Embedded editor: is_api_supported("x11" or "win32", false), create, set_scale, get_size,
//    set_parent(host window), show; later hide and destroy.
// 2. The user drags the host window's corner: adjust_size(w, h) bounds the proposal, set_size
//    takes it. The editor grows on its own: host_gui.request_resize, then the host's set_size.

inline constexpr const char CLAP_EXT_GUI[] = "clap.gui";

struct clap_gui_resize_hints {
  bool can_resize_horizontally;
  bool can_resize_vertically;
  bool preserve_aspect_ratio;
  uint32_t aspect_ratio_width;
  uint32_t aspect_ratio_height;
};
typedef clap_gui_resize_hints clap_gui_resize_hints_t;
static_assert(sizeof(clap_gui_resize_hints_t) == 12 && offsetof(clap_gui_resize_hints_t, aspect_ratio_width) == 4);

struct clap_plugin_gui {
  // True when the editor can live in a window of this api, embedded or floating. [main-thread]
  bool(CLAP_ABI* is_api_supported)(const clap_plugin_t* plugin, const char* api, bool is_floating);
  // The api the editor prefers. [main-thread]
  bool(CLAP_ABI* get_preferred_api)(const clap_plugin_t* plugin, const char** api, bool* is_floating);
  // Creates the editor (not yet shown). [main-thread]
  bool(CLAP_ABI* create)(const clap_plugin_t* plugin, const char* api, bool is_floating);
  // Frees the editor. [main-thread & gui-created]
  void(CLAP_ABI* destroy)(const clap_plugin_t* plugin);
  // The host's scale for the editor; false when the editor finds its own. [main-thread & gui-created]
  bool(CLAP_ABI* set_scale)(const clap_plugin_t* plugin, double scale);
  // The editor's size in pixels. [main-thread & gui-created]
  bool(CLAP_ABI* get_size)(const clap_plugin_t* plugin, uint32_t* width, uint32_t* height);
  // True when the host may resize the editor. [main-thread & gui-created]
  bool(CLAP_ABI* can_resize)(const clap_plugin_t* plugin);
  // How the editor may be resized. [main-thread & gui-created]
  bool(CLAP_ABI* get_resize_hints)(const clap_plugin_t* plugin, clap_gui_resize_hints_t* hints);
  // Turns a proposed size into the nearest one the editor accepts. [main-thread & gui-created]
  bool(CLAP_ABI* adjust_size)(const clap_plugin_t* plugin, uint32_t* width, uint32_t* height);
  // Resizes the editor. [main-thread & gui-created]
  bool(CLAP_ABI* set_size)(const clap_plugin_t* plugin, uint32_t width, uint32_t height);
  // Embeds the editor into the host's window. [main-thread & gui-created & embedded]
  bool(CLAP_ABI* set_parent)(const clap_plugin_t* plugin, const clap_window_t* window);
  // Keeps a floating editor above this window. [main-thread & gui-created & floating]
  bool(CLAP_ABI* set_transient)(const clap_plugin_t* plugin, const clap_window_t* window);
  // A title for a floating editor. [main-thread & gui-created & floating]
  void(CLAP_ABI* suggest_title)(const clap_plugin_t* plugin, const char* title);
  // Shows the editor. [main-thread & gui-created]
  bool(CLAP_ABI* show)(const clap_plugin_t* plugin);
  // Hides the editor; it stays created. [main-thread & gui-created]
  bool(CLAP_ABI* hide)(const clap_plugin_t* plugin);
};
typedef clap_plugin_gui clap_plugin_gui_t;
static_assert(sizeof(clap_plugin_gui_t) == 120);
static_assert(offsetof(clap_plugin_gui_t, create) == 16 && offsetof(clap_plugin_gui_t, get_size) == 40 &&
              offsetof(clap_plugin_gui_t, adjust_size) == 64 && offsetof(clap_plugin_gui_t, set_parent) == 80 &&
              offsetof(clap_plugin_gui_t, show) == 104 && offsetof(clap_plugin_gui_t, hide) == 112);

struct clap_host_gui {
  // The resize hints changed. [main-thread]
  void(CLAP_ABI* resize_hints_changed)(const clap_host_t* host);
  // The editor wants this size; true when the host will call set_size. [main-thread]
  bool(CLAP_ABI* request_resize)(const clap_host_t* host, uint32_t width, uint32_t height);
  // The editor asks to be shown. [main-thread]
  bool(CLAP_ABI* request_show)(const clap_host_t* host);
  // The editor asks to be hidden. [main-thread]
  bool(CLAP_ABI* request_hide)(const clap_host_t* host);
  // A floating editor was closed by the user, or lost. [main-thread]
  void(CLAP_ABI* closed)(const clap_host_t* host, bool was_destroyed);
};
typedef clap_host_gui clap_host_gui_t;
static_assert(sizeof(clap_host_gui_t) == 40 && offsetof(clap_host_gui_t, closed) == 32);
