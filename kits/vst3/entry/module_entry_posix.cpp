// Linux module entry points: hosts may enter several times; only the first entry and the
// matching last exit reach the module.
#include "kits/vst3/ftypes.h"
#include "kits/vst3/module_entry.h"

namespace Steinberg {
void* moduleHandle = nullptr;
}

namespace {
int gEntryCount = 0;
}

extern "C" {

ORVT_VST3_EXPORT bool ModuleEntry(void* sharedLibraryHandle) {
  if (++gEntryCount == 1) {
    Steinberg::moduleHandle = sharedLibraryHandle;
    return Steinberg::InitModule();
  }
  return true;
}

ORVT_VST3_EXPORT bool ModuleExit() {
  if (gEntryCount <= 0) return true;  // an exit without entry is ignored
  if (--gEntryCount == 0) {
    bool ok = Steinberg::DeinitModule();
    Steinberg::moduleHandle = nullptr;
    return ok;
  }
  return true;
}

}  // extern "C"
