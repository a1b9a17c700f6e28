// Loads a VST3 bundle (or its binary), runs its entry function and hands out its factory.
#pragma once

#include <string>

#include "kits/vst3/ipluginfactory.h"

namespace vst3host {

class Module {
 public:
  ~Module() { unload(); }
  // Loads path: a NAME.vst3 bundle folder, or the binary itself. False with error() set.
  bool load(const std::string& path);
  // Releases the factory, calls the exit function and unloads.
  void unload();
  Steinberg::IPluginFactory* factory() const { return _factory; }
  const std::string& error() const { return _error; }
  const std::string& binaryPath() const { return _binary; }

 private:
  bool enter();
  void exit();
  void* _handle = nullptr;
  Steinberg::IPluginFactory* _factory = nullptr;
  std::string _error;
  std::string _binary;
  bool _entered = false;
};

// The binary inside a bundle for this platform, or path itself when it is not a folder.
std::string bundle_binary(const std::string& path);

}  // namespace vst3host
