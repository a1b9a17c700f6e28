// clap_input_events and clap_output_events: the host's event lists of one process or flush call.
#pragma once

#include "kits/clap/events.h"

// The events of the block, sorted by time. [audio-thread & processing, or main-thread in flush]
struct clap_input_events {
  void* ctx;  // the host's own object
  // How many events the list holds.
  uint32_t(CLAP_ABI* size)(const struct clap_input_events* list);
  // Event `index`; a careless host may answer null, so readers check.
  const clap_event_header_t*(CLAP_ABI* get)(const struct clap_input_events* list, uint32_t index);
};
typedef clap_input_events clap_input_events_t;
static_assert(sizeof(clap_input_events_t) == 24);
static_assert(offsetof(clap_input_events_t, size) == 8 && offsetof(clap_input_events_t, get) == 16);

// Where the plug-in sends its events, in time order. [audio-thread & processing, or main-thread in flush]
struct clap_output_events {
  void* ctx;
  // Copies the event; false when the host cannot take it now (the event stays the plug-in's).
  bool(CLAP_ABI* try_push)(const struct clap_output_events* list, const clap_event_header_t* event);
};
typedef clap_output_events clap_output_events_t;
static_assert(sizeof(clap_output_events_t) == 16 && offsetof(clap_output_events_t, try_push) == 8);
