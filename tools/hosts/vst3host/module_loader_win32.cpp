// Module loading with LoadLibraryW: InitDll before GetPluginFactory, ExitDll after (both optional).
#include <windows.h>

#include <filesystem>

#include "tools/hosts/vst3host/module_loader.h"

namespace vst3host {

// Loads the DLL, runs its optional InitDll and fetches the factory, stopping at the first failure
// with _error set. Members keep what was reached, and unload() tests each, so it can undo a
// partial load.
bool Module::load(const std::string& path) {
  _binary = bundle_binary(path);
  // The UTF-8 path becomes UTF-16, the form LoadLibraryW takes.
  std::wstring wide = std::filesystem::path(std::u8string(_binary.begin(), _binary.end())).wstring();
  HMODULE module = LoadLibraryW(wide.c_str());
  _handle = module;
  if (!module) {
    _error = "LoadLibraryW failed, error " + std::to_string(GetLastError());
    return false;
  }
  if (!enter()) return false;
  auto get = reinterpret_cast<Steinberg::IPluginFactory*(PLUGIN_API*)()>(
      reinterpret_cast<void*>(GetProcAddress(module, "GetPluginFactory")));
  if (!get) {
    _error = "no GetPluginFactory";
    return false;
  }
  _factory = get();
  if (!_factory) _error = "GetPluginFactory returned null";
  return _factory != nullptr;
}

bool Module::enter() {
  auto init = reinterpret_cast<bool(PLUGIN_API*)()>(
      reinterpret_cast<void*>(GetProcAddress(static_cast<HMODULE>(_handle), "InitDll")));
  if (init && !init()) {
    _error = "InitDll returned false";
    return false;
  }
  // Also set when there is no InitDll, so exit() still looks for ExitDll; it stays false when
  // InitDll refused.
  _entered = true;
  return true;
}

void Module::exit() {
  if (!_entered) return;
  auto done = reinterpret_cast<bool(PLUGIN_API*)()>(
      reinterpret_cast<void*>(GetProcAddress(static_cast<HMODULE>(_handle), "ExitDll")));
  if (done) done();
  _entered = false;
}

void Module::unload() {
  // The factory's code lives in the DLL, so its release must come before FreeLibrary.
  if (_factory) _factory->release();
  _factory = nullptr;
  exit();
  if (_handle) FreeLibrary(static_cast<HMODULE>(_handle));
  _handle = nullptr;
}

}  // namespace vst3host
