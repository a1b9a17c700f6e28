// Module loading with dlopen: ModuleEntry(handle) before GetPluginFactory, ModuleExit after.
#include <dlfcn.h>

#include "tools/hosts/vst3host/module_loader.h"

namespace vst3host {

// Loads the binary, runs its entry function and fetches the factory, stopping at the first failure
// with _error set. What was reached stays in the members, and unload() tests each of them, so it
// can clean up from any stage.
bool Module::load(const std::string& path) {
  _binary = bundle_binary(path);
  _handle = dlopen(_binary.c_str(), RTLD_NOW | RTLD_LOCAL);
  if (!_handle) {
    const char* e = dlerror();
    _error = e ? e : "dlopen failed";
    return false;
  }
  if (!enter()) return false;
  auto get = reinterpret_cast<Steinberg::IPluginFactory* (*)()>(dlsym(_handle, "GetPluginFactory"));
  if (!get) {
    _error = "no GetPluginFactory";
    return false;
  }
  _factory = get();
  if (!_factory) _error = "GetPluginFactory returned null";
  return _factory != nullptr;
}

bool Module::enter() {
  auto entry = reinterpret_cast<bool (*)(void*)>(dlsym(_handle, "ModuleEntry"));
  if (!entry) {
    _error = "no ModuleEntry";
    return false;
  }
  if (!entry(_handle)) {
    _error = "ModuleEntry returned false";
    return false;
  }
  // Set only on success, so exit() skips ModuleExit when the entry function was missing or
  // refused.
  _entered = true;
  return true;
}

void Module::exit() {
  if (!_entered) return;
  if (auto leave = reinterpret_cast<bool (*)()>(dlsym(_handle, "ModuleExit"))) leave();
  _entered = false;
}

void Module::unload() {
  // The factory's code lives in the module, so it must be released before dlclose.
  if (_factory) _factory->release();
  _factory = nullptr;
  exit();
  if (_handle) dlclose(_handle);
  _handle = nullptr;
}

}  // namespace vst3host
