// The module's life cycle: the exported entry points call these two, which each module defines.
#pragma once

namespace Steinberg {

// First entry of the process into the module (Linux: first ModuleEntry; Windows: InitDll). [main-thread]
bool InitModule();
// Last exit (Linux: the ModuleExit matching the first entry; Windows: ExitDll). [main-thread]
bool DeinitModule();

// The module's own handle: the dlopen handle on Linux, the HINSTANCE on Windows.
extern void* moduleHandle;

}  // namespace Steinberg
