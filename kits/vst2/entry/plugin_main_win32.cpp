// Windows entry point: VSTPluginMain, which the module's .def also exports as "main". A host
// that answers the version query with 0 gets no effect.
#include <new>

#include "kits/vst2/audio_effect.h"
#include "kits/vst2/opcodes.h"
#include "kits/vst2/plugin_main.h"

extern "C" {

AEffect* VSTCALLBACK VSTPluginMain(audioMasterCallback audioMaster) {
  if (!audioMaster) return nullptr;
  if (audioMaster(nullptr, audioMasterVersion, 0, 0, nullptr, 0.0f) == 0) return nullptr;
  try {
    AudioEffect* effect = createEffectInstance(audioMaster);
    return effect ? effect->getAeffect() : nullptr;
  } catch (...) {  // nothing may unwind into the host
    return nullptr;
  }
}

}  // extern "C"
