// Denormal guard: engines never rely on the processor's flush-to-zero mode.
#pragma once
#include <cmath>

namespace orvt::lx {

// Magnitudes below 1e-32 (compared in double precision) become exact zeros.
inline float flush_to_zero(float v) { return std::fabs(static_cast<double>(v)) < 1e-32 ? 0.0f : v; }
inline double flush_to_zero(double v) { return std::fabs(v) < 1e-32 ? 0.0 : v; }

} // namespace orvt::lx
