// The module's life cycle: the exported entry points call these two, which each module defines.
#pragma once

#include "kits/vst3/ftypes.h"

// The exported entry points a host calls by name.
extern "C" {
#if defined(_WIN32)
// After loading the DLL. [main-thread]
bool PLUGIN_API InitDll();
// Before unloading the DLL. [main-thread]
bool PLUGIN_API ExitDll();
#else
// After dlopen, with the library's handle; a host may enter more than once. [main-thread]
ORVT_VST3_EXPORT bool ModuleEntry(void* sharedLibraryHandle);
// Before dlclose, once per ModuleEntry. [main-thread]
ORVT_VST3_EXPORT bool ModuleExit();
#endif
}

namespace Steinberg {

// First entry of the process into the module (Linux: first ModuleEntry; Windows: InitDll). [main-thread]
bool InitModule();
// Last exit (Linux: the ModuleExit matching the first entry; Windows: ExitDll). [main-thread]
bool DeinitModule();

// The module's own handle: the dlopen handle on Linux, the HINSTANCE on Windows.
extern void* moduleHandle;

}  // namespace Steinberg
