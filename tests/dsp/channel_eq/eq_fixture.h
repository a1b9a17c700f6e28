// Shared helpers of the channel EQ tests: responses of designs and of the running engine.
#pragma once
#include "dsp/channel_eq/eq_designs.h"
#include "dsp/channel_eq/lfx.h"
#include "dsp/common/lx_engine.h"
#include <cmath>
#include <complex>
#include <cstdint>
#include <vector>

namespace orvt::lx::channel_eq {

// Every float the engine keeps between samples, for the denormal checks.
struct state_probe {
    // Flattens the engine's vectors and scalars into one list, so a test can classify each value
    // without knowing where it came from. A field added to the engine that keeps its value between
    // samples has to be added here too, or the subnormal check will not see it.
    static std::vector<float> state(const CLFx& e)
    {
        // Lanes 0 and 1 of the section vectors are pushed one at a time, since a subnormal can sit
        // in one lane alone. The delta values count as state as well.
        std::vector<float> v;
        for (const biquad_stereo* b : {&e.LFShelf, &e.HFShelf, &e.MidPeak, &e.HighPass})
            for (int lane = 0; lane < 2; ++lane)
                for (__m128 f : {b->a1, b->a2, b->b0, b->b1, b->b2, b->x1, b->x2, b->y1, b->y2, b->delta_a1,
                                 b->delta_a2, b->delta_b0, b->delta_b1, b->delta_b2})
                    v.push_back(lane_of(f, lane));
        for (const polarity* p : {&e.left_PolarityInverter, &e.right_PolarityInverter})
            v.insert(v.end(), {p->a, p->cf});
        for (const xfade* x : {&e.left_BypassXFader, &e.right_BypassXFader, &e.left_HPFXFader, &e.right_HPFXFader})
            v.push_back(x->xfade_acc);
        for (const gain* g : {&e.left_OutTrimGain, &e.right_OutTrimGain})
            v.insert(v.end(), {g->a1, g->delta_a1});
        v.insert(v.end(), {e._lf_gain, e._lf_freq, e._hf_gain, e._hf_freq, e._mid_gain, e._mid_freq, e._midQ});
        return v;
    }
    static float mid_freq(const CLFx& e) { return e._mid_freq; }
    static float lf_gain(const CLFx& e) { return e._lf_gain; }
};

} // namespace orvt::lx::channel_eq

namespace eq_test {

using orvt::lx::biquad_coefs;
using orvt::lx::channel_eq::CLFx;

inline constexpr float kRates[] = {44100.0f, 48000.0f, 96000.0f, 192000.0f};

// |H| in dB of one section at f, in double.
inline double section_db(const biquad_coefs& c, double f, double fs)
{
    // One sample of delay at f, as a point on the unit circle: 1 at DC and -1 at fs / 2.
    const std::complex<double> z1 = std::polar(1.0, -2.0 * M_PI * f / fs);
    const std::complex<double> num = double(c.b0) + double(c.b1) * z1 + double(c.b2) * z1 * z1;
    // The feedback terms are subtracted because a1 and a2 are stored with the additive sign, as y
    // = ... + a1 * y1 + a2 * y2.
    const std::complex<double> den = 1.0 - double(c.a1) * z1 - double(c.a2) * z1 * z1;
    return 20.0 * std::log10(std::abs(num / den));
}

// |H| in dB of a measured impulse response at f.
inline double response_db(const std::vector<float>& h, double f, double fs)
{
    // One bin of a Fourier sum over the response. It equals the true response only if h is long
    // enough for the filters to have died away by its end.
    std::complex<double> sum = 0.0;
    for (size_t n = 0; n < h.size(); ++n)
        sum += double(h[n]) * std::polar(1.0, -2.0 * M_PI * f * double(n) / fs);
    return 20.0 * std::log10(std::abs(sum));
}

struct Stereo {
    std::vector<float> l, r;
};

// The sequence depends on the seed alone, so two calls with equal arguments give identical signals
// and outputs can be compared exactly.
inline Stereo noise(int n, float level = 0.25f, uint32_t seed = 1)
{
    Stereo s{std::vector<float>(n), std::vector<float>(n)};
    for (int i = 0; i < n; ++i) {
        seed = seed * 1664525u + 1013904223u;
        // The top 24 bits fit a float exactly. Dividing by 2^23 gives 0 up to just under 2, so the
        // sample lies from -level up to just below +level.
        s.l[i] = level * (static_cast<float>(seed >> 8) / 8388608.0f - 1.0f);
        seed = seed * 1664525u + 1013904223u;
        s.r[i] = level * (static_cast<float>(seed >> 8) / 8388608.0f - 1.0f);
    }
    return s;
}

inline Stereo constant(int n, float v) { return {std::vector<float>(n, v), std::vector<float>(n, v)}; }

inline Stereo impulse(int n)
{
    // Needs n of at least 1, since sample 0 is written unconditionally.
    Stereo s = constant(n, 0.0f);
    s.l[0] = s.r[0] = 1.0f;
    return s;
}

// Shell-driven: runs of at most 64 samples counted from the start of this call.
template <class E>
Stereo run(E& e, const Stereo& in)
{
    // The left channel sets the length, so the right must be at least as long. Engine state
    // carries over between calls, but the 64-sample runs start afresh in each.
    const int n = static_cast<int>(in.l.size());
    Stereo out{std::vector<float>(n), std::vector<float>(n)};
    orvt::lx::lx_run_block(e, n, [&](int i) { e.lx_prc(in.l[i], in.r[i], &out.l[i], &out.r[i]); });
    return out;
}

// The order of the fields matters: tests fill them by position, so {9, 150, -6, 5000, ...} means
// low gain 9, low frequency 150, high gain -6, high frequency 5000.
struct Controls {
    float lf_gain = 0, lf_freq = 100, hf_gain = 0, hf_freq = 8000, mid_gain = 0, mid_freq = 2500, q = 1, trim = 0;
    bool hpf = false, phase = false, in = true;
};

inline void apply(CLFx& e, const Controls& c)
{
    e.lxs_low_eq_gain(c.lf_gain);
    e.lxs_low_eq_freq(c.lf_freq);
    e.lxs_high_eq_gain(c.hf_gain);
    e.lxs_high_eq_freq(c.hf_freq);
    e.lxs_mid_gain(c.mid_gain);
    e.lxs_mid_freq(c.mid_freq);
    e.lxs_midQ(c.q);
    e.lxs_out_trim(c.trim);
    e.lxs_hpf(c.hpf);
    e.lxs_phase(c.phase);
    e.lxs_eq_in_value(c.in);
}

// Settled at the controls, zero state.
inline void settle_at(CLFx& e, float fs, const Controls& c)
{
    // The rate and the controls go in first because lx_init takes them up at once. Without that
    // last call the engine would glide towards the controls during the test.
    e.lx_srate(fs);
    apply(e, c);
    e.lx_init();
}

} // namespace eq_test
