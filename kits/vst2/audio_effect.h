// AudioEffect: the version 1 effect behind an AEffect record. The static thunks in the record
// recover the object and call its virtual operations; the dispatcher routes the opcodes of
// version 1 and checks what the host hands in first.
#pragma once

#include "kits/vst2/aeffect.h"
#include "kits/vst2/erect.h"

class AEffEditor;

class AudioEffect {
 public:
  AudioEffect(audioMasterCallback audioMaster, VstInt32 numPrograms, VstInt32 numParams);
  // Deletes the installed editor, unless the effect deleted it first and cleared `editor`.
  virtual ~AudioEffect();

  // Routes opcodes 0 to 24 to the operations below, 0 for the rest. A pointer argument the
  // opcode needs is checked for null; a sample rate that is not finite and positive and a
  // block size below 1 are ignored. [see opcodes.h]
  virtual VstIntPtr dispatcher(VstInt32 opcode, VstInt32 index, VstIntPtr value, void* ptr, float opt);

  // After the entry returned the record (effOpen). [main-thread]
  virtual void open() {}
  // Before the effect is deleted (effClose). [main-thread]
  virtual void close() {}
  // Audio stops (effMainsChanged 0). [main-thread]
  virtual void suspend() {}
  // Audio is about to start (effMainsChanged 1). [main-thread]
  virtual void resume() {}
  // A finite, positive rate in Hz. [main-thread & suspended]
  virtual void setSampleRate(float rate) { sampleRate = rate; }
  // The largest block to come, at least 1. [main-thread & suspended]
  virtual void setBlockSize(VstInt32 size) { blockSize = size; }
  // numInputs and numOutputs channels of frames samples, frames > 0, no null channel.
  // [audio-thread & resumed]
  virtual void processReplacing(float** inputs, float** outputs, VstInt32 frames) = 0;
  // As processReplacing in double precision; only with effFlagsCanDoubleReplacing. [audio-thread & resumed]
  virtual void processDoubleReplacing(double**, double**, VstInt32) {}
  // A normalised value; the index is the host's, unchecked. [any-thread]
  virtual void setParameter(VstInt32, float) {}
  // A normalised value; the index is the host's, unchecked. [any-thread]
  virtual float getParameter(VstInt32) { return 0.0f; }
  // setParameter, then audioMasterAutomate so the host records the change. [any-thread]
  virtual void setParameterAutomated(VstInt32 index, float value);
  // The current program. [any-thread]
  virtual VstInt32 getProgram() { return curProgram; }
  // A program in 0..numPrograms-1 becomes current. [main-thread]
  virtual void setProgram(VstInt32 program) { curProgram = program; }
  // name is the host's, NUL-terminated. [main-thread]
  virtual void setProgramName(char*) {}
  // Writes the current program's name, at most kVstMaxProgNameLen bytes. [main-thread]
  virtual void getProgramName(char*) {}
  // Unit text of a parameter, at most kVstMaxParamStrLen bytes. [main-thread]
  virtual void getParameterLabel(VstInt32, char*) {}
  // Value text of a parameter, at most kVstMaxParamStrLen bytes. [main-thread]
  virtual void getParameterDisplay(VstInt32, char*) {}
  // Name of a parameter, at most kVstMaxParamStrLen bytes. [main-thread]
  virtual void getParameterName(VstInt32, char*) {}
  // Points *data at memory the effect keeps until the next call; answers its size. [main-thread]
  virtual VstInt32 getChunk(void** data, bool isPreset);
  // Loads byteSize (> 0) bytes at data (not null); 1 when taken, 0 when refused. [main-thread]
  virtual VstInt32 setChunk(void* data, VstInt32 byteSize, bool isPreset);

  // Host callbacks, each answered 0 when the host gave no callback.
  // audioMasterVersion: the host's version, 0 when it has none. [main-thread]
  VstIntPtr getMasterVersion();
  // audioMasterBeginEdit: the user grabbed the control of index. [main-thread]
  virtual bool beginEdit(VstInt32 index);
  // audioMasterEndEdit: the user let go. [main-thread]
  virtual bool endEdit(VstInt32 index);
  // audioMasterSizeWindow: the editor asks for width x height window pixels. [main-thread]
  virtual bool sizeWindow(VstInt32 width, VstInt32 height);
  // audioMasterUpdateDisplay: programs or their names changed. [main-thread]
  virtual bool updateDisplay();

  // Set-up, from the effect's constructor. [main-thread]
  void setUniqueID(VstInt32 id) { cEffect.uniqueID = id; }
  void setNumInputs(VstInt32 n) { cEffect.numInputs = n; }
  void setNumOutputs(VstInt32 n) { cEffect.numOutputs = n; }
  void setInitialDelay(VstInt32 samples) { cEffect.initialDelay = samples; }
  void setVersion(VstInt32 version) { cEffect.version = version; }
  void canProcessReplacing(bool state = true) { setFlag(effFlagsCanReplacing, state); }
  void programsAreChunks(bool state = true) { setFlag(effFlagsProgramChunks, state); }
  // Installs the editor (owned from now on) and sets effFlagsHasEditor when it is not null.
  void setEditor(AEffEditor* e);

  // The record the entry hands to the host; it lives as long as the object. [any-thread]
  AEffect* getAeffect() { return &cEffect; }
  AEffEditor* getEditor() const { return editor; }
  float getSampleRate() const { return sampleRate; }
  VstInt32 getBlockSize() const { return blockSize; }
  VstInt32 getNumPrograms() const { return numPrograms; }
  VstInt32 getNumParams() const { return numParams; }

  // The thunks the record carries; each recovers the object from AEffect::object.
  static VstIntPtr VSTCALLBACK dispatchEffectClass(AEffect* e, VstInt32 opcode, VstInt32 index,
                                                   VstIntPtr value, void* ptr, float opt);
  static void VSTCALLBACK processClass(AEffect* e, float** inputs, float** outputs, VstInt32 frames);
  static void VSTCALLBACK processClassReplacing(AEffect* e, float** inputs, float** outputs, VstInt32 frames);
  static void VSTCALLBACK processClassDoubleReplacing(AEffect* e, double** inputs, double** outputs,
                                                     VstInt32 frames);
  static void VSTCALLBACK setParameterClass(AEffect* e, VstInt32 index, float value);
  static float VSTCALLBACK getParameterClass(AEffect* e, VstInt32 index);

 protected:
  VstIntPtr callHost(VstInt32 opcode, VstInt32 index = 0, VstIntPtr value = 0, void* ptr = nullptr,
                     float opt = 0.0f);
  void setFlag(VstInt32 flag, bool state) {
    cEffect.flags = state ? (cEffect.flags | flag) : (cEffect.flags & ~flag);
  }

  audioMasterCallback audioMaster = nullptr;
  AEffEditor* editor = nullptr;
  float sampleRate = 44100.0f;
  VstInt32 blockSize = 1024;
  VstInt32 numPrograms = 0;
  VstInt32 numParams = 0;
  VstInt32 curProgram = 0;
  AEffect cEffect{};
};
