// The circuit model of the console EQ.
#include "dsp/console_eq/circuit_model.h"
#include <cmath>

namespace orvt::lx::console_eq {

namespace {

// Turns the knob positions of a band pair into target frequencies, gains and Qs by following
// resistor and capacitor values rather than lookup curves. The pot tapers give resistances, from
// which the centre frequencies and the mid band's Q and gain range follow. The analogue magnitude
// functions then measure how strongly the two bands overlap, and the mid gain, in bell mode also
// the outer bell's, is pulled back by that amount. Nothing is kept between calls.
constexpr float kTwoPi = 6.2831855f;
constexpr float kPotOhm = 47000.0f;
constexpr float kMinFreq_hz = 20.0f, kMaxFreq_hz = 20000.0f;
// At Q 0.5 each quadratic in shelf_mag2 collapses to (w0^2 + w^2)^2, so the shelf is monotonic and
// never exceeds its own gain. With knobs in 0..10 this keeps the overlap at or below 1.
constexpr float kShelfQ = 0.5f;

float db_to_lin(float db) { return std::pow(10.0f, db / 20.0f); }
float lin_to_db(float a) { return 20.0f * std::log10(a); }

// RC corner, 1 / (2 pi R C), with the pot in series with r_ohm, which caps the frequency at full
// travel. With 4300 ohm and 2.2 nF, position 0 gives about 1410 Hz, 5 about 7110 Hz and 10 about
// 16.8 kHz.
float pot_freq(float position, float r_ohm, float c_farad)
{
    const float r = kPotOhm * bend_freq_pot(position * 0.1f);
    return 1.0f / ((r + r_ohm) * kTwoPi * c_farad);
}

float limit_freq(float f) { return f < kMinFreq_hz ? kMinFreq_hz : (f > kMaxFreq_hz ? kMaxFreq_hz : f); }

float shelf_mag2(float wz, float wp, float Q, float w)
{
    const float bz = wz / Q, bp = wp / Q;
    return (bz * bz * w * w + (wz * wz - w * w) * (wz * wz - w * w)) /
           ((wp * wp - w * w) * (wp * wp - w * w) + bp * bp * w * w);
}

// Removes, in the linear domain, a share of a gain's excess over 1 (of its reciprocal's for
// a cut). The share is comp/1.3 between a shelf and a mid band, comp/2 between two bells.
float shrink_shelf_pair(float gain_db, float comp)
{
    const float a = std::pow(10.0f, 0.05f * gain_db);
    if (a >= 1.0f)
        return lin_to_db(a - ((a - 1.0f) / 1.3f * comp + 1.0f) + 1.0f);
    const float r = 1.0f / a;
    return lin_to_db(1.0f / (r - ((r - 1.0f) / 1.3f * comp + 1.0f) + 1.0f));
}

// At full overlap (comp 1) a gain of 2 becomes 1.5, so +6.02 dB drops to +3.52 dB; a cut goes
// through its reciprocal and lands on -3.52 dB. At comp 0 the gain passes unchanged apart from
// rounding.
float shrink_bell_pair(float gain_db, float comp)
{
    const float a = std::pow(10.0f, 0.05f * gain_db);
    if (a >= 1.0f)
        return lin_to_db(a - ((a - 1.0f) * 0.5f * comp + 1.0f) + 1.0f);
    const float r = 1.0f / a;
    return lin_to_db(1.0f / (r - ((r - 1.0f) * 0.5f * comp + 1.0f) + 1.0f));
}

// Only bands pulling in the same direction interact; normalised by both bands' ranges.
float overlap(float mag_db_a, float mag_db_b, float range)
{
    const float comp = mag_db_a * mag_db_b;
    return comp < 0.0f ? 0.0f : comp / range;
}

} // namespace

const band_pair_parts kHFParts[2] = {
    {4300.0f, 2.2e-9f, 0.5f, 0.6564102f, -15.678684f, 15.678684f, 5100.0f, 4.7e-9f, 280.0f, true},
    {3000.0f, 2.2e-9f, 0.5f, 1.0170542f, -18.071095f, 18.071095f, 3600.0f, 4.7e-9f, 200.0f, true},
};
const band_pair_parts kLFParts[2] = {
    {5100.0f, 8e-8f, 2.0f, 1.0f, -14.839794f, 14.839794f, 5100.0f, 1.5e-8f, 280.0f, false},
    {4700.0f, 8e-8f, 2.0f, 2.1558447f, -17.268312f, 17.268312f, 3600.0f, 2.2e-8f, 200.0f, false},
};

float bend_freq_pot(float p)
{
    if (p < 0.0f)
        return 1.0f;
    if (p > 1.0f)
        return 0.0f;
    return (1.0f - p) * (1.0f - p) * (1.0f - p);
}

// Falls from 0.99 at p = 0 through 0.9 at 0.5 to 0 at 1. Unlike bend_freq_pot it does not clamp,
// so p above 1 turns negative.
float bend_Q_pot(float p) { return 1.0f - std::exp(-4.6051702f * (1.0f - p)); }

// At fc the d terms vanish and num / den leaves exactly the linear gain. A cut widens den instead
// of num, making it the reciprocal of the equal boost.
float bell_magnitude(float fc, float gain_db, float Q, float freq)
{
    const float a = db_to_lin(gain_db);
    const float w = kTwoPi * freq, w0 = kTwoPi * fc;
    const float num = gain_db >= 0.0f ? w0 * a / Q : w0 / Q;
    const float den = gain_db >= 0.0f ? w0 / Q : w0 / (Q * a);
    const float d = w0 * w0 - w * w;
    return std::sqrt((num * num * w * w + d * d) / (d * d + den * den * w * w));
}

float hf_shelf_magnitude(float fc, float gain_db, float Q, float freq)
{
    const float A = db_to_lin(gain_db);
    const float wc = kTwoPi * fc;
    const bool boost = gain_db >= 0.0f;
    // wz / wp is 1 / sqrt(A) for boost and cut alike, so the ratio is 1 / A at DC; the factor A
    // below lifts that to 1 and leaves A at the top.
    const float wz = boost ? wc / std::sqrt(A) : wc;
    const float wp = boost ? wc : std::sqrt(A) * wc;
    return A * std::sqrt(shelf_mag2(wz, wp, Q, kTwoPi * freq));
}

float lf_shelf_magnitude(float fc, float gain_db, float Q, float freq)
{
    const float A = db_to_lin(gain_db);
    const float wc = kTwoPi * fc;
    const bool boost = gain_db >= 0.0f;
    const float wz = boost ? std::sqrt(A) * wc : wc;
    const float wp = boost ? wc : wc / std::sqrt(A);
    return std::sqrt(shelf_mag2(wz, wp, Q, kTwoPi * freq));
}

band_pair_targets compute_band_pair_model(const band_pair_parts& parts, const band_pair_knobs& knobs,
                                          bool bell_mode)
{
    band_pair_targets t{};
    const float pg = knobs.gain * 0.1f;
    t.bell_freq = limit_freq(pot_freq(knobs.freq, parts.band_r_ohm, parts.band_c_farad));
    // The limit applies before the ratio, so shelf_freq itself is not held to 20 Hz..20 kHz.
    t.shelf_freq = t.bell_freq * parts.shelf_ratio;
    t.shelf_gain = 30.0f * pg - 15.0f;
    t.bell_gain = parts.bell_db_min + pg * (parts.bell_db_max - parts.bell_db_min);
    t.bell_q = parts.bell_q;

    t.mid_freq = limit_freq(pot_freq(knobs.mid_freq, parts.mid_r_ohm, parts.mid_c_farad));
    // Positive-feedback gain stage: the Q pot trades feedback for range.
    const float pot = bend_Q_pot(knobs.mid_q * 0.1f);
    const float ra = 1525.4237f * pot + 470.0f;
    const float rb = 1525.4237f * (1.0f - pot) + 910.0f;
    // The pot terms of ra and rb cancel in the sum, so only ra moves the feedback. It must stay
    // below 2/3, where g's denominator reaches zero. With mid_rx_ohm at 280, knob 0 gives 0.622, g
    // 7.4 and Q 2.8; knob 10 gives 0.148, g 0.64 and Q 0.55.
    const float posfbk = ra / ((rb + parts.mid_rx_ohm) + ra);
    const float g = 0.5f / (1.0f - posfbk * 3.0f * 0.5f);
    t.mid_q = (g + 1.0f) / 3.0f;
    t.mid_db_max = 20.0f * std::log10(((1.0f - pot) * 10000.0f + 750.0f) / 750.0f * g * 0.64285713f);
    // Knob 5 is 0 dB; the ends are -mid_db_max and +mid_db_max, so turning the Q knob also changes
    // the gain.
    t.mid_gain = knobs.mid_gain * 0.1f * (2.0f * t.mid_db_max) - t.mid_db_max;

    if (!bell_mode) {
        const float shelf_at_mid = parts.high
                                       ? hf_shelf_magnitude(t.shelf_freq, t.shelf_gain, kShelfQ, t.mid_freq)
                                       : lf_shelf_magnitude(t.shelf_freq, t.shelf_gain, kShelfQ, t.mid_freq);
        const float comp = overlap(lin_to_db(shelf_at_mid), t.mid_gain, t.mid_db_max * 15.0f);
        t.mid_gain = shrink_shelf_pair(t.mid_gain, comp);
    } else {
        const float fx = std::sqrt(t.mid_freq * t.bell_freq); // geometric middle of the centres
        const float mid_db = lin_to_db(bell_magnitude(t.mid_freq, t.mid_gain, t.mid_q, fx));
        const float bell_db = lin_to_db(bell_magnitude(t.bell_freq, t.bell_gain, t.bell_q, fx));
        // Both levels are taken before either gain shrinks, so the two bells share one comp.
        const float comp = overlap(bell_db, mid_db, t.mid_db_max * parts.bell_db_max);
        t.mid_gain = shrink_bell_pair(t.mid_gain, comp);
        t.bell_gain = shrink_bell_pair(t.bell_gain, comp);
    }
    return t;
}

} // namespace orvt::lx::console_eq
