// The state extension: the plug-in's settings as bytes, through the host's streams.
#pragma once

#include "kits/clap/host.h"
#include "kits/clap/plugin.h"
#include "kits/clap/stream.h"

// Scenarios:
// 1. The host saves a project: save(stream) writes the record, looping over partial writes; on
//    reload, load(stream) reads it back, looping over partial reads, and refuses a record that
//    is short or damaged while keeping the current settings.
// 2. The host loads a preset while the plug-in is activated: load runs on the main thread while
//    the audio thread may call flush, start_processing or process at any moment; the plug-in
//    keeps the values and the audio thread takes them into the engine at its next call.

inline constexpr const char CLAP_EXT_STATE[] = "clap.state";

struct clap_plugin_state {
  // Writes the settings. [main-thread]
  bool(CLAP_ABI* save)(const clap_plugin_t* plugin, const clap_ostream_t* stream);
  // Reads and applies settings; false leaves the current ones. [main-thread]
  bool(CLAP_ABI* load)(const clap_plugin_t* plugin, const clap_istream_t* stream);
};
typedef clap_plugin_state clap_plugin_state_t;
static_assert(sizeof(clap_plugin_state_t) == 16 && offsetof(clap_plugin_state_t, load) == 8);

struct clap_host_state {
  // The settings changed; the project needs saving. [main-thread]
  void(CLAP_ABI* mark_dirty)(const clap_host_t* host);
};
typedef clap_host_state clap_host_state_t;
static_assert(sizeof(clap_host_state_t) == 8);
