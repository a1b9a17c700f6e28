// clap_plugin_factory: the module's list of plug-ins and their constructor.
#pragma once

#include "kits/clap/host.h"
#include "kits/clap/plugin.h"

inline constexpr const char CLAP_PLUGIN_FACTORY_ID[] = "clap.plugin-factory";

struct clap_plugin_factory {
  // How many plug-ins the module holds. [any-thread]
  uint32_t(CLAP_ABI* get_plugin_count)(const struct clap_plugin_factory* factory);
  // The descriptor of plug-in `index`, or null past the end. [any-thread]
  const clap_plugin_descriptor_t*(CLAP_ABI* get_plugin_descriptor)(const struct clap_plugin_factory* factory,
                                                                   uint32_t index);
  // A new instance of the plug-in whose id equals plugin_id, or null. [main-thread]
  const clap_plugin_t*(CLAP_ABI* create_plugin)(const struct clap_plugin_factory* factory, const clap_host_t* host,
                                                const char* plugin_id);
};
typedef clap_plugin_factory clap_plugin_factory_t;
static_assert(sizeof(clap_plugin_factory_t) == 24);
static_assert(offsetof(clap_plugin_factory_t, get_plugin_descriptor) == 8 &&
              offsetof(clap_plugin_factory_t, create_plugin) == 16);
