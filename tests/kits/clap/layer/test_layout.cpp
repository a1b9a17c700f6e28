// Protects the CLAP layer's published constants: event types, flags, ids and version rules
// (sizes and offsets are asserted beside each declaration).
#include <gtest/gtest.h>

#include <cstring>

#include "kits/clap/entry.h"
#include "kits/clap/ext/audio_ports.h"
#include "kits/clap/ext/gui.h"
#include "kits/clap/ext/latency.h"
#include "kits/clap/ext/params.h"
#include "kits/clap/ext/state.h"
#include "kits/clap/plugin_factory.h"

namespace {

// The comparisons run at compile time, so a renumbered event stops the build; SUCCEED only gives
// the run something to report.
TEST(ClapLayout, EventTypesAreTheCoreNumbers) {
  static_assert(CLAP_EVENT_NOTE_ON == 0 && CLAP_EVENT_NOTE_EXPRESSION == 4);
  static_assert(CLAP_EVENT_PARAM_VALUE == 5 && CLAP_EVENT_PARAM_MOD == 6);
  static_assert(CLAP_EVENT_PARAM_GESTURE_BEGIN == 7 && CLAP_EVENT_PARAM_GESTURE_END == 8);
  static_assert(CLAP_EVENT_TRANSPORT == 9 && CLAP_EVENT_MIDI == 10 && CLAP_EVENT_MIDI2 == 12);
  static_assert(CLAP_CORE_EVENT_SPACE_ID == 0);
  SUCCEED();
}

// The flag words the products announce are sums of these bits; a shifted bit would make a knob
// a bypass switch in every host.
TEST(ClapLayout, ParameterFlagWords) {
  // STEPPED adds 0x1 and BYPASS adds 0x10 to the same base word: 0x8020 becomes 0x8021, then
  // 0x8031. Comparing whole sums catches a moved bit even when the flags still differ from one
  // another.
  static_assert((CLAP_PARAM_IS_AUTOMATABLE | CLAP_PARAM_REQUIRES_PROCESS) == 0x8020);
  static_assert((CLAP_PARAM_IS_STEPPED | CLAP_PARAM_IS_AUTOMATABLE | CLAP_PARAM_REQUIRES_PROCESS) == 0x8021);
  static_assert((CLAP_PARAM_IS_STEPPED | CLAP_PARAM_IS_BYPASS | CLAP_PARAM_IS_AUTOMATABLE |
                 CLAP_PARAM_REQUIRES_PROCESS) == 0x8031);
  static_assert(CLAP_PARAM_IS_READONLY == 0x8 && CLAP_PARAM_IS_MODULATABLE == 0x400);
  static_assert(CLAP_AUDIO_PORT_IS_MAIN == 1 && CLAP_AUDIO_PORT_SUPPORTS_64BITS == 2);
  static_assert(CLAP_INVALID_ID == 0xFFFFFFFFu);
  static_assert(CLAP_PROCESS_ERROR == 0 && CLAP_PROCESS_CONTINUE == 1 && CLAP_PROCESS_SLEEP == 4);
  SUCCEED();
}

TEST(ClapLayout, IdStrings) {
  struct Row {
    const char* got;
    const char* want;
  };
  const Row rows[] = {
      {CLAP_PLUGIN_FACTORY_ID, "clap.plugin-factory"}, {CLAP_EXT_LATENCY, "clap.latency"},
      {CLAP_EXT_AUDIO_PORTS, "clap.audio-ports"},     {CLAP_EXT_PARAMS, "clap.params"},
      {CLAP_EXT_GUI, "clap.gui"},                     {CLAP_EXT_STATE, "clap.state"},
      {CLAP_WINDOW_API_X11, "x11"},                   {CLAP_WINDOW_API_WIN32, "win32"},
      {CLAP_PORT_STEREO, "stereo"},                   {CLAP_ENTRY_SYMBOL, "clap_entry"},
  };
  // EXPECT_STREQ compares characters, not addresses, and a mismatch does not end the loop, so one
  // run lists every wrong id.
  for (const Row& r : rows) EXPECT_STREQ(r.got, r.want);
}

TEST(ClapLayout, VersionCompatibility) {
  EXPECT_EQ(CLAP_VERSION.major, 1u);
  EXPECT_EQ(CLAP_VERSION.minor, 1u);
  EXPECT_EQ(CLAP_VERSION.revision, 0u);
  // The rows pin the rule to the major number: 0.9.0 and 0.0.0 are refused, while 1.0.0 is
  // accepted although older than the layer's own 1.1.0, and so is 2.0.0.
  struct Row {
    clap_version_t v;
    bool compatible;
  } const rows[] = {{{0, 9, 0}, false}, {{0, 0, 0}, false}, {{1, 0, 0}, true}, {{1, 1, 0}, true}, {{2, 0, 0}, true}};
  for (const Row& r : rows) {
    EXPECT_EQ(clap_version_is_compatible(r.v), r.compatible) << r.v.major << "." << r.v.minor << "." << r.v.revision;
  }
}

// A parameter event built as the shells build theirs reads back through the header a host sees.
TEST(ClapLayout, ParamValueEventThroughItsHeader) {
  clap_event_param_value_t e{};
  // The size field covers the whole event, not just the header, so a reader can copy or skip the
  // event without knowing its type.
  e.header = {sizeof(e), 17, CLAP_CORE_EVENT_SPACE_ID, CLAP_EVENT_PARAM_VALUE, 0};
  e.param_id = 3;
  e.channel = -1;
  e.key = -1;
  e.value = 0.25;
  unsigned char bytes[sizeof(e)];
  std::memcpy(bytes, &e, sizeof(e));
  uint32_t size, time, id;
  uint16_t type;
  double value;
  // Fixed byte offsets, rather than field names, show what a separately built host would find:
  // size at 0, time at 4, type at 10, param_id right after the 16-byte header, and the 8-byte
  // value at 48, which ends the event at 56.
  std::memcpy(&size, bytes + 0, 4);
  std::memcpy(&time, bytes + 4, 4);
  std::memcpy(&type, bytes + 10, 2);
  std::memcpy(&id, bytes + 16, 4);
  std::memcpy(&value, bytes + 48, 8);
  EXPECT_EQ(size, 56u);
  EXPECT_EQ(time, 17u);
  EXPECT_EQ(type, CLAP_EVENT_PARAM_VALUE);
  EXPECT_EQ(id, 3u);
  EXPECT_EQ(value, 0.25);
}

}  // namespace
