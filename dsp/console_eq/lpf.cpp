// Design of the 100 kHz low-pass.
#include "dsp/console_eq/lpf.h"

namespace orvt::lx::console_eq {

void lpf_init_params(lpf* lp, double fc, double fs)
{
    constexpr double kPi = 3.141592653589793;
    const double w = 6.283185307179586 * fc / fs;
    double a2, b1, c0, d0;
    if (w > kPi) {
        // The pole lies above Nyquist: a one-pole with its -3 dB point at Nyquist, blended
        // with the dry input so the gain at Nyquist is exactly the analogue pole's there.
        const double h = 1.0 / std::sqrt(kPi * kPi / (w * w) + 1.0);
        d0 = (1.0 - h) / 0.29289321881345254; // 1 - 1/sqrt(2)
        c0 = 1.0 - d0;
        a2 = 0.1715728752538097; // 3 - 2 sqrt(2)
        b1 = 0.8284271247461903; // 2 sqrt(2) - 2
    } else {
        const double c = 2.0 - std::cos(w);
        a2 = c - std::sqrt(c * c - 1.0);
        b1 = 1.0 - a2;
        d0 = 1.0;
        c0 = 0.0;
    }
    lp->a2 = splat(a2);
    lp->b1 = splat(b1);
    lp->b2 = splat(0.0);
    lp->c0 = splat(c0);
    lp->d0 = splat(d0);
    lp->y1 = lp->x1 = splat(0.0);
}

} // namespace orvt::lx::console_eq
