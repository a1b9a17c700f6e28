// Drives an engine through one host block: pieces of at most 64 samples, each prepared by
// lx_recalc and handed whole to the product's meters, which run the engine's run form where it
// has one. Any format's process calls it.
#pragma once

#include <algorithm>
#include <cstdint>

#include "dsp/common/lx_engine.h"

namespace orvt::plugin {

// The most channels a bus may bring; more are left untouched.
inline constexpr int kMaxChannels = 64;

// Meters that hand a whole piece to the engine's run form.
template <class Meters, class E>
concept RunsPieces = requires(Meters& m, E& e, const float* in, float* out, int n) {
  m.prc_run(e, in, in, out, out, n);
};

// One piece of n <= 64 sample pairs through the meters: their run form when they give one,
// else prc sample by sample.
template <class E, class Meters>
void run_piece(E& engine, Meters& meters, const float* in_l, const float* in_r, float* out_l, float* out_r,
               int n) noexcept {
  if constexpr (RunsPieces<Meters, E>) {
    meters.prc_run(engine, in_l, in_r, out_l, out_r, n);
  } else {
    for (int i = 0; i < n; ++i) meters.prc(engine, in_l[i], in_r[i], &out_l[i], &out_r[i]);
  }
}

// Whether n samples from a and from b share any memory.
inline bool overlap(const float* a, const float* b, int n) noexcept {
  const auto x = reinterpret_cast<uintptr_t>(a), y = reinterpret_cast<uintptr_t>(b);
  const uintptr_t bytes = uintptr_t(n) * sizeof(float);
  return x < y + bytes && y < x + bytes;
}

// in and out hold ni and no channel pointers (a null channel reads as silence and is not
// written). The engine sees the first two input channels; further outputs copy their inputs.
// Every input of a piece is read before any output of it is written, so in-place buffers work:
// the inputs are copied, and the engine writes straight into the two outputs unless one of them
// is missing or they share memory (then through a copy, left before right).
template <class E, class Meters>
void run_block(E& engine, Meters& meters, float* const* in, int ni, float* const* out, int no, int count) noexcept {
  ni = std::clamp(ni, 0, kMaxChannels);
  no = std::clamp(no, 0, kMaxChannels);
  const int carried = std::max(no, 2);  // inputs the engine and the copied outputs read
  float piece[kMaxChannels][lx::kMaxRun];
  float result[2][lx::kMaxRun];
  count = std::max(count, 0);
  const bool direct = no >= 2 && out[0] && out[1];
  for (int start = 0; start < count;) {
    const int n = std::min(count - start, lx::kMaxRun);
    for (int k = 0; k < carried; ++k) {
      if (k < ni && in[k])
        std::copy_n(in[k] + start, n, piece[k]);
      else
        std::fill_n(piece[k], n, 0.0f);
    }
    engine.lx_recalc(n);
    if (direct && !overlap(out[0] + start, out[1] + start, n)) {
      run_piece(engine, meters, piece[0], piece[1], out[0] + start, out[1] + start, n);
    } else {
      run_piece(engine, meters, piece[0], piece[1], result[0], result[1], n);
      for (int k = 0; k < std::min(no, 2); ++k)
        if (out[k]) std::copy_n(result[k], n, out[k] + start);
    }
    for (int k = 2; k < no; ++k)
      if (out[k]) std::copy_n(piece[k], n, out[k] + start);
    start += n;
  }
}

}  // namespace orvt::plugin
