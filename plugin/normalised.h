// Normalised values that come from outside (a host's change, a restored state or record).
#pragma once

#include <cmath>

namespace orvt::plugin {

// A finite value limited to 0..1.
inline float limit_normalised(double v) noexcept { return static_cast<float>(v < 0.0 ? 0.0 : (v > 1.0 ? 1.0 : v)); }

// Clamped to 0..1; a value that is not finite gives fallback.
inline float sanitise_normalised(double v, float fallback) noexcept {
  return std::isfinite(v) ? limit_normalised(v) : fallback;
}

}  // namespace orvt::plugin
