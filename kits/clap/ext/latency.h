// The latency extension: how many samples the plug-in delays its output.
#pragma once

#include "kits/clap/host.h"
#include "kits/clap/plugin.h"

inline constexpr const char CLAP_EXT_LATENCY[] = "clap.latency";

struct clap_plugin_latency {
  // The latency in samples. [main-thread & activated]
  uint32_t(CLAP_ABI* get)(const clap_plugin_t* plugin);
};
typedef clap_plugin_latency clap_plugin_latency_t;
static_assert(sizeof(clap_plugin_latency_t) == 8);

struct clap_host_latency {
  // The latency changed; the host restarts the plug-in to take it. [main-thread & activated]
  void(CLAP_ABI* changed)(const clap_host_t* host);
};
typedef clap_host_latency clap_host_latency_t;
static_assert(sizeof(clap_host_latency_t) == 8);
