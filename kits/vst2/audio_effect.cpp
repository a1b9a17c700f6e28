// AudioEffect: the record's thunks and the version 1 dispatcher.
#include "kits/vst2/audio_effect.h"

#include <cmath>
#include <cstring>

#include "kits/vst2/aeff_editor.h"
#include "kits/vst2/opcodes.h"

namespace {

// Carries a host's C calls into a C++ effect object and the effect's requests back out. The
// constructor fills the embedded record with static functions and stores the object's own address
// in it; the functions that need the object recover it from there, and do nothing or answer 0 when
// it is missing. Opcodes then pass through the virtual dispatcher, which checks ranges and null
// pointers before it calls an overridable operation. Requests to the host go through callHost,
// which hands over the same record. effClose deletes the object, so no call may follow it.
AudioEffect* object_of(AEffect* e) { return e ? static_cast<AudioEffect*>(e->object) : nullptr; }

// A host hands in channel arrays of the counts the record announces; any null among them means
// there is nothing safe to read or write.
template <typename T>
bool channels_ok(T** channels, VstInt32 count) {
  // With a count of 0 the array itself may be null, so an effect without inputs still passes.
  if (count > 0 && !channels) return false;
  for (VstInt32 c = 0; c < count; ++c)
    if (!channels[c]) return false;
  return true;
}

}  // namespace

// Negative counts become 0, and the record is filled from the clamped members, so the host and the
// range check in dispatcher see the same number of programs.
AudioEffect::AudioEffect(audioMasterCallback master, VstInt32 programs, VstInt32 params)
    : audioMaster(master), numPrograms(programs > 0 ? programs : 0), numParams(params > 0 ? params : 0) {
  cEffect.magic = kEffectMagic;
  cEffect.dispatcher = dispatchEffectClass;
  cEffect.process = processClass;
  cEffect.setParameter = setParameterClass;
  cEffect.getParameter = getParameterClass;
  cEffect.numPrograms = numPrograms;
  cEffect.numParams = numParams;
  cEffect.numInputs = 2;
  cEffect.numOutputs = 2;
  cEffect.ioRatio = 1.0f;
  // Stored as an AudioEffect pointer, the type object_of casts back to; a derived pointer stored
  // here could give a wrong address.
  cEffect.object = this;
  cEffect.uniqueID = vst2_fourcc('N', 'o', 'E', 'f');
  cEffect.version = 1;
  cEffect.processReplacing = processClassReplacing;
  cEffect.processDoubleReplacing = processClassDoubleReplacing;
}

// Runs after the derived destructor, so the editor's destructor must not rely on the derived
// effect's members.
AudioEffect::~AudioEffect() { delete editor; }

void AudioEffect::setEditor(AEffEditor* e) {
  editor = e;
  setFlag(effFlagsHasEditor, e != nullptr);
}

VstInt32 AudioEffect::getChunk(void** data, bool) {
  *data = nullptr;
  return 0;
}

VstInt32 AudioEffect::setChunk(void*, VstInt32, bool) { return 0; }

VstIntPtr AudioEffect::callHost(VstInt32 opcode, VstInt32 index, VstIntPtr value, void* ptr, float opt) {
  return audioMaster ? audioMaster(&cEffect, opcode, index, value, ptr, opt) : 0;
}

// The value is stored before the host hears of it, so a host that reads it back during the
// callback gets the new one.
void AudioEffect::setParameterAutomated(VstInt32 index, float value) {
  setParameter(index, value);
  callHost(audioMasterAutomate, index, 0, nullptr, value);
}

VstIntPtr AudioEffect::getMasterVersion() { return callHost(audioMasterVersion); }
bool AudioEffect::beginEdit(VstInt32 index) { return callHost(audioMasterBeginEdit, index) != 0; }
bool AudioEffect::endEdit(VstInt32 index) { return callHost(audioMasterEndEdit, index) != 0; }
bool AudioEffect::sizeWindow(VstInt32 width, VstInt32 height) {
  return callHost(audioMasterSizeWindow, width, height) != 0;
}
bool AudioEffect::updateDisplay() { return callHost(audioMasterUpdateDisplay) != 0; }

VstIntPtr AudioEffect::dispatcher(VstInt32 opcode, VstInt32 index, VstIntPtr value, void* ptr, float opt) {
  // Text getters start from an empty text, so an effect that writes nothing answers "".
  auto text = [ptr]() {
    char* t = static_cast<char*>(ptr);
    t[0] = 0;
    return t;
  };
  switch (opcode) {
    case effOpen:
      open();
      return 0;
    case effClose:
      close();
      return 0;
    case effSetProgram:
      // Checked at full width before the cast: with 4 programs 0 to 3 pass, and a 64-bit value
      // cannot wrap into that range.
      if (value < 0 || value >= numPrograms) return 0;
      setProgram(static_cast<VstInt32>(value));
      return 1;
    case effGetProgram:
      return getProgram();
    case effSetProgramName:
      if (!ptr) return 0;
      setProgramName(static_cast<char*>(ptr));
      return 1;
    case effGetProgramName:
      if (!ptr) return 0;
      getProgramName(text());
      return 1;
    case effGetParamLabel:
      if (!ptr) return 0;
      getParameterLabel(index, text());
      return 1;
    case effGetParamDisplay:
      if (!ptr) return 0;
      getParameterDisplay(index, text());
      return 1;
    case effGetParamName:
      if (!ptr) return 0;
      getParameterName(index, text());
      return 1;
    case effSetSampleRate:
      // NaN compares false with everything, so the second test alone would let it through.
      if (!std::isfinite(opt) || opt <= 0.0f) return 0;
      setSampleRate(opt);
      return 1;
    case effSetBlockSize:
      if (value < 1 || value > 0x7FFFFFFF) return 0;
      setBlockSize(static_cast<VstInt32>(value));
      return 1;
    case effMainsChanged:
      if (value) resume();
      else suspend();
      return 0;
    case effEditGetRect: {
      if (!ptr || !editor) return 0;
      ERect** rect = static_cast<ERect**>(ptr);
      *rect = nullptr;
      editor->getRect(rect);
      // The pointer was cleared first, so an editor that sets no rectangle answers 0 whatever
      // getRect returns.
      return *rect ? 1 : 0;
    }
    case effEditOpen:
      if (!ptr || !editor) return 0;
      return editor->open(ptr) ? 1 : 0;
    case effEditClose:
      if (!editor) return 0;
      editor->close();
      return 1;
    case effEditIdle:
      if (editor) editor->idle();
      return 0;
    case effIdentify:
      return kVstIdentify;
    case effGetChunk: {
      if (!ptr) return 0;
      void** data = static_cast<void**>(ptr);
      *data = nullptr;
      const VstInt32 size = getChunk(data, index != 0);
      // A size counts only with a pointer: 16 bytes announced with null data answers 0.
      return *data && size > 0 ? size : 0;
    }
    case effSetChunk:
      if (!ptr || value <= 0 || value > 0x7FFFFFFF) return 0;
      return setChunk(ptr, static_cast<VstInt32>(value), index != 0);
    default:
      return 0;
  }
}

VstIntPtr VSTCALLBACK AudioEffect::dispatchEffectClass(AEffect* e, VstInt32 opcode, VstInt32 index,
                                                       VstIntPtr value, void* ptr, float opt) {
  AudioEffect* effect = object_of(e);
  if (!effect) return 0;
  if (opcode == effClose) {
    // close runs while the object is still whole; the dispatcher's answer is dropped in favour of
    // 1.
    effect->dispatcher(opcode, index, value, ptr, opt);
    // The record lives inside the object; the host never reads it again after effClose.
    delete effect;
    return 1;
  }
  return effect->dispatcher(opcode, index, value, ptr, opt);
}

// The accumulating call of version 1: a 2.4 effect announces effFlagsCanReplacing and 2.4 hosts
// never call this; an old host that does gets its outputs left as they were.
void VSTCALLBACK AudioEffect::processClass(AEffect*, float**, float**, VstInt32) {}

void VSTCALLBACK AudioEffect::processClassReplacing(AEffect* e, float** inputs, float** outputs, VstInt32 frames) {
  AudioEffect* effect = object_of(e);
  // Outputs are checked before inputs because the fallback below writes to them.
  if (!effect || frames <= 0 || !channels_ok(outputs, e->numOutputs)) return;
  if (!channels_ok(inputs, e->numInputs)) {
    // Missing inputs yield silence rather than stale output: 64 frames clear 256 bytes per
    // channel.
    for (VstInt32 c = 0; c < e->numOutputs; ++c) std::memset(outputs[c], 0, sizeof(float) * size_t(frames));
    return;
  }
  effect->processReplacing(inputs, outputs, frames);
}

void VSTCALLBACK AudioEffect::processClassDoubleReplacing(AEffect* e, double** inputs, double** outputs,
                                                          VstInt32 frames) {
  AudioEffect* effect = object_of(e);
  if (!effect || frames <= 0 || !(e->flags & effFlagsCanDoubleReplacing)) return;
  // Unlike the 32-bit path, null inputs leave the outputs untouched.
  if (!channels_ok(outputs, e->numOutputs) || !channels_ok(inputs, e->numInputs)) return;
  effect->processDoubleReplacing(inputs, outputs, frames);
}

void VSTCALLBACK AudioEffect::setParameterClass(AEffect* e, VstInt32 index, float value) {
  if (AudioEffect* effect = object_of(e)) effect->setParameter(index, value);
}

float VSTCALLBACK AudioEffect::getParameterClass(AEffect* e, VstInt32 index) {
  AudioEffect* effect = object_of(e);
  return effect ? effect->getParameter(index) : 0.0f;
}
