// Module loading with dlopen.
#include <dlfcn.h>

#include "tools/hosts/claphost/module_loader.h"

namespace claphost {

// Binds all symbols at load time, keeps them out of the global scope, and leaves dlerror's text in
// _error on failure.
void* Module::open(const std::string& path) {
  void* h = dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
  if (!h) {
    const char* e = dlerror();
    _error = e ? e : "dlopen failed";
  }
  return h;
}

void* Module::symbol(const char* name) { return dlsym(_handle, name); }

void Module::close() { dlclose(_handle); }

}  // namespace claphost
