// AudioEffectX: the version 2 opcodes.
#include "kits/vst2/audio_effect_x.h"

#include "kits/vst2/aeff_editor.h"
#include "kits/vst2/opcodes.h"

// Answers the version 2 opcodes and leaves the rest to the base dispatcher, so one switch extends
// the other. Text getters clear the host's buffer before the virtual call, and the bool answers of
// the overridable operations become 1 or 0 for the host.
VstInt32 AudioEffectX::getVstVersion() { return kVstVersion; }

VstIntPtr AudioEffectX::dispatcher(VstInt32 opcode, VstInt32 index, VstIntPtr value, void* ptr, float opt) {
  auto text = [ptr]() {
    char* t = static_cast<char*>(ptr);
    t[0] = 0;
    return t;
  };
  switch (opcode) {
    case effProcessEvents:
      return ptr ? processEvents(static_cast<VstEvents*>(ptr)) : 0;
    case effCanBeAutomated:
      // The range test comes first, so an override sees only 0 to numParams-1.
      return index >= 0 && index < numParams && canParameterBeAutomated(index) ? 1 : 0;
    case effGetProgramNameIndexed:
      if (!ptr) return 0;
      // The host sends the program in index and the category in value; the method takes the
      // category first.
      return getProgramNameIndexed(static_cast<VstInt32>(value), index, text()) ? 1 : 0;
    case effGetPlugCategory:
      return getPlugCategory();
    case effSetBypass:
      return setBypass(value != 0) ? 1 : 0;
    case effGetEffectName:
      // The null test must stay on the left, since text() writes through ptr.
      return ptr && getEffectName(text()) ? 1 : 0;
    case effGetVendorString:
      return ptr && getVendorString(text()) ? 1 : 0;
    case effGetProductString:
      return ptr && getProductString(text()) ? 1 : 0;
    case effGetVendorVersion:
      return getVendorVersion();
    case effVendorSpecific:
      return vendorSpecific(index, value, ptr, opt);
    case effCanDo:
      return ptr ? canDo(static_cast<const char*>(ptr)) : 0;
    case effGetTailSize:
      return getGetTailSize();
    case effGetVstVersion:
      return getVstVersion();
    case effEditKeyDown:
    case effEditKeyUp: {
      if (!editor) return 0;
      VstKeyCode key{index, static_cast<unsigned char>(value), static_cast<unsigned char>(opt)};
      return (opcode == effEditKeyDown ? editor->onKeyDown(key) : editor->onKeyUp(key)) ? 1 : 0;
    }
    case effSetEditKnobMode:
      return editor && editor->setKnobMode(static_cast<VstInt32>(value)) ? 1 : 0;
    case effStartProcess:
      return startProcess();
    case effStopProcess:
      return stopProcess();
    default:
      // effOpen and effClose arrive here too; without this call they would go unanswered.
      return AudioEffect::dispatcher(opcode, index, value, ptr, opt);
  }
}
