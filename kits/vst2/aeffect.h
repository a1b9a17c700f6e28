// The effect record a VST 2.4 host holds for every plug-in instance: basic types, the calling
// convention, the callback signatures, the record itself and its flags.
#pragma once

#include <cstddef>
#include <cstdint>

// Every function crossing the host boundary uses the C calling convention. On x86-64 Windows
// there is only one convention, but hosts built for it still spell it out; we do the same.
#if defined(_WIN32)
#define VSTCALLBACK __cdecl
#else
#define VSTCALLBACK
#endif

// The module entry points a host looks up by name. Windows exports them through the module's
// .def file; elsewhere everything is hidden except what carries this mark.
#if defined(_WIN32)
#define ORVT_VST2_EXPORT
#else
#define ORVT_VST2_EXPORT __attribute__((visibility("default")))
#endif

using VstInt16 = std::int16_t;
using VstInt32 = std::int32_t;
using VstInt64 = std::int64_t;
// Pointer-sized integer: the value and result of every dispatcher call.
using VstIntPtr = std::intptr_t;

static_assert(sizeof(VstIntPtr) == 8, "the layer is written for 64-bit hosts only");

struct AEffect;

// Effect to host: automation, edits, resize requests, version queries. [any-thread]
using audioMasterCallback = VstIntPtr(VSTCALLBACK*)(AEffect* effect, VstInt32 opcode, VstInt32 index,
                                                     VstIntPtr value, void* ptr, float opt);
// Host to effect: everything that is not audio or a parameter value (see opcodes.h).
using AEffectDispatcherProc = VstIntPtr(VSTCALLBACK*)(AEffect* effect, VstInt32 opcode, VstInt32 index,
                                                       VstIntPtr value, void* ptr, float opt);
// The accumulating process call of version 1 hosts; 2.4 hosts use processReplacing.
using AEffectProcessProc = void(VSTCALLBACK*)(AEffect* effect, float** inputs, float** outputs,
                                               VstInt32 sampleFrames);
using AEffectProcessDoubleProc = void(VSTCALLBACK*)(AEffect* effect, double** inputs, double** outputs,
                                                     VstInt32 sampleFrames);
// A normalised parameter value (0..1) in or out.
using AEffectSetParameterProc = void(VSTCALLBACK*)(AEffect* effect, VstInt32 index, float parameter);
using AEffectGetParameterProc = float(VSTCALLBACK*)(AEffect* effect, VstInt32 index);

// Four characters packed into a 32-bit number, the first one in the top byte ('VstP').
constexpr VstInt32 vst2_fourcc(char a, char b, char c, char d) {
  return static_cast<VstInt32>((static_cast<std::uint32_t>(static_cast<unsigned char>(a)) << 24) |
                               (static_cast<std::uint32_t>(static_cast<unsigned char>(b)) << 16) |
                               (static_cast<std::uint32_t>(static_cast<unsigned char>(c)) << 8) |
                               static_cast<std::uint32_t>(static_cast<unsigned char>(d)));
}

inline constexpr VstInt32 kEffectMagic = vst2_fourcc('V', 's', 't', 'P');

// Scenarios:
// 1. The host loads the module: it calls the entry (VSTPluginMain or main) with its callback
//    and gets this record; it checks magic, reads the counts, flags and uniqueID, then sends
//    effOpen through dispatcher.
// 2. The host runs audio: effSetSampleRate, effSetBlockSize, effMainsChanged(1), then
//    processReplacing from its audio thread; effMainsChanged(0) when it stops.
// 3. The host closes the instance: effMainsChanged(0) if running, then effClose, after which
//    the record is gone; the host never touches it again.
struct AEffect {
  VstInt32 magic;                        // kEffectMagic
  AEffectDispatcherProc dispatcher;      // [main-thread], some opcodes [audio-thread] (opcodes.h)
  AEffectProcessProc process;            // accumulating process, version 1 [audio-thread]
  AEffectSetParameterProc setParameter;  // [any-thread]
  AEffectGetParameterProc getParameter;  // [any-thread]
  VstInt32 numPrograms;
  VstInt32 numParams;
  VstInt32 numInputs;
  VstInt32 numOutputs;
  VstInt32 flags;                        // VstAEffectFlags
  VstIntPtr resvd1;                      // the host's, zero
  VstIntPtr resvd2;                      // the host's, zero
  VstInt32 initialDelay;                 // latency in samples
  VstInt32 realQualities;                // unused
  VstInt32 offQualities;                 // unused
  float ioRatio;                         // unused
  void* object;                          // the effect object behind this record (ours)
  void* user;                            // the host's
  VstInt32 uniqueID;                     // four characters, first in the top byte
  VstInt32 version;                      // the plug-in's own version
  AEffectProcessProc processReplacing;   // [audio-thread]
  AEffectProcessDoubleProc processDoubleReplacing;  // [audio-thread]
  char future[56];                       // zero
};
static_assert(sizeof(AEffect) == 192);
static_assert(offsetof(AEffect, magic) == 0);
static_assert(offsetof(AEffect, dispatcher) == 8);
static_assert(offsetof(AEffect, process) == 16);
static_assert(offsetof(AEffect, setParameter) == 24);
static_assert(offsetof(AEffect, getParameter) == 32);
static_assert(offsetof(AEffect, numPrograms) == 40);
static_assert(offsetof(AEffect, numParams) == 44);
static_assert(offsetof(AEffect, numInputs) == 48);
static_assert(offsetof(AEffect, numOutputs) == 52);
static_assert(offsetof(AEffect, flags) == 56);
static_assert(offsetof(AEffect, resvd1) == 64);
static_assert(offsetof(AEffect, resvd2) == 72);
static_assert(offsetof(AEffect, initialDelay) == 80);
static_assert(offsetof(AEffect, ioRatio) == 92);
static_assert(offsetof(AEffect, object) == 96);
static_assert(offsetof(AEffect, user) == 104);
static_assert(offsetof(AEffect, uniqueID) == 112);
static_assert(offsetof(AEffect, version) == 116);
static_assert(offsetof(AEffect, processReplacing) == 120);
static_assert(offsetof(AEffect, processDoubleReplacing) == 128);
static_assert(offsetof(AEffect, future) == 136);

// AEffect::flags.
enum VstAEffectFlags : VstInt32 {
  effFlagsHasEditor = 1 << 0,            // effEditOpen and friends work
  effFlagsCanReplacing = 1 << 4,         // processReplacing is there (required in 2.4)
  effFlagsProgramChunks = 1 << 5,        // state travels as opaque chunks (effGetChunk)
  effFlagsIsSynth = 1 << 8,              // an instrument
  effFlagsNoSoundInStop = 1 << 9,        // silence in gives silence out once the tail is done
  effFlagsCanDoubleReplacing = 1 << 12,  // processDoubleReplacing is there
};

// Host-visible text limits, terminating zero included. Copies into host strings stay within
// these: hosts allocate exactly this much.
inline constexpr int kVstMaxProgNameLen = 24;
inline constexpr int kVstMaxParamStrLen = 8;
inline constexpr int kVstMaxVendorStrLen = 64;
inline constexpr int kVstMaxProductStrLen = 64;
inline constexpr int kVstMaxEffectNameLen = 32;
