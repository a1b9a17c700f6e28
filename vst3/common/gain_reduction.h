// The gain-reduction host extension for the compressors' controllers. The host may ask from
// any thread while the user-interface thread sets values, so the report reads atomic copies.
#pragma once

#include <array>
#include <atomic>
#include <cstdint>

#include "kits/vst3/igainreductioninfo.h"
#include "vst3/common/product_access.h"

namespace orvt::vst3 {

// The controller's current normalised values by tag, as a report reads them.
class ControllerValues {
 public:
  explicit ControllerValues(const std::array<std::atomic<float>, kTagSlots>& v) : _v(v) {}
  float operator()(uint32_t tag) const { return _v[tag].load(std::memory_order_relaxed); }

 private:
  const std::array<std::atomic<float>, kTagSlots>& _v;
};

// A product reports gain reduction when its tables give
//   static double gain_reduction_db(const ControllerValues& values, float& memory);
// memory is the report's own state between queries (0 at start).
template <class P>
concept ReportsGainReduction = requires(const ControllerValues& v, float& m) {
  { P::gain_reduction_db(v, m) } -> std::convertible_to<double>;
};

// Base of the controller: empty for products without the report.
template <class P, bool = ReportsGainReduction<P>>
class GainReductionReport {
 protected:
  void follow_value(uint32_t, double) noexcept {}
  static constexpr bool kReports = false;
};

template <class P>
class GainReductionReport<P, true> : public Presonus::IGainReductionInfo {
 public:
  GainReductionReport() {
    constexpr auto start = default_values<P>();
    for (uint32_t t = 0; t < kTagSlots; ++t) _values[t].store(start[t], std::memory_order_relaxed);
  }
  double PLUGIN_API getGainReductionValueInDb() override {
    float memory = _memory.load(std::memory_order_relaxed);
    const double db = P::gain_reduction_db(ControllerValues(_values), memory);
    _memory.store(memory, std::memory_order_relaxed);
    return db;
  }

 protected:
  void follow_value(uint32_t tag, double v) noexcept {
    if (tag < kTagSlots) _values[tag].store(static_cast<float>(v), std::memory_order_relaxed);
  }
  static constexpr bool kReports = true;

 private:
  std::array<std::atomic<float>, kTagSlots> _values{};
  std::atomic<float> _memory{0.0f};
};

}  // namespace orvt::vst3
