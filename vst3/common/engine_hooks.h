// Default hooks of a product's engine drive; a product overrides the ones its Part changes.
#pragma once

#include <climits>
#include <cstdint>

#include "kits/vst3/iparameterchanges.h"

namespace orvt::vst3 {

// Products without meters: one stereo pair through lx_prc, nothing reported to the host.
// A product with meters gives the same three operations: prc per sample pair, report at the
// end of every block whose audio part ran (audio thread), value for getState (main thread).
template <class E>
struct NoMeters {
  void prc(E& e, float in_l, float in_r, float* out_l, float* out_r) noexcept { e.lx_prc(in_l, in_r, out_l, out_r); }
  void report(E&, Steinberg::Vst::IParameterChanges*) noexcept {}
  float value(uint32_t) const noexcept { return 0.0f; }
};

// Adds one point at offset 0 for tag when value differs from the last one compared (a NaN on
// either side counts as different) and the host gave a list; old follows value either way.
inline void send_output(Steinberg::Vst::IParameterChanges* changes, uint32_t tag, float value, float& old) noexcept {
  if (changes && !(value == old)) {
    Steinberg::int32 queue_index = 0, point_index = 0;
    if (Steinberg::Vst::IParamValueQueue* q = changes->addParameterData(tag, queue_index))
      q->addPoint(0, value, point_index);
  }
  old = value;
}

// A positive rate truncated to whole hertz, for engines that count in them; held within int.
inline int whole_hertz(float rate) noexcept {
  return rate >= static_cast<float>(INT_MAX) ? INT_MAX : static_cast<int>(rate);
}

}  // namespace orvt::vst3
