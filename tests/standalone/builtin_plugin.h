// The console EQ A's CLAP code compiled into the test, made as the application makes it.
#pragma once
#include <vector>

#include "kits/clap/entry.h"
#include "kits/clap/ext/params.h"
#include "kits/clap/ext/state.h"
#include "kits/clap/plugin_factory.h"

// Creates one plug-in through the linked CLAP entry, with a host that offers no extensions and
// ignores requests, and destroys it with the object. The constructor takes the factory's first
// plug-in and fetches its state and parameter interfaces, and values() reads through the latter.
extern "C" const clap_plugin_entry_t clap_entry;

namespace orvt_test {

// The built-in console EQ A, as the application makes it.
struct BuiltIn {
  clap_host_t host{CLAP_VERSION, nullptr, "test", "test", "", "1.0.0",
                   [](const clap_host_t*, const char*) -> const void* { return nullptr; },
                   [](const clap_host_t*) {}, [](const clap_host_t*) {}, [](const clap_host_t*) {}};
  const clap_plugin_t* plugin = nullptr;
  const clap_plugin_state_t* state = nullptr;
  const clap_plugin_params_t* params = nullptr;
  BuiltIn() {
    auto* f = static_cast<const clap_plugin_factory_t*>(clap_entry.get_factory(CLAP_PLUGIN_FACTORY_ID));
    plugin = f->create_plugin(f, &host, f->get_plugin_descriptor(f, 0)->id);
    // CLAP allows get_extension only after init, so both lookups below follow it.
    plugin->init(plugin);
    state = static_cast<const clap_plugin_state_t*>(plugin->get_extension(plugin, CLAP_EXT_STATE));
    params = static_cast<const clap_plugin_params_t*>(plugin->get_extension(plugin, CLAP_EXT_PARAMS));
  }
  ~BuiltIn() {
    // CLAP requires a plug-in to be inactive when destroyed, hence this order.
    plugin->deactivate(plugin);
    plugin->destroy(plugin);
  }
  std::vector<double> values() const {
    std::vector<double> v;
    for (uint32_t i = 0; i < params->count(plugin); ++i) {
      clap_param_info_t info{};
      // get_value takes a parameter's id, not its index, so the id is looked up first; the result
      // stays in index order.
      params->get_info(plugin, i, &info);
      double x = 0;
      params->get_value(plugin, info.id, &x);
      v.push_back(x);
    }
    return v;
  }
};

}  // namespace orvt_test
