// The dispatcher opcodes, host to effect and effect to host, by their published numbers.
#pragma once

#include "kits/vst2/aeffect.h"

// Scenarios:
// 1. The user drags a knob in our editor (editor thread): audioMasterBeginEdit(index), then the
//    effect's setParameter and audioMasterAutomate(index, opt = value), then audioMasterEndEdit.
// 2. The host automates a parameter (any thread): AEffect::setParameter; the effect stores the
//    value and tells its editor; no callback goes back to the host.
// 3. The host saves a project (main thread): effGetChunk(index 0 = bank, 1 = preset) hands out
//    memory the effect keeps; on load effSetChunk(ptr, value = byte count, index as above).
// 4. The editor wants another size (editor thread): audioMasterSizeWindow(width, height); the
//    host resizes its window and the effect answers the next effEditGetRect with the new size.

// Host to effect through AEffect::dispatcher (index, value, ptr, opt as noted).
enum AEffectOpcodes : VstInt32 {
  effOpen = 0,                   // after the entry returned [main-thread]
  effClose = 1,                  // the last call: the effect deletes itself [main-thread]
  effSetProgram = 2,             // value: program [main-thread]
  effGetProgram = 3,             // answers the current program [any-thread]
  effSetProgramName = 4,         // ptr: name, kVstMaxProgNameLen [main-thread]
  effGetProgramName = 5,         // ptr: buffer of kVstMaxProgNameLen [main-thread]
  effGetParamLabel = 6,          // index, ptr: buffer of kVstMaxParamStrLen [main-thread]
  effGetParamDisplay = 7,        // index, ptr: buffer of kVstMaxParamStrLen [main-thread]
  effGetParamName = 8,           // index, ptr: buffer of kVstMaxParamStrLen [main-thread]
  effSetSampleRate = 10,         // opt: rate in Hz [main-thread & suspended]
  effSetBlockSize = 11,          // value: largest block [main-thread & suspended]
  effMainsChanged = 12,          // value: 1 resume, 0 suspend [main-thread]
  effEditGetRect = 13,           // ptr: ERect** that receives the effect's rectangle [main-thread]
  effEditOpen = 14,              // ptr: parent window (X11 Window id or HWND) [main-thread]
  effEditClose = 15,             // [main-thread]
  effEditIdle = 19,              // the host's idle tick while the editor is open [main-thread]
  effIdentify = 22,              // answers 'NvEf' [main-thread]
  effGetChunk = 23,              // index: 1 preset, 0 bank; ptr: void** out; answers the size [main-thread]
  effSetChunk = 24,              // index: 1 preset, 0 bank; value: size; ptr: data [main-thread]
  effProcessEvents = 25,         // ptr: VstEvents*, valid for the next process call [audio-thread]
  effCanBeAutomated = 26,        // index [main-thread]
  effGetProgramNameIndexed = 29, // index: program, value: category, ptr: buffer [main-thread]
  effGetPlugCategory = 35,       // [main-thread]
  effSetBypass = 44,             // value: 1 bypassed [audio-thread or main-thread]
  effGetEffectName = 45,         // ptr: buffer of kVstMaxEffectNameLen [main-thread]
  effGetVendorString = 47,       // ptr: buffer of kVstMaxVendorStrLen [main-thread]
  effGetProductString = 48,      // ptr: buffer of kVstMaxProductStrLen [main-thread]
  effGetVendorVersion = 49,      // [main-thread]
  effVendorSpecific = 50,        // index, value, ptr, opt: the vendor's own [any-thread]
  effCanDo = 51,                 // ptr: capability text; answers 1 yes, -1 no, 0 unknown [main-thread]
  effGetTailSize = 52,           // [main-thread]
  effGetVstVersion = 58,         // answers 2400 [main-thread]
  effEditKeyDown = 59,           // index: character, value: virtual key, opt: modifiers [main-thread]
  effEditKeyUp = 60,             // as effEditKeyDown [main-thread]
  effSetEditKnobMode = 61,       // value: 0 circular, 1 relative circular, 2 linear [main-thread]
  effStartProcess = 71,          // [audio-thread or main-thread]
  effStopProcess = 72,           // [audio-thread or main-thread]
};

// Effect to host through audioMasterCallback.
enum AudioMasterOpcodes : VstInt32 {
  audioMasterAutomate = 0,       // index, opt: the new value, after setParameter [any-thread]
  audioMasterVersion = 1,        // answers the host's version (2400), or 0 [main-thread]
  audioMasterSizeWindow = 15,    // index: width, value: height in window pixels [main-thread]
  audioMasterUpdateDisplay = 42, // the program or its name changed [main-thread]
  audioMasterBeginEdit = 43,     // index: the user grabbed a control [main-thread]
  audioMasterEndEdit = 44,       // index: the user let go [main-thread]
};

// The answer to effIdentify and to effGetVstVersion.
inline constexpr VstInt32 kVstIdentify = vst2_fourcc('N', 'v', 'E', 'f');
inline constexpr VstInt32 kVstVersion = 2400;
