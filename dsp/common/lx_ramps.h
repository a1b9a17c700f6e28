// Linear ramps: the output trim (`gain`, yields then steps) and the value ramp (`interp`,
// steps then yields). Both land exactly on their target on the ramp's last sample.
#pragma once
#include "dsp/common/lx_types.h"
#include <cmath>

namespace orvt::lx {

struct gain {
    gn_t a1;       // current linear gain
    gn_t new_a1;   // target linear gain
    gn_t delta_a1; // step per sample
    int interp_count;
};

inline float db_to_gain(float gain_db) { return std::pow(10.0f, gain_db / 20.0f); }

// Every field 0: an uninitialised trim is silent.
inline void gain_init(gain* g) { *g = gain{0.0f, 0.0f, 0.0f, 0}; }

inline void gain_init_params(gain* g, float gain_db, float /*fs*/)
{
    g->a1 = g->new_a1 = db_to_gain(gain_db);
    g->interp_count = 0;
}

inline void gain_set_params(gain* g, float gain_db, float /*fs*/, int nsamples)
{
    g->new_a1 = db_to_gain(gain_db);
    g->delta_a1 = (g->new_a1 - g->a1) / static_cast<float>(nsamples);
    g->interp_count = nsamples;
}

inline float gain_run(gain* g, float x)
{
    const float y = x * g->a1;
    if (g->interp_count > 0) {
        g->a1 += g->delta_a1;
        if (--g->interp_count == 0)
            g->a1 = g->new_a1;
    }
    return y;
}

struct interp {
    float a1;       // current value
    float new_a1;   // target
    float delta_a1; // step per sample
    int interp_count;
};

inline void interp_init(interp* r, float value) { *r = interp{value, value, 0.0f, 0}; }

inline void interp_set_params(interp* r, float target, int nsamples)
{
    r->new_a1 = target;
    r->delta_a1 = (target - r->a1) / static_cast<float>(nsamples);
    r->interp_count = nsamples;
}

inline float interp_run(interp* r)
{
    if (r->interp_count != 0) {
        r->a1 += r->delta_a1;
        if (--r->interp_count == 0)
            r->a1 = r->new_a1;
    }
    return r->a1;
}

} // namespace orvt::lx
