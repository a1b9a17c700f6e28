// What a product layer gives the generic VST3 shell: its parameters with their laws and
// texts, state and preset orders, presets, editor size and the platform facts of the build.
#pragma once

#include <cstddef>
#include <cstdint>

namespace orvt::vst3 {

// Tags every product shares.
inline constexpr uint32_t kHostBypassTag = 97;
inline constexpr uint32_t kEditorWidthTag = 98;  // pseudo tags the editor reports its size with
inline constexpr uint32_t kEditorHeightTag = 99;
inline constexpr uint32_t kTagSlots = 98;  // stored values are indexed by tag 0..97
inline constexpr uint32_t kNoTag = 0xFFFFFFFF;

// How a normalised value reaches the engine.
enum class Law : uint8_t {
  knob,       // value x 10, a knob position 0..10
  trim,       // 12 x value - 6 dB
  sw,         // on from 0.5
  effect_in,  // "Effect" and "Host Bypass": Effect x (1 - Host Bypass) >= 0.5
  preset,     // the controller's business; the processor ignores it
  custom,     // the product's own conversion (switch positions, engineering units)
  output,     // a read-only meter or clip value; the host's changes are ignored
};

// Parameter flags.
inline constexpr int32_t kCanAutomate = 1;
inline constexpr int32_t kIsReadOnly = 2;
inline constexpr int32_t kIsProgramChange = 0x8000;
inline constexpr int32_t kIsBypass = 0x10000;

// The readout of products whose texts compute their values themselves.
struct NoReadout {};

// Writes a parameter's display text (bounded, zero-terminated) for normalised value v; the
// readout is the product's (or an empty record for products without one).
template <class Readout>
using TextFn = void (*)(const Readout& readout, float v, char* out, size_t size);

// One parameter, in the order the controller declares it. E is the engine type, so tests can
// drive the same table into a recording stand-in.
template <class E, class Readout>
struct ParamDef {
  uint32_t tag;
  const char* title;
  int32_t steps;
  float default_value;
  int32_t flags;
  Law law;
  void (E::*set_float)(float);  // knob and trim laws
  void (E::*set_bool)(bool);    // switch and effect-in laws
  TextFn<Readout> text;         // null: the base class's text
  void (*apply)(E& engine, float value) = nullptr;  // custom law only
};

// A value for one tag, where a product departs from its declared defaults.
struct TagValue {
  uint32_t tag;
  float value;
};

// One factory preset: its name and the values of the carried tags, in carry order.
template <size_t Carried>
struct PresetDef {
  const char* name;
  float values[Carried];
};

// Window-size limits and default of the editor, in design pixels.
struct EditorSize {
  float width, height;
  float min_width, min_height, max_width, max_height;
};

// The few facts in which the Linux and Windows builds differ; both sets live in every build
// so each can be tested anywhere.
enum class Platform { linux_x11, windows };

struct PlatformFacts {
  uint32_t controller_state_tag;
  const char* sdk_version;
  bool code_in_activation_text;  // "[CODE] setActive (true)"
  bool com_uid_order;            // class IDs in the COM byte order
  bool logs;                     // Linux builds log; Windows builds write nothing
};

inline constexpr PlatformFacts platform_facts(Platform p) {
  return p == Platform::windows ? PlatformFacts{0x8CAC4436u, "VST 3.5.2", true, true, false}
                                : PlatformFacts{0x8CAC4434u, "VST 3.6.9", false, false, true};
}

#ifdef _WIN32
inline constexpr Platform kBuildPlatform = Platform::windows;
#else
inline constexpr Platform kBuildPlatform = Platform::linux_x11;
#endif

}  // namespace orvt::vst3
