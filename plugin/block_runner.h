// Drives an engine through one host block: pieces of at most 64 samples, each prepared by
// lx_recalc, every sample pair through the product's meters. Any format's process calls it.
#pragma once

#include <algorithm>

#include "dsp/common/lx_engine.h"

namespace orvt::plugin {

// The most channels a bus may bring; more are left untouched.
inline constexpr int kMaxChannels = 64;

// in and out hold ni and no channel pointers (a null channel reads as silence and is not
// written). The engine sees the first two input channels; further outputs copy their inputs.
// A missing input channel keeps the value it had (0 from the block's start).
template <class E, class Meters>
void run_block(E& engine, Meters& meters, float* const* in, int ni, float* const* out, int no, int count) noexcept {
  ni = std::clamp(ni, 0, kMaxChannels);
  no = std::clamp(no, 0, kMaxChannels);
  float* in_ptr[kMaxChannels];
  float* out_ptr[kMaxChannels];
  for (int k = 0; k < ni; ++k) in_ptr[k] = in[k];
  for (int k = 0; k < no; ++k) out_ptr[k] = out[k];
  float in_frame[kMaxChannels] = {};
  float out_frame[kMaxChannels];
  lx::lx_run_block(engine, std::max(count, 0), [&](int) {
    for (int k = 0; k < ni; ++k)
      if (in_ptr[k]) in_frame[k] = *in_ptr[k]++;
    for (int k = 0; k < no; ++k) out_frame[k] = in_frame[k];
    meters.prc(engine, in_frame[0], in_frame[1], &out_frame[0], &out_frame[1]);
    for (int k = 0; k < no; ++k)
      if (out_ptr[k]) *out_ptr[k]++ = out_frame[k];
  });
}

}  // namespace orvt::plugin
