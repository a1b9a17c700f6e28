// Sample rates as the shells accept them and as the engines that count in whole hertz take them.
#pragma once

#include <climits>

namespace orvt::plugin {

// The rates every engine is sound at: below 8 kHz the console EQ's bands no longer fit under
// Nyquist, above 384 kHz the reverb's lines would outgrow what it was checked at. A shell
// refuses a set-up outside them and keeps the one it had.
inline constexpr double kMinRate_hz = 8000.0;
inline constexpr double kMaxRate_hz = 384000.0;

// False for NaN as well.
constexpr bool rate_supported(double rate_hz) noexcept { return rate_hz >= kMinRate_hz && rate_hz <= kMaxRate_hz; }

// A positive rate truncated to whole hertz; held within int.
inline int whole_hertz(float rate) noexcept {
  return rate >= static_cast<float>(INT_MAX) ? INT_MAX : static_cast<int>(rate);
}

}  // namespace orvt::plugin
