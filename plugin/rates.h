// Sample rates as the shells accept them and as the engines that count in whole hertz take them.
#pragma once

#include <climits>

#include "dsp/common/lx_rates.h"

namespace orvt::plugin {

// The rates every engine is sound at (the engines' own range): a shell refuses a set-up outside
// them and keeps the one it had. False for NaN as well.
constexpr bool rate_supported(double rate_hz) noexcept { return lx::lx_rate_supported(rate_hz); }

// A positive rate truncated to whole hertz; held within int.
inline int whole_hertz(float rate) noexcept {
  return rate >= static_cast<float>(INT_MAX) ? INT_MAX : static_cast<int>(rate);
}

}  // namespace orvt::plugin
