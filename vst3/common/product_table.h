// What a product layer gives the generic VST3 shell: its parameters as VST3 announces them,
// state and preset orders, and the platform facts of the build.
#pragma once

#include <cstddef>
#include <cstdint>

#include "plugin/control.h"
#include "plugin/platform.h"
#include "plugin/product_facts.h"

namespace orvt::vst3 {

using plugin::Law;
using plugin::NoReadout;

// Tags every product shares.
inline constexpr uint32_t kHostBypassTag = 97;
inline constexpr uint32_t kEditorWidthTag = 98;  // pseudo tags the editor reports its size with
inline constexpr uint32_t kEditorHeightTag = 99;
inline constexpr uint32_t kTagSlots = 98;  // stored values are indexed by tag 0..97
inline constexpr uint32_t kNoTag = 0xFFFFFFFF;

// Parameter flags.
inline constexpr int32_t kCanAutomate = 1;
inline constexpr int32_t kIsReadOnly = 2;
inline constexpr int32_t kIsProgramChange = 0x8000;
inline constexpr int32_t kIsBypass = 0x10000;

// One parameter, in the order the controller declares it: what VST3 announces, and the
// product family's control it drives (its law, setter and text).
struct ParamDef {
  uint32_t tag;
  const char* title;
  int32_t steps = 0;
  float default_value = 0.0f;  // declared, and the value a new instance starts with
  int32_t flags = kCanAutomate;
  uint8_t control;
};

// The few VST3 facts in which the Linux and Windows builds differ (whether a build logs is the
// core's); both sets live in every build so each can be tested anywhere.
using plugin::Platform;
using plugin::kBuildPlatform;

struct PlatformFacts {
  uint32_t controller_state_tag;
  const char* sdk_version;
  bool code_in_activation_text;  // "[CODE] setActive (true)"
  bool com_uid_order;            // class IDs in the COM byte order
};

inline constexpr PlatformFacts platform_facts(Platform p) {
  return p == Platform::windows ? PlatformFacts{0x8CAC4436u, "VST 3.5.2", true, true}
                                : PlatformFacts{0x8CAC4434u, "VST 3.6.9", false, false};
}

}  // namespace orvt::vst3
