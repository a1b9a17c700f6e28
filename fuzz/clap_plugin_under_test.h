// A CLAP module's first plug-in as the CLAP fuzz targets load it: made, initialised, its params
// and state extensions and its parameters' infos at hand. Each target defines the die() declared
// here, with its own name in the message.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "kits/clap/ext/params.h"
#include "kits/clap/ext/state.h"
#include "kits/clap/plugin.h"
#include "tools/hosts/claphost/host_objects.h"
#include "tools/hosts/claphost/module_loader.h"

namespace {

[[noreturn]] void die(const std::string& why);

struct ClapPluginUnderTest {
  claphost::Module module;
  claphost::Host host;
  const clap_plugin_t* plugin = nullptr;
  const clap_plugin_params_t* params = nullptr;
  const clap_plugin_state_t* state = nullptr;
  std::vector<clap_param_info_t> infos;

  void open(const char* path) {
    if (!module.load(path)) die("load " + std::string(path) + ": " + module.error());
    const clap_plugin_factory_t* f = module.factory();
    if (!f || f->get_plugin_count(f) < 1) die("no plug-in in the factory");
    const clap_plugin_descriptor_t* d = f->get_plugin_descriptor(f, 0);
    if (!d) die("no descriptor");
    plugin = f->create_plugin(f, host.clap(), d->id);
    if (!plugin || !plugin->init(plugin)) die("create_plugin or init failed");
    params = static_cast<const clap_plugin_params_t*>(plugin->get_extension(plugin, CLAP_EXT_PARAMS));
    state = static_cast<const clap_plugin_state_t*>(plugin->get_extension(plugin, CLAP_EXT_STATE));
    if (!params || !state) die("no params or state extension");
    for (uint32_t i = 0, n = params->count(plugin); i < n; ++i) {
      clap_param_info_t info{};
      if (!params->get_info(plugin, i, &info)) die("get_info");
      infos.push_back(info);
    }
  }

  std::vector<double> values() const {
    std::vector<double> v;
    for (const clap_param_info_t& info : infos) {
      double x = 0;
      if (!params->get_value(plugin, info.id, &x)) die("get_value");
      v.push_back(x);
    }
    return v;
  }
};

}  // namespace
