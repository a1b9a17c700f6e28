// clap_audio_buffer: the channels of one audio port in one process call.
#pragma once

#include "kits/clap/abi.h"

struct clap_audio_buffer {
  // One of the two pointers is set, by the sample size the port was agreed on; either may be null
  // in a careless host, so readers check.
  float** data32;
  double** data64;
  uint32_t channel_count;
  uint32_t latency;        // of this buffer, in samples
  uint64_t constant_mask;  // bit n set: every sample of channel n holds the same value
};
typedef clap_audio_buffer clap_audio_buffer_t;
static_assert(sizeof(clap_audio_buffer_t) == 32);
static_assert(offsetof(clap_audio_buffer_t, data64) == 8 && offsetof(clap_audio_buffer_t, channel_count) == 16 &&
              offsetof(clap_audio_buffer_t, latency) == 20 && offsetof(clap_audio_buffer_t, constant_mask) == 24);
