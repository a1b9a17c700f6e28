// clap_host: who the host is and the requests a plug-in may make of it.
#pragma once

#include "kits/clap/version.h"

struct clap_host {
  clap_version_t clap_version;
  void* host_data;  // the host's own object
  const char* name;
  const char* vendor;  // may be null
  const char* url;     // may be null
  const char* version;
  // The table of a host extension (e.g. "clap.gui"), or null. [any-thread]
  const void*(CLAP_ABI* get_extension)(const struct clap_host* host, const char* extension_id);
  // Asks for deactivate and activate, e.g. after a latency change. [any-thread]
  void(CLAP_ABI* request_restart)(const struct clap_host* host);
  // Asks for process calls, e.g. to drain edits made while the host was not processing. [any-thread]
  void(CLAP_ABI* request_process)(const struct clap_host* host);
  // Asks for on_main_thread. [any-thread]
  void(CLAP_ABI* request_callback)(const struct clap_host* host);
};
typedef clap_host clap_host_t;
static_assert(sizeof(clap_host_t) == 88);
static_assert(offsetof(clap_host_t, host_data) == 16 && offsetof(clap_host_t, name) == 24 &&
              offsetof(clap_host_t, version) == 48 && offsetof(clap_host_t, get_extension) == 56 &&
              offsetof(clap_host_t, request_restart) == 64 && offsetof(clap_host_t, request_process) == 72 &&
              offsetof(clap_host_t, request_callback) == 80);
