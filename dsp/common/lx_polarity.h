// Polarity ramp and the effect-in / polarity switching every engine shares.
// The polarity is inverted only while the effect is in; a request made while the effect is
// out stays pending until it is switched in.
#pragma once
#include "dsp/common/lx_types.h"
#include "dsp/common/lx_xfade.h"
#include <initializer_list>

namespace orvt::lx {

struct polarity {
    pl_t a;     // current gain: +1, -1 or on the way
    pl_t new_a; // target, +1 or -1
    pl_t cf;    // step per sample
    int interp_count;
};

inline void polarity_init(polarity* p) { *p = polarity{1.0f, 1.0f, 0.0f, 0}; }

inline float polarity_run(polarity* p, float x)
{
    const float y = x * p->a;
    if (p->interp_count > 0) {
        p->a += p->cf;
        if (--p->interp_count == 0)
            p->a = p->new_a;
    }
    return y;
}

// Length of a polarity ramp: 20 ms, truncated (882 at 44.1 kHz, 960 at 48 kHz).
inline int polarity_ramp_length(float fs) { return static_cast<int>(0.02 * fs); }

// The engine's pair of polarity ramps with its switch states, by reference, so each engine
// keeps its own member names.
struct polarity_pair {
    bool& phase_inv;
    const bool& new_phase_inv;
    polarity& left;
    polarity& right;
};

// Settles both ramps at the requested sign without a ramp.
inline void lx_init_phase(polarity_pair p, bool enabled)
{
    pl_t sign = 1.0f;
    if (enabled) {
        p.phase_inv = p.new_phase_inv;
        sign = p.phase_inv ? -1.0f : 1.0f;
    }
    for (polarity* r : {&p.left, &p.right})
        *r = polarity{sign, sign, 0.0f, 0};
}

// Ramps both channels to the requested sign over 20 ms (back to +1 when the effect is out).
inline void lx_update_phase(polarity_pair p, bool enabled, float fs)
{
    const int n = polarity_ramp_length(fs);
    pl_t target = 1.0f;
    if (enabled) {
        p.phase_inv = p.new_phase_inv;
        target = p.phase_inv ? -1.0f : 1.0f;
    }
    for (polarity* r : {&p.left, &p.right}) {
        r->new_a = target;
        r->interp_count = n;
        r->cf = (target - r->a) / static_cast<pl_t>(n);
    }
}

// The effect-in step of lx_recalc: when the pending state differs, both crossfaders start a
// 20 ms fade from where they stand and the polarity ramps restart. Returns whether it switched,
// for engines that restart their filters when switching in from fully out.
inline bool lx_recalc_effect_in(bool& enabled, bool new_enabled, xfade& left, xfade& right,
                                polarity_pair p, float fs)
{
    if (new_enabled == enabled)
        return false;
    enabled = new_enabled;
    xfade_set_params(&left, kXfadeTime_s, kXfadeTime_s, enabled, fs);
    xfade_set_params(&right, kXfadeTime_s, kXfadeTime_s, enabled, fs);
    lx_update_phase(p, enabled, fs);
    return true;
}

// The polarity step of lx_recalc, after the effect-in step.
inline void lx_recalc_phase(polarity_pair p, bool enabled, float fs)
{
    if (enabled && p.new_phase_inv != p.phase_inv)
        lx_update_phase(p, enabled, fs);
}

} // namespace orvt::lx
