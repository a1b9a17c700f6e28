// Shared helpers of the plate reverb tests: a configured engine, runs of signal, a look inside.
#pragma once
#include "dsp/common/lx_engine.h"
#include "dsp/plate_reverb/lfx.h"
#include <cmath>
#include <cstdint>
#include <iterator>
#include <vector>

namespace orvt::lx::plate_reverb {

// Every float the engine keeps between samples, for the denormal checks.
struct state_probe {
    // Values are appended in one fixed order, so the vectors of two engines with equal line sizes
    // can be compared element by element with ==. A NaN in either makes them unequal, since NaN
    // never equals itself.
    static std::vector<float> state(const CLFx& e)
    {
        std::vector<float> v(e._lines.get(), e._lines.get() + e._line_count);
        const comb_bank& c = e.combFilters;
        v.insert(v.end(), std::begin(c.store), std::end(c.store));
        v.insert(v.end(), {c.feedback, c.dcoef1, c.dcoef2});
        v.insert(v.end(), {e.preDelay.delay_time, e.preDelay.new_delay_time, e.preDelay.delta_delay_time});
        for (const gain* g : {&e.input_trimL, &e.input_trimR, &e.output_trimL, &e.output_trimR})
            v.insert(v.end(), {g->a1, g->new_a1, g->delta_a1});
        for (const interp* r : {&e.wet_interp1, &e.wet_interp2, &e.dry_interp})
            v.insert(v.end(), {r->a1, r->new_a1, r->delta_a1});
        for (const xfade* x : {&e.bypass_xfaderL, &e.bypass_xfaderR, &e.wet_xfaderL, &e.wet_xfaderR,
                               &e.clean_xfaderL, &e.clean_xfaderR})
            v.push_back(x->xfade_acc);
        return v;
    }
    static const comb_bank& combs(const CLFx& e) { return e.combFilters; }
    // Any non-zero side selects the right channel; k runs from 0 to 3 and is not checked.
    static const allpass& allpass_at(const CLFx& e, int side, int k)
    {
        return (side ? e.allPassesR : e.allPassesL)[k];
    }
    static const delay& predelay(const CLFx& e) { return e.preDelay; }
};

} // namespace orvt::lx::plate_reverb

namespace reverb_test {

using orvt::lx::plate_reverb::CLFx;
using orvt::lx::plate_reverb::state_probe;

inline constexpr float kRates[] = {44100.0f, 48000.0f, 96000.0f, 192000.0f};

// Times are in seconds and milliseconds, trims in dB, mix and width from 0 to 100, damp from 0 to
// 10. The defaults leave the trims neutral and the pre-delay at its minimum.
struct Settings {
    float decay_s = 1.0f, damp = 0.0f, mix = 50.0f, predelay_ms = 0.0f, width = 100.0f;
    float in_db = 0.0f, out_db = 0.0f;
    bool wet_only = false, mute = false, effect_in = true;
};

inline void apply(CLFx& e, const Settings& s)
{
    e.lxs_decay(s.decay_s);
    e.lxs_hf_damp(s.damp);
    e.lxs_wet_dry(s.mix);
    e.lxs_pre_delay(s.predelay_ms);
    e.lxs_width(s.width);
    e.lxs_in_trim(s.in_db);
    e.lxs_out_trim(s.out_db);
    e.lxs_wet_only_switch(s.wet_only ? 1.0f : 0.0f);
    e.lxs_kill_switch(s.mute ? 1.0f : 0.0f);
    // The switch has inverse sense to its name: 1 keeps the effect in, so effect_in is passed on
    // without negation.
    e.lxs_bypass_switch(s.effect_in ? 1.0f : 0.0f);
}

// Settings taken over at once, settled, lines empty.
inline void settle_at(CLFx& e, float fs, const Settings& s)
{
    // The setters come first because lx_init takes over pending values; called after it, they
    // would still be pending when the next run starts. The result of lx_init is dropped here, so a
    // test about refusal or failed allocation calls lx_init itself.
    apply(e, s);
    e.lx_init(fs);
}

// Both channels must have the same length: run() takes its count from l and indexes r with it.
struct Stereo {
    std::vector<float> l, r;
};

// Repeatable noise: the same seed gives the same samples, and a longer signal starts with the
// shorter one. Left and right take alternate draws from a single sequence, so they differ from
// each other.
inline Stereo noise(int n, float level = 0.25f, uint32_t seed = 1)
{
    Stereo s{std::vector<float>(n), std::vector<float>(n)};
    for (int i = 0; i < n; ++i) {
        seed = seed * 1664525u + 1013904223u;
        // The top 24 bits convert to float exactly. 0 maps to -1, 8388608 to 0 and 16777215 to
        // just under 1, so samples lie in [-level, level).
        s.l[i] = level * (static_cast<float>(seed >> 8) / 8388608.0f - 1.0f);
        seed = seed * 1664525u + 1013904223u;
        s.r[i] = level * (static_cast<float>(seed >> 8) / 8388608.0f - 1.0f);
    }
    return s;
}

inline Stereo constant(int n, float l, float r) { return {std::vector<float>(n, l), std::vector<float>(n, r)}; }

inline Stereo impulse(int n, float level = 1.0f)
{
    Stereo s = constant(n, 0.0f, 0.0f);
    s.l[0] = s.r[0] = level;
    return s;
}

// Shell-driven: runs of at most 64 samples counted from the start of this call.
template <class E>
Stereo run(E& e, const Stereo& in)
{
    // The engine is not reset here, so a second call continues with the tail of the first; call
    // lx_init in between to start from empty lines.
    const int n = static_cast<int>(in.l.size());
    Stereo out{std::vector<float>(n), std::vector<float>(n)};
    orvt::lx::lx_run_block(e, n, [&](int i) { e.lx_prc(in.l[i], in.r[i], &out.l[i], &out.r[i]); });
    return out;
}

// The comparison with zero is exact: a denormal or NaN counts as an arrival too. Silence gives an
// empty vector, so calling front() on the result needs at least one non-zero sample.
inline std::vector<int> nonzero_at(const std::vector<float>& v)
{
    std::vector<int> at;
    for (int i = 0; i < static_cast<int>(v.size()); ++i)
        if (v[i] != 0.0f)
            at.push_back(i);
    return at;
}

} // namespace reverb_test
