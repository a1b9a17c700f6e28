// The channel EQ's section designs, all in single precision. Coefficients come in the stored
// sign of orvt::lx::biquad: H(z) = (b0 + b1 z^-1 + b2 z^-2) / (1 - a1 z^-1 - a2 z^-2).
#pragma once
#include "dsp/common/lx_biquad.h"

namespace orvt::lx::channel_eq {

// The shelves run at this slope argument; the design clamps it into 0.0001..1, so S = 1.
inline constexpr float kShelfSlope = 1.5f;
inline constexpr float kHighPass_hz = 75.0f;

// Shelving sections (frequency held within 1 Hz .. fs/2, gain in dB).
biquad_coefs low_shelf(float freq_hz, float gain_db, float slope, float fs);
biquad_coefs high_shelf(float freq_hz, float gain_db, float slope, float fs);

// Peak whose gain at Nyquist matches the analogue prototype's; never exactly flat (gains
// within +-0.025 dB of 0 take +-0.025 dB). The frequency is not clamped.
biquad_coefs mid_peak(float freq_hz, float gain_db, float q, float fs);

// Fixed 75 Hz second-order high-pass, Q = 1/sqrt(2).
biquad_coefs high_pass_75(float fs);

} // namespace orvt::lx::channel_eq
