// Module loading with LoadLibraryW; paths travel as UTF-8.
#include <windows.h>

#include <filesystem>

#include "tools/hosts/claphost/module_loader.h"

namespace claphost {

// Widens the UTF-8 path through a u8string, because plain char text would be read in the process's
// code page, and puts the Windows error number in _error when the load returns null.
void* Module::open(const std::string& path) {
  std::wstring wide = std::filesystem::path(std::u8string(path.begin(), path.end())).wstring();
  HMODULE m = LoadLibraryW(wide.c_str());
  if (!m) _error = "LoadLibraryW failed, error " + std::to_string(GetLastError());
  return m;
}

void* Module::symbol(const char* name) {
  return reinterpret_cast<void*>(GetProcAddress(static_cast<HMODULE>(_handle), name));
}

void Module::close() { FreeLibrary(static_cast<HMODULE>(_handle)); }

}  // namespace claphost
