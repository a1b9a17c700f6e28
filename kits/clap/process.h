// clap_process: one block of audio with its input and output events.
#pragma once

#include "kits/clap/audio_buffer.h"
#include "kits/clap/event_lists.h"

struct clap_event_transport;  // transport and tempo; passed through untouched

// What process returns.
typedef int32_t clap_process_status;
enum : clap_process_status {
  CLAP_PROCESS_ERROR = 0,
  CLAP_PROCESS_CONTINUE = 1,
  CLAP_PROCESS_CONTINUE_IF_NOT_QUIET = 2,
  CLAP_PROCESS_TAIL = 3,
  CLAP_PROCESS_SLEEP = 4,
};

struct clap_process {
  int64_t steady_time;    // sample counter, -1 when the host has none
  uint32_t frames_count;  // may be 0: events only
  const struct clap_event_transport* transport;  // may be null
  const clap_audio_buffer_t* audio_inputs;       // may be null when the count is 0
  clap_audio_buffer_t* audio_outputs;
  uint32_t audio_inputs_count;
  uint32_t audio_outputs_count;
  const clap_input_events_t* in_events;  // sorted by time, times below frames_count
  const clap_output_events_t* out_events;
};
typedef clap_process clap_process_t;
static_assert(sizeof(clap_process_t) == 64);
static_assert(offsetof(clap_process_t, frames_count) == 8 && offsetof(clap_process_t, transport) == 16 &&
              offsetof(clap_process_t, audio_inputs) == 24 && offsetof(clap_process_t, audio_outputs) == 32 &&
              offsetof(clap_process_t, audio_inputs_count) == 40 &&
              offsetof(clap_process_t, audio_outputs_count) == 44 && offsetof(clap_process_t, in_events) == 48 &&
              offsetof(clap_process_t, out_events) == 56);
