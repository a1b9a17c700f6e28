// Linux entry points: VSTPluginMain and its alias "main". The alias is an assembler label, so
// the C++ name stays clear of a program's main while the dynamic symbol is the one hosts look up.
#include <new>

#include "kits/vst2/audio_effect.h"
#include "kits/vst2/plugin_main.h"

extern "C" {

ORVT_VST2_EXPORT AEffect* VSTCALLBACK VSTPluginMain(audioMasterCallback audioMaster) {
  if (!audioMaster) return nullptr;
  try {
    AudioEffect* effect = createEffectInstance(audioMaster);
    return effect ? effect->getAeffect() : nullptr;
  } catch (...) {  // nothing may unwind into the host
    return nullptr;
  }
}

ORVT_VST2_EXPORT AEffect* VSTCALLBACK orvt_vst2_main_alias(audioMasterCallback audioMaster) __asm__("main");
AEffect* VSTCALLBACK orvt_vst2_main_alias(audioMasterCallback audioMaster) { return VSTPluginMain(audioMaster); }

}  // extern "C"
