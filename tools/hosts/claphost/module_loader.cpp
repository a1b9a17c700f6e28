// The entry's life cycle, the same on both platforms.
#include "tools/hosts/claphost/module_loader.h"

namespace claphost {

// Takes a module through open, symbol lookup, version check and init, and stops with false at the
// first step that fails. A failed load keeps what it had opened until unload, which calls deinit
// only if init succeeded.
bool Module::load(const std::string& path) {
  _handle = open(path);
  if (!_handle) return false;
  _entry = static_cast<const clap_plugin_entry_t*>(symbol(CLAP_ENTRY_SYMBOL));
  if (!_entry) {
    _error = "no clap_entry";
    return false;
  }
  const clap_version_t v = _entry->clap_version;
  if (!clap_version_is_compatible(v)) {
    _error = "incompatible CLAP version " + std::to_string(v.major) + "." + std::to_string(v.minor) + "." +
             std::to_string(v.revision);
    return false;
  }
  if (!_entry->init || !_entry->deinit || !_entry->get_factory) {
    _error = "clap_entry lacks a function";
    return false;
  }
  if (!_entry->init(path.c_str())) {
    _error = "init returned false";
    return false;
  }
  _initialised = true;
  // Asked for only after init. If it is null, load fails but _initialised stays set, so unload
  // still calls deinit.
  _factory = static_cast<const clap_plugin_factory_t*>(_entry->get_factory(CLAP_PLUGIN_FACTORY_ID));
  if (!_factory) _error = "no plug-in factory";
  return _factory != nullptr;
}

void Module::unload() {
  // Must precede close: _entry points into the module's memory.
  if (_initialised && _entry) _entry->deinit();
  _initialised = false;
  _factory = nullptr;
  _entry = nullptr;
  if (_handle) close();
  _handle = nullptr;
}

}  // namespace claphost
