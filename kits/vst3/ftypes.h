// Basic VST3 types, result codes, calling convention and the byte order of interface IDs.
#pragma once

#include <cstdint>

#if defined(_WIN32)
#define PLUGIN_API __stdcall
#else
#define PLUGIN_API
#endif

// Module entry points a host looks up by name. Windows exports them through the module's .def
// file; elsewhere everything is hidden except what carries this mark.
#if defined(_WIN32)
#define ORVT_VST3_EXPORT
#else
#define ORVT_VST3_EXPORT __attribute__((visibility("default")))
#endif

// Interface and class IDs are four 32-bit words. Windows hosts compare them as COM GUIDs
// (first word little-endian, second word as two little-endian halves, the rest big-endian);
// every other platform stores each word big-endian. This is the one place the choice is made.
#if defined(_WIN32)
#define ORVT_VST3_COM_UIDS 1
#define ORVT_VST3_UID(l1, l2, l3, l4)                                                             \
  {static_cast<char>((l1) & 0xFF),         static_cast<char>(((l1) >> 8) & 0xFF),                 \
   static_cast<char>(((l1) >> 16) & 0xFF), static_cast<char>(((l1) >> 24) & 0xFF),                \
   static_cast<char>(((l2) >> 16) & 0xFF), static_cast<char>(((l2) >> 24) & 0xFF),                \
   static_cast<char>((l2) & 0xFF),         static_cast<char>(((l2) >> 8) & 0xFF),                 \
   static_cast<char>(((l3) >> 24) & 0xFF), static_cast<char>(((l3) >> 16) & 0xFF),                \
   static_cast<char>(((l3) >> 8) & 0xFF),  static_cast<char>((l3) & 0xFF),                        \
   static_cast<char>(((l4) >> 24) & 0xFF), static_cast<char>(((l4) >> 16) & 0xFF),                \
   static_cast<char>(((l4) >> 8) & 0xFF),  static_cast<char>((l4) & 0xFF)}
#else
#define ORVT_VST3_COM_UIDS 0
#define ORVT_VST3_UID(l1, l2, l3, l4)                                                             \
  {static_cast<char>(((l1) >> 24) & 0xFF), static_cast<char>(((l1) >> 16) & 0xFF),                \
   static_cast<char>(((l1) >> 8) & 0xFF),  static_cast<char>((l1) & 0xFF),                        \
   static_cast<char>(((l2) >> 24) & 0xFF), static_cast<char>(((l2) >> 16) & 0xFF),                \
   static_cast<char>(((l2) >> 8) & 0xFF),  static_cast<char>((l2) & 0xFF),                        \
   static_cast<char>(((l3) >> 24) & 0xFF), static_cast<char>(((l3) >> 16) & 0xFF),                \
   static_cast<char>(((l3) >> 8) & 0xFF),  static_cast<char>((l3) & 0xFF),                        \
   static_cast<char>(((l4) >> 24) & 0xFF), static_cast<char>(((l4) >> 16) & 0xFF),                \
   static_cast<char>(((l4) >> 8) & 0xFF),  static_cast<char>((l4) & 0xFF)}
#endif

// The ID of an interface sits directly under its declaration.
#define ORVT_VST3_IID(l1, l2, l3, l4) static constexpr TUID iid = ORVT_VST3_UID(l1, l2, l3, l4)

namespace Steinberg {

using int8 = std::int8_t;
using uint8 = std::uint8_t;
using int16 = std::int16_t;
using uint16 = std::uint16_t;
using int32 = std::int32_t;
using uint32 = std::uint32_t;
using int64 = std::int64_t;
using uint64 = std::uint64_t;
using TSize = int64;
using TBool = uint8;
using char8 = char;
using char16 = char16_t;
using TChar = char16;
using CStringA = const char8*;
using CString = const char8*;
using FIDString = const char8*;
using UCoord = int32;
using tresult = int32;
using TUID = char[16];

static_assert(sizeof(TBool) == 1 && sizeof(TChar) == 2);

#if ORVT_VST3_COM_UIDS
// COM's HRESULT values: Windows hosts test them with the usual FAILED/SUCCEEDED logic.
enum : tresult {
  kNoInterface = static_cast<tresult>(0x80004002L),
  kResultOk = 0,
  kResultTrue = kResultOk,
  kResultFalse = 1,
  kInvalidArgument = static_cast<tresult>(0x80070057L),
  kNotImplemented = static_cast<tresult>(0x80004001L),
  kInternalError = static_cast<tresult>(0x80004005L),
  kNotInitialized = static_cast<tresult>(0x8000FFFFL),
  kOutOfMemory = static_cast<tresult>(0x8007000EL),
};
#else
enum : tresult {
  kNoInterface = -1,
  kResultOk = 0,
  kResultTrue = kResultOk,
  kResultFalse = 1,
  kInvalidArgument = 2,
  kNotImplemented = 3,
  kInternalError = 4,
  kNotInitialized = 5,
  kOutOfMemory = 6,
};
#endif

namespace Vst {

using String128 = TChar[128];
using CString = const char8*;
using ParamID = uint32;
using ParamValue = double;
using TSamples = int64;
using SampleRate = double;
using Sample32 = float;
using Sample64 = double;
using MediaType = int32;
using BusDirection = int32;
using BusType = int32;
using IoMode = int32;
using UnitID = int32;
using ProgramListID = int32;
using SpeakerArrangement = uint64;
using Speaker = uint64;
using KnobMode = int32;
using CtrlNumber = int16;

enum MediaTypes : MediaType { kAudio = 0, kEvent = 1 };
enum BusDirections : BusDirection { kInput = 0, kOutput = 1 };
enum BusTypes : BusType { kMain = 0, kAux = 1 };
enum IoModes : IoMode { kSimple = 0, kAdvanced = 1, kOfflineProcessing = 2 };
enum KnobModes : KnobMode { kCircularMode = 0, kRelativCircularMode = 1, kLinearMode = 2 };

inline constexpr UnitID kRootUnitId = 0;
inline constexpr UnitID kNoParentUnitId = -1;
inline constexpr ProgramListID kNoProgramListId = -1;

namespace SpeakerArr {
inline constexpr SpeakerArrangement kEmpty = 0;
inline constexpr SpeakerArrangement kMono = 1ull << 19;  // the centre speaker
inline constexpr SpeakerArrangement kStereo = 0x3;       // left and right
}  // namespace SpeakerArr

// Class categories and well-known strings hosts compare byte for byte.
inline constexpr const char* kVstAudioEffectClass = "Audio Module Class";
inline constexpr const char* kVstComponentControllerClass = "Component Controller Class";
// The interface version our modules report in their class records, per platform.
#if defined(_WIN32)
inline constexpr const char* kVstVersionString = "VST 3.5.2";
#else
inline constexpr const char* kVstVersionString = "VST 3.6.9";
#endif

namespace ViewType {
inline constexpr const char* kEditor = "editor";
}

}  // namespace Vst

inline constexpr const char* kPlatformTypeHWND = "HWND";
inline constexpr const char* kPlatformTypeX11EmbedWindowID = "X11EmbedWindowID";

}  // namespace Steinberg
