// Module loading with LoadLibraryW.
#include <windows.h>

#include <filesystem>

#include "tools/hosts/vst2host/module.h"

namespace vst2host {

// Loads the module and takes the first entry symbol found, VSTPluginMain before main. If neither
// exists, load fails but the handle stays open until unload, which the destructor also calls.
bool Module::load(const std::string& path) {
  // The u8string makes the path read as UTF-8 instead of the active code page, which could garble
  // non-ASCII names.
  std::wstring wide = std::filesystem::path(std::u8string(path.begin(), path.end())).wstring();
  HMODULE module = LoadLibraryW(wide.c_str());
  _handle = module;
  if (!module) {
    _error = "LoadLibraryW failed, error " + std::to_string(GetLastError());
    return false;
  }
  for (const char* name : {"VSTPluginMain", "main"}) {
    if (FARPROC f = GetProcAddress(module, name)) {
      _entry = reinterpret_cast<PluginEntry>(reinterpret_cast<void*>(f));
      _entryName = name;
      return true;
    }
  }
  _error = "no VSTPluginMain or main";
  return false;
}

bool Module::exports(const char* name) const {
  return _handle && GetProcAddress(static_cast<HMODULE>(_handle), name);
}

void Module::unload() {
  if (_handle) FreeLibrary(static_cast<HMODULE>(_handle));
  _handle = nullptr;
  _entry = nullptr;
}

}  // namespace vst2host
