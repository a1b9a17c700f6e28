// AudioEffectX: the version 2.4 effect, adding the opcodes from effProcessEvents on (events,
// automation query, indexed program names, bypass, identity texts, canDo, vendor calls, keys,
// knob mode, start and stop).
#pragma once

#include "kits/vst2/audio_effect.h"

struct VstEvents;

class AudioEffectX : public AudioEffect {
 public:
  AudioEffectX(audioMasterCallback audioMaster, VstInt32 numPrograms, VstInt32 numParams)
      : AudioEffect(audioMaster, numPrograms, numParams) {}

  // Routes the version 2 opcodes, then the rest to AudioEffect::dispatcher. Pointers are
  // checked for null; effCanDo with null answers 0. [see opcodes.h]
  VstIntPtr dispatcher(VstInt32 opcode, VstInt32 index, VstIntPtr value, void* ptr, float opt) override;

  // Events for the next process call; the pointer is the host's. [audio-thread]
  virtual VstInt32 processEvents(VstEvents*) { return 0; }
  // Whether the host may automate the parameter of index (0..numParams-1). [main-thread]
  virtual bool canParameterBeAutomated(VstInt32) { return true; }
  // Name of program index (text: kVstMaxProgNameLen bytes); false for an unknown index.
  // [main-thread]
  virtual bool getProgramNameIndexed(VstInt32, VstInt32, char*) { return false; }
  // The host bypasses (true) or un-bypasses the effect; true when the effect handles it.
  // [audio-thread or main-thread]
  virtual bool setBypass(bool) { return false; }
  // kVstMaxEffectNameLen bytes. [main-thread]
  virtual bool getEffectName(char*) { return false; }
  // kVstMaxVendorStrLen bytes. [main-thread]
  virtual bool getVendorString(char*) { return false; }
  // kVstMaxProductStrLen bytes. [main-thread]
  virtual bool getProductString(char*) { return false; }
  // The effect's own version number. [main-thread]
  virtual VstInt32 getVendorVersion() { return 0; }
  // Vendor calls; ptr is passed unchecked, its meaning is the vendor's. [any-thread]
  virtual VstIntPtr vendorSpecific(VstInt32, VstIntPtr, void*, float) { return 0; }
  // 1 yes, -1 no, 0 unknown; text is not null. [main-thread]
  virtual VstInt32 canDo(const char*) { return 0; }
  // Samples of tail after the input stops; 0 unknown, 1 none. [main-thread]
  virtual VstInt32 getGetTailSize() { return 0; }
  // The plug-in category (0 unknown). [main-thread]
  virtual VstInt32 getPlugCategory() { return 0; }
  // The interface version the effect speaks. [main-thread]
  virtual VstInt32 getVstVersion();
  // Processing calls are about to begin or have ended. [audio-thread or main-thread]
  virtual VstInt32 startProcess() { return 0; }
  virtual VstInt32 stopProcess() { return 0; }
};
