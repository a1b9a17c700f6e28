// The sample rates every engine accepts. Below 8 kHz the console EQ's bands no longer fit under
// Nyquist and the dynamics' time constants shrink to a few samples; above 384 kHz the reverb's
// lines would have to grow past what it has been checked at. A shell refuses a set-up outside
// this range and keeps the previous one; every engine's rate setter refuses it too.
#pragma once

namespace orvt::lx {

struct rate_range {
    double min_hz, max_hz;
};

inline constexpr rate_range kSupportedRates{8000.0, 384000.0};

// False for NaN as well.
constexpr bool lx_rate_supported(double fs)
{
    return fs >= kSupportedRates.min_hz && fs <= kSupportedRates.max_hz;
}

} // namespace orvt::lx
