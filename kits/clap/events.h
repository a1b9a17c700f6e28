// CLAP events: the common header, the core event types, and the parameter events we read and write.
#pragma once

#include "kits/clap/abi.h"

// Every event starts with this header; `size` covers the whole event, so a reader can skip what
// it does not know.
struct clap_event_header {
  uint32_t size;
  uint32_t time;       // sample offset within the block
  uint16_t space_id;   // CLAP_CORE_EVENT_SPACE_ID for the types below
  uint16_t type;
  uint32_t flags;      // clap_event_flags
};
typedef clap_event_header clap_event_header_t;
static_assert(sizeof(clap_event_header_t) == 16);
static_assert(offsetof(clap_event_header_t, time) == 4 && offsetof(clap_event_header_t, space_id) == 8 &&
              offsetof(clap_event_header_t, type) == 10 && offsetof(clap_event_header_t, flags) == 12);

inline constexpr uint16_t CLAP_CORE_EVENT_SPACE_ID = 0;

enum clap_event_flags : uint32_t {
  CLAP_EVENT_IS_LIVE = 1u << 0,      // from a live user input, not a recording
  CLAP_EVENT_DONT_RECORD = 1u << 1,  // not to be recorded as automation
};

// The core event types. Our plug-ins act on CLAP_EVENT_PARAM_VALUE only and skip the rest by
// their header's size; the gesture pair is what they send while the user drags.
enum : uint16_t {
  CLAP_EVENT_NOTE_ON = 0,
  CLAP_EVENT_NOTE_OFF = 1,
  CLAP_EVENT_NOTE_CHOKE = 2,
  CLAP_EVENT_NOTE_END = 3,
  CLAP_EVENT_NOTE_EXPRESSION = 4,
  CLAP_EVENT_PARAM_VALUE = 5,
  CLAP_EVENT_PARAM_MOD = 6,
  CLAP_EVENT_PARAM_GESTURE_BEGIN = 7,
  CLAP_EVENT_PARAM_GESTURE_END = 8,
  CLAP_EVENT_TRANSPORT = 9,
  CLAP_EVENT_MIDI = 10,
  CLAP_EVENT_MIDI_SYSEX = 11,
  CLAP_EVENT_MIDI2 = 12,
};

// A parameter takes a new value at `time`. -1 in note_id, port_index, channel and key means
// "all"; cookie is the one the parameter's info gave, or null.
struct clap_event_param_value {
  clap_event_header_t header;
  clap_id param_id;
  void* cookie;
  int32_t note_id;
  int16_t port_index;
  int16_t channel;
  int16_t key;
  double value;  // plain value within the parameter's min..max
};
typedef clap_event_param_value clap_event_param_value_t;
static_assert(sizeof(clap_event_param_value_t) == 56);
static_assert(offsetof(clap_event_param_value_t, param_id) == 16 && offsetof(clap_event_param_value_t, cookie) == 24 &&
              offsetof(clap_event_param_value_t, note_id) == 32 &&
              offsetof(clap_event_param_value_t, port_index) == 36 &&
              offsetof(clap_event_param_value_t, channel) == 38 && offsetof(clap_event_param_value_t, key) == 40 &&
              offsetof(clap_event_param_value_t, value) == 48);

// A modulation offset on a parameter: same layout, `amount` in place of value. Skipped by us.
struct clap_event_param_mod {
  clap_event_header_t header;
  clap_id param_id;
  void* cookie;
  int32_t note_id;
  int16_t port_index;
  int16_t channel;
  int16_t key;
  double amount;
};
typedef clap_event_param_mod clap_event_param_mod_t;
static_assert(sizeof(clap_event_param_mod_t) == 56 && offsetof(clap_event_param_mod_t, amount) == 48);

// The user starts or ends adjusting a parameter (CLAP_EVENT_PARAM_GESTURE_BEGIN / _END).
struct clap_event_param_gesture {
  clap_event_header_t header;
  clap_id param_id;
};
typedef clap_event_param_gesture clap_event_param_gesture_t;
static_assert(sizeof(clap_event_param_gesture_t) == 20 && offsetof(clap_event_param_gesture_t, param_id) == 16);

// Note events (on, off, choke, end): read by no plug-in of ours; the test host sends them to
// check that they are skipped.
struct clap_event_note {
  clap_event_header_t header;
  int32_t note_id;
  int16_t port_index;
  int16_t channel;
  int16_t key;
  double velocity;
};
typedef clap_event_note clap_event_note_t;
static_assert(sizeof(clap_event_note_t) == 40 && offsetof(clap_event_note_t, velocity) == 32);
