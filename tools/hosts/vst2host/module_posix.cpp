// Module loading with dlopen.
#include <dlfcn.h>

#include "tools/hosts/vst2host/module.h"

namespace vst2host {

// Opens the module and takes the first entry symbol found, VSTPluginMain before main. RTLD_NOW
// makes unresolved functions fail here rather than at their first call. If no entry is found, the
// handle stays open until unload, which the destructor also calls.
bool Module::load(const std::string& path) {
  _handle = dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
  if (!_handle) {
    const char* e = dlerror();
    _error = e ? e : "dlopen failed";
    return false;
  }
  for (const char* name : {"VSTPluginMain", "main"}) {
    if (void* f = dlsym(_handle, name)) {
      _entry = reinterpret_cast<PluginEntry>(f);
      _entryName = name;
      return true;
    }
  }
  _error = "no VSTPluginMain or main";
  return false;
}

bool Module::exports(const char* name) const { return _handle && dlsym(_handle, name); }

void Module::unload() {
  if (_handle) dlclose(_handle);
  _handle = nullptr;
  _entry = nullptr;
}

}  // namespace vst2host
