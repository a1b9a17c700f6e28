// The meters and clip lights a product reads from its engine. A product's meters are one
// record with three operations:
//   prc(engine, in_l, in_r, &out_l, &out_r)  one sample pair through the engine    [audio thread]
//   prc_run(engine, in_l, in_r, out_l, out_r, n)  optional: a piece of n <= 64 pairs through
//                    the engine's run form, the meters keeping their per-sample meaning  [audio thread]
//   report(engine) -> std::array<MeterValue, kOutputs>
//                    the normalised values after a block whose audio ran            [audio thread]
//   value(control) -> float   the last reported value of an output control          [any thread]
// Each format turns the report into its own messages (VST3 output points, the CLAP and VST2
// editors' values), in the array's order. A product with meters derives from MeterOutputs and
// gives prc, its output controls kControls and measure(engine), the values of one report.
#pragma once

#include <array>
#include <atomic>
#include <cstddef>
#include <cstdint>

namespace orvt::plugin {

// One output of a report: the family's control id and its normalised value.
struct MeterValue {
  uint8_t control;
  float value;
};

// Audio through an engine whose meters need nothing from each sample: one stereo pair through
// lx_prc, or a run through the engine's run form where it has one.
template <class E>
struct PlainAudio {
  void prc(E& e, float in_l, float in_r, float* out_l, float* out_r) noexcept { e.lx_prc(in_l, in_r, out_l, out_r); }
  void prc_run(E& e, const float* in_l, const float* in_r, float* out_l, float* out_r, int n) noexcept
    requires requires { e.lx_prc_run(in_l, in_r, out_l, out_r, n); }
  {
    e.lx_prc_run(in_l, in_r, out_l, out_r, n);
  }
};

// Products without meters: plain audio and nothing to report.
template <class E>
struct NoMeters : PlainAudio<E> {
  static constexpr size_t kOutputs = 0;
  std::array<MeterValue, 0> report(E&) noexcept { return {}; }
  float value(uint8_t) const noexcept { return 0.0f; }
};

// report and value for a product's meters D: report takes D::measure's values and keeps them
// as latest-value atomics (relaxed: each value stands alone) for readers on other threads.
template <class D, size_t N>
class MeterOutputs {
 public:
  static constexpr size_t kOutputs = N;

  template <class E>
  std::array<MeterValue, N> report(E& engine) noexcept {
    const std::array<float, N> values = static_cast<D*>(this)->measure(engine);
    std::array<MeterValue, N> out;
    for (size_t i = 0; i < N; ++i) {
      _last[i].store(values[i], std::memory_order_relaxed);
      out[i] = {D::kControls[i], values[i]};
    }
    return out;
  }
  // 0 before the first report and for a control that is not an output.
  float value(uint8_t control) const noexcept {
    for (size_t i = 0; i < N; ++i)
      if (D::kControls[i] == control) return _last[i].load(std::memory_order_relaxed);
    return 0.0f;
  }

 private:
  std::array<std::atomic<float>, N> _last{};
};

}  // namespace orvt::plugin
