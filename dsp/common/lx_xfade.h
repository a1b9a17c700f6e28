// Effect-in crossfader: a one-pole approach cut off within 5 % of its end, so switching
// the effect in or out never clicks and always lands exactly on 1 or 0.
#pragma once
#include "dsp/common/lx_types.h"
#include <cmath>

namespace orvt::lx {

struct xfade {
    xfade_t xfade_on_coef;  // step coefficient while fading in
    xfade_t xfade_off_coef; // step coefficient while fading out
    xfade_t xfade_acc;      // level of the effect path, 0..1
    xfade_t xfade_dir;      // 1 = effect in, 0 = effect out
    bool done;              // xfade_acc rests at xfade_dir
};

// Every engine fades over 20 ms each way.
inline constexpr float kXfadeTime_s = 0.02f;

inline void xfade_init(xfade* xf) { *xf = xfade{0.0f, 0.0f, 0.0f, 0.0f, false}; }

inline void xfade_set_coefs(xfade* xf, float on_time, float off_time, float fs)
{
    xf->xfade_on_coef = 3.0f * (1.0f / (on_time * fs));
    xf->xfade_off_coef = 3.0f * (1.0f / (off_time * fs));
}

// Rests at the requested state at once: no fade runs.
inline void xfade_init_params(xfade* xf, float on_time, float off_time, bool state, float fs)
{
    xfade_set_coefs(xf, on_time, off_time, fs);
    xf->xfade_acc = xf->xfade_dir = state ? 1.0f : 0.0f;
    xf->done = true;
}

// Starts a fade from wherever the level stands, also in the middle of another fade.
inline void xfade_set_params(xfade* xf, float on_time, float off_time, bool state, float fs)
{
    xfade_set_coefs(xf, on_time, off_time, fs);
    xf->xfade_dir = state ? 1.0f : 0.0f;
    xf->done = false;
}

// Once per sample, before the signal is mixed.
inline void xfade_update(xfade* xf)
{
    if (xf->done)
        return;
    xfade_t delta;
    if (xf->xfade_dir > 0.5f)
        delta = xf->xfade_on_coef - xf->xfade_on_coef * xf->xfade_acc;
    else
        delta = -(xf->xfade_off_coef * xf->xfade_acc);
    xf->xfade_acc += delta;
    if (std::fabs(xf->xfade_acc - xf->xfade_dir) < 0.05f) {
        xf->xfade_acc = xf->xfade_dir;
        xf->done = true;
    }
}

inline bool xfade_is_fully_off(const xfade* xf) { return xf->done && xf->xfade_acc < 0.5f; }
inline xfade_t xfade_get_dry_level(const xfade* xf) { return 1.0f - xf->xfade_acc; }

// Update and mix in one: effect × level + dry × (1 − level).
inline float xfade_run(xfade* xf, float wet_input, float dry_input)
{
    xfade_update(xf);
    return wet_input * xf->xfade_acc + dry_input * xfade_get_dry_level(xf);
}

} // namespace orvt::lx
