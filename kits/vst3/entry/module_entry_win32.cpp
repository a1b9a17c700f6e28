// Windows module entry points: DllMain keeps the instance handle; InitDll and ExitDll run the
// module's life cycle (exported through the .def file).
#include <windows.h>

#include "kits/vst3/ftypes.h"
#include "kits/vst3/module_entry.h"

namespace Steinberg {
void* moduleHandle = nullptr;
}

extern "C" {

BOOL WINAPI DllMain(HINSTANCE instance, DWORD reason, LPVOID) {
  if (reason == DLL_PROCESS_ATTACH) Steinberg::moduleHandle = instance;
  return TRUE;
}

bool PLUGIN_API InitDll() { return Steinberg::InitModule(); }

bool PLUGIN_API ExitDll() { return Steinberg::DeinitModule(); }

}  // extern "C"
