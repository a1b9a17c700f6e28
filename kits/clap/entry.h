// clap_plugin_entry: the one symbol a CLAP module exports, `clap_entry`.
#pragma once

#include "kits/clap/version.h"

// Scenarios:
// 1. The host loads the module, reads clap_version (refusing an incompatible one), calls
//    init(path) once, then get_factory(CLAP_PLUGIN_FACTORY_ID) and creates plug-ins.
// 2. Before unloading it destroys every plug-in and calls deinit once; a later init may follow.

struct clap_plugin_entry {
  clap_version_t clap_version;
  // Sets the module up; false means the host must not use it. [main-thread]
  bool(CLAP_ABI* init)(const char* plugin_path);
  // Undoes init; no code of the module may run after it. [main-thread]
  void(CLAP_ABI* deinit)(void);
  // The factory for an id such as CLAP_PLUGIN_FACTORY_ID, or null. [any-thread & initialized]
  const void*(CLAP_ABI* get_factory)(const char* factory_id);
};
typedef clap_plugin_entry clap_plugin_entry_t;
static_assert(sizeof(clap_plugin_entry_t) == 40);
static_assert(offsetof(clap_plugin_entry_t, init) == 16 && offsetof(clap_plugin_entry_t, deinit) == 24 &&
              offsetof(clap_plugin_entry_t, get_factory) == 32);

// The exported symbol's name, for hosts that look it up.
inline constexpr const char CLAP_ENTRY_SYMBOL[] = "clap_entry";
