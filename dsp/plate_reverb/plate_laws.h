// The plate reverb's control laws and line lengths: everything that turns a control value or
// a sample rate into a number the reverberator runs with.
#pragma once
#include <cstddef>

namespace orvt::lx::plate_reverb {

// Line lengths in samples at 44.1 kHz; every line is multiplied by the size factor. The right
// side's combs and all-passes are 23 samples longer, so the two sides never correlate.
inline constexpr int kCombLengths[8] = {1116, 1188, 1277, 1356, 1422, 1491, 1557, 1617};
inline constexpr int kAllPassLengths[4] = {556, 441, 341, 225}; // in processing order
inline constexpr int kStereoSpread = 23;
inline constexpr int kPreDelayLength = 48000; // shared by both sides (the input is mono)

// Ranges of the controls as the shells pass them. Values outside are clamped by the setters
// (a negative decay would push the comb feedback to 1 and the reverb would blow up); decay has
// no upper bound, as its feedback approaches 0.98.
struct control_range {
    float lo, hi;
};
inline constexpr float kNoUpperBound = 3.4e38f;
inline constexpr control_range kDecayRange_s{0.0f, kNoUpperBound};
inline constexpr control_range kDampRange{0.0f, 10.0f};
inline constexpr control_range kPercentRange{0.0f, 100.0f}; // mix and width
inline constexpr control_range kPreDelayRange_ms{0.0f, 250.0f};
inline constexpr control_range kTrimRange_db{-6.0f, 6.0f};

// The switches (wet only, mute, effect in) take the raw value and count it as on above one
// half, so 0.5 itself is off; texts of these switches ask the same question.
constexpr bool switch_counts_on(float value) noexcept { return value > 0.5f; }

// adj = int(fs / 44100 + 0.5), at least 1 (1 at 44.1 and 48 kHz, 2 at 88.2 and 96, 4 at 176.4
// and 192).
int size_factor(float fs);

// Floats of delay memory for one instance: sixteen combs, eight all-passes and the pre-delay.
std::size_t line_floats(int adj);

// Comb feedback for a decay time in seconds: 0.7 at 0 s toward 0.98, the same at every rate.
float comb_feedback(float decay_s);

// Damping corner: 10 kHz at 0 down to 1 kHz at 10.
float damping_corner_hz(float damp);
// The combs' one-pole coefficient for that corner.
float damping_coef(float damp, float fs);

// Wet and dry gains of the mix law, mix in percent.
struct mix_gains {
    float wet, dry;
};
mix_gains mix_law(float mix_pct);

// Pre-delay in samples (fractional): fs * ms / 1000 + 1, held within 1 .. buffer_size - 1.
float predelay_samples(float ms, float fs, int buffer_size);

} // namespace orvt::lx::plate_reverb
