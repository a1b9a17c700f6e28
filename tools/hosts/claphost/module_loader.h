// Loads a .clap module, checks its entry's CLAP version, runs init and hands out its factory.
#pragma once

#include <string>

#include "kits/clap/entry.h"
#include "kits/clap/plugin_factory.h"

namespace claphost {

class Module {
 public:
  ~Module() { unload(); }
  // Loads the binary at path: dlopen or LoadLibraryW, "clap_entry", version check, init. False
  // with error() set; a module whose init failed is unloaded without deinit.
  bool load(const std::string& path);
  // deinit (when init succeeded), then unload.
  void unload();
  const clap_plugin_entry_t* entry() const { return _entry; }
  const clap_plugin_factory_t* factory() const { return _factory; }
  const std::string& error() const { return _error; }

 private:
  void* open(const std::string& path);
  void* symbol(const char* name);
  void close();

  void* _handle = nullptr;
  const clap_plugin_entry_t* _entry = nullptr;
  const clap_plugin_factory_t* _factory = nullptr;
  bool _initialised = false;
  std::string _error;
};

}  // namespace claphost
