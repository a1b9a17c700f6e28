// Loads a VST2 module, finds its entry (VSTPluginMain, else main) and makes an instance.
#pragma once

#include <string>

#include "kits/vst2/aeffect.h"

namespace vst2host {

using PluginEntry = AEffect*(VSTCALLBACK*)(audioMasterCallback);

class Module {
 public:
  ~Module() { unload(); }
  // Loads the binary at path. False with error() set.
  bool load(const std::string& path);
  void unload();
  // The entry the host calls: VSTPluginMain when exported, else main.
  PluginEntry entry() const { return _entry; }
  const char* entryName() const { return _entryName; }
  // Whether the module exports a symbol of that name.
  bool exports(const char* name) const;
  const std::string& error() const { return _error; }

 private:
  void* _handle = nullptr;
  PluginEntry _entry = nullptr;
  const char* _entryName = "";
  std::string _error;
};

}  // namespace vst2host
