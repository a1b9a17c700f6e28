// The fixed gentle low-pass after the bands, modelled on a 100 kHz analogue pole; both
// channels in one record (lanes.h).
#pragma once
#include "dsp/console_eq/lanes.h"
#include <cmath>

namespace orvt::lx::console_eq {

// Fixed for a sample rate, so it carries no coefficient ramp.
struct lpf {
    lanes a2;     // pole of the one-pole stage
    lanes b1, b2; // feed-forward of the one-pole stage (current, previous input)
    lanes c0;     // weight of the unfiltered input
    lanes d0;     // weight of the one-pole stage
    lanes y1, x1;
};

inline constexpr double kLowPassCorner_hz = 100000.0;

inline void lpf_init(lpf* lp) { *lp = lpf{}; }

void lpf_init_params(lpf* lp, double fc, double fs);

// One sample of both channels: the one-pole stage blended with the dry input.
inline lanes lpf_run(lpf* lp, lanes x)
{
    const lanes s = flush_to_zero(lp->b1 * x + lp->b2 * lp->x1 + lp->a2 * lp->y1);
    lp->y1 = s;
    lp->x1 = x;
    return lp->d0 * s + lp->c0 * x;
}

// As biquad_recover: a non-finite history restarts from silence.
inline bool lpf_recover(lpf* lp)
{
    const lanes sum = lp->x1 + lp->y1;
    if (std::isfinite(sum[0]) && std::isfinite(sum[1]))
        return false;
    lp->x1 = lp->y1 = splat(0.0);
    return true;
}

} // namespace orvt::lx::console_eq
