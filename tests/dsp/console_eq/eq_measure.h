// Measuring what the console EQ does to a signal: steady-state sine gains (Goertzel over whole
// periods), and a shell that drives the engine the way the formats do.
#pragma once
#include "dsp/common/lx_engine.h"
#include "dsp/console_eq/biquad64.h"
#include "dsp/console_eq/lfx.h"
#include <cmath>
#include <complex>
#include <vector>

namespace orvt::lx::console_eq {

// Read access to the engine's state for the tests.
struct CLFxProbe {
    static const biquad& hf(const CLFx& e) { return e.HFShelf; }
    static const biquad& hmf(const CLFx& e) { return e.HMFPeak; }
    static const biquad& lmf(const CLFx& e) { return e.LMFPeak; }
    static const biquad& lf(const CLFx& e) { return e.LFShelf; }
    static const lpf& lowpass(const CLFx& e) { return e.LowPass; }
    static const xfade& xf(const CLFx& e, int ch) { return ch ? e.right_BypassXFader : e.left_BypassXFader; }
    static const polarity& pol(const CLFx& e, int ch) { return ch ? e.right_PolarityInverter : e.left_PolarityInverter; }
    static const gain& trim(const CLFx& e, int ch) { return ch ? e.right_OutTrimGain : e.left_OutTrimGain; }
    static bool hf_bell(const CLFx& e) { return e._hf_bell; }
    static bool black(const CLFx& e) { return e._black; }
    static float hf_gain(const CLFx& e) { return e._hf_gain; }
    static float new_hf_gain(const CLFx& e) { return e._new_hf_gain; }
    static float new_lf_gain(const CLFx& e) { return e._new_lf_gain; }
    static float lf_gain(const CLFx& e) { return e._lf_gain; }
    static float hf_bell_gain(const CLFx& e) { return e._hf_bell_gain; }
    static float hmf_freq(const CLFx& e) { return e._hmf_freq; }
    static float new_hmf_freq(const CLFx& e) { return e._new_hmf_freq; }
    static float out_trim(const CLFx& e) { return e._out_trim; }
    static float new_out_trim(const CLFx& e) { return e._new_out_trim; }
    static float new_knob_hf_gain(const CLFx& e) { return e._new_hf_gain_ctrl; }
    static float fs(const CLFx& e) { return e._fsample_rate; }
    // The current band values the designs are made from.
    static bq_coefs hf_design(const CLFx& e) { return e.hf_design(); }
    static bq_coefs hmf_design(const CLFx& e) { return e.hmf_design(); }
    static bq_coefs lmf_design(const CLFx& e) { return e.lmf_design(); }
    static bq_coefs lf_design(const CLFx& e) { return e.lf_design(); }
};

inline constexpr double kPi = 3.141592653589793;
inline constexpr double kRates_hz[] = {44100.0, 48000.0, 96000.0, 192000.0};

// Accumulates a Goertzel filter; gain() is the amplitude at `freq` over the samples fed.
class Goertzel {
public:
    Goertzel(double freq, double fs) : _coeff(2.0 * std::cos(2.0 * kPi * freq / fs)) {}
    void add(double x)
    {
        const double s = x + _coeff * _s1 - _s2;
        _s2 = _s1;
        _s1 = s;
        ++_n;
    }
    double amplitude() const
    {
        const double power = _s1 * _s1 + _s2 * _s2 - _coeff * _s1 * _s2;
        return 2.0 * std::sqrt(std::max(power, 0.0)) / _n;
    }

private:
    double _coeff, _s1 = 0, _s2 = 0;
    int _n = 0;
};

// Samples covering as nearly as possible a whole number of periods, at least `min_samples`:
// the Goertzel's leakage shrinks with the leftover fraction of a period.
inline int whole_periods(double freq, double fs, int min_samples)
{
    const double period = fs / freq;
    const int first = static_cast<int>(std::ceil(min_samples / period));
    int best = first;
    double best_error = 1.0;
    for (int periods = first; periods < first + 400; ++periods) {
        const double samples = periods * period;
        const double error = std::fabs(samples - std::round(samples));
        if (error < best_error) {
            best_error = error;
            best = periods;
        }
    }
    return static_cast<int>(std::lround(best * period));
}

// Steady-state gain of `process` (double in, double out) for a sine; DC and Nyquist are fed
// as constant and alternating inputs.
template <class Process>
double measure_gain(Process&& process, double freq, double fs, int settle = 20000)
{
    if (freq == 0.0 || freq == fs / 2.0) {
        const double sign = freq == 0.0 ? 1.0 : -1.0;
        double x = 1.0, y = 0.0;
        for (int i = 0; i < settle; ++i, x *= sign)
            y = process(0.5 * x);
        return std::fabs(y) / 0.5;
    }
    const double w = 2.0 * kPi * freq / fs;
    const int n = whole_periods(freq, fs, 8192);
    Goertzel g(freq, fs);
    for (int i = 0; i < settle + n; ++i) {
        const double y = process(0.5 * std::sin(w * i));
        if (i >= settle)
            g.add(y);
    }
    return g.amplitude() / 0.5;
}

// Left lane of a fresh section with design `c`, as a process for measure_gain.
struct section_process {
    biquad bq;
    explicit section_process(const bq_coefs& c)
    {
        biquad_init(&bq);
        biquad_init_params(&bq, c);
    }
    double operator()(double x) { return biquad_run(&bq, splat(x))[0]; }
};

inline double section_gain(const bq_coefs& c, double freq, double fs, int settle = 20000)
{
    return measure_gain(section_process(c), freq, fs, settle);
}

// Magnitude of the design's transfer function, for locating frequencies to measure at.
inline double design_gain(const bq_coefs& c, double w)
{
    const std::complex<double> z1 = std::polar(1.0, -w);
    return std::abs((c.b0 + c.b1 * z1 + c.b2 * z1 * z1) / (1.0 - c.a1 * z1 - c.a2 * z1 * z1));
}

inline double db(double gain) { return 20.0 * std::log10(gain); }

// Drives an engine as the VST3 shell does: lx_recalc_model once per host block, then runs of
// at most 64 samples.
template <class E>
void run_blocks(E& e, const float* inL, const float* inR, float* outL, float* outR, int count, int block = 512)
{
    for (int start = 0; start < count; start += block) {
        const int len = std::min(block, count - start);
        e.lx_recalc_model();
        lx_run_block(e, len, [&](int i) { e.lx_prc(inL[start + i], inR[start + i], &outL[start + i], &outR[start + i]); });
    }
}

// Both outputs of the engine for a given input, one stereo pair per entry.
struct stereo {
    std::vector<float> l, r;
    explicit stereo(size_t n = 0) : l(n), r(n) {}
};

template <class E>
stereo run(E& e, const stereo& in, int block = 512)
{
    stereo out(in.l.size());
    run_blocks(e, in.l.data(), in.r.data(), out.l.data(), out.r.data(), static_cast<int>(in.l.size()), block);
    return out;
}

inline stereo constant(size_t n, float l, float r)
{
    stereo s(n);
    std::fill(s.l.begin(), s.l.end(), l);
    std::fill(s.r.begin(), s.r.end(), r);
    return s;
}

// Deterministic white noise in -amp..amp, different per channel.
inline stereo noise(size_t n, float amp, unsigned seed = 12345u)
{
    stereo s(n);
    for (size_t i = 0; i < n; ++i) {
        seed = seed * 1664525u + 1013904223u;
        s.l[i] = amp * (static_cast<float>(seed >> 8) / 8388608.0f - 1.0f);
        seed = seed * 1664525u + 1013904223u;
        s.r[i] = amp * (static_cast<float>(seed >> 8) / 8388608.0f - 1.0f);
    }
    return s;
}

// An engine at a sample rate with its shell's initialisation done.
inline void init_engine(CLFx& e, double fs)
{
    e.lx_srate(static_cast<float>(fs));
    e.lx_init();
}

// Steady-state gain of the engine's left channel for a sine, driven in 64-sample runs.
inline double engine_gain(CLFx& e, double freq, double fs)
{
    int in_block = 0;
    return measure_gain(
        [&](double x) {
            if (in_block == 0) {
                e.lx_recalc_model();
                e.lx_recalc(kMaxRun);
            }
            in_block = (in_block + 1) % kMaxRun;
            float l, r;
            e.lx_prc(static_cast<float>(x), static_cast<float>(x), &l, &r);
            return static_cast<double>(l);
        },
        freq, fs, static_cast<int>(fs / 2));
}

} // namespace orvt::lx::console_eq
