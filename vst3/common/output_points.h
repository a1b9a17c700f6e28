// Meter values as VST3 output points: each report of the product's meters (plugin/meters.h)
// becomes one point at offset 0 per output whose value changed since the last one sent.
#pragma once

#include <array>
#include <cstddef>

#include "kits/vst3/iparameterchanges.h"
#include "plugin/meters.h"
#include "vst3/common/product_access.h"

namespace orvt::vst3 {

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

// The values last sent, one per meter output; audio thread only.
template <class P>
class OutputSender {
 public:
  template <size_t N>
  void send(Steinberg::Vst::IParameterChanges* changes, const std::array<plugin::MeterValue, N>& report) noexcept {
    for (size_t i = 0; i < N; ++i) send_output(changes, tag_of_control<P>(report[i].control), report[i].value, _sent[i]);
  }

 private:
  std::array<float, P::Meters::kOutputs> _sent{};
};

}  // namespace orvt::vst3
