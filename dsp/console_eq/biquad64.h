// The console EQ's double-precision second-order section and its four designs. One record
// holds a band of both channels (lanes.h); both channels always get the same design, ramp
// and switch, so the counts are shared. Feedback coefficients are stored with the sign that
// makes the recursion add: H(z) = (b0 + b1 z^-1 + b2 z^-2) / (1 - a1 z^-1 - a2 z^-2).
#pragma once
#include "dsp/console_eq/lanes.h"
#include <cmath>

namespace orvt::lx::console_eq {

// One design, feedback in the stored (additive) sign.
struct bq_coefs {
    double b0, b1, b2, a1, a2;
};

struct biquad {
    lanes a1, a2, b0, b1, b2;
    lanes x1, x2, y1, y2;
    // Second coefficient set and its history, running only during a design switch.
    lanes spa1, spa2, spb0, spb1, spb2;
    lanes spx1, spx2, spy1, spy2;
    lanes u, v; // weights of the main and the second set during a switch
    lanes new_a1, new_a2, new_b0, new_b1, new_b2;
    lanes new_u, new_v;
    lanes delta_a1, delta_a2, delta_b0, delta_b1, delta_b2;
    lanes delta_u, delta_v;
    int interp_count; // samples left in the coefficient ramp
    int sw_count;     // samples left in a switch
};

// Length of a bell/shelf switch, samples.
inline constexpr int kSwitchLength = 512;

// Every field 0: silence, no ramp, no switch.
inline void biquad_init(biquad* bq) { *bq = biquad{}; }

// A design that takes effect at once (coefficients and targets); history and switch stay.
void biquad_init_params(biquad* bq, const bq_coefs& c);

// A design reached by a linear ramp over exactly `nsamples` samples.
void biquad_set_params(biquad* bq, const bq_coefs& c, int nsamples);

// Fades from the running design (which keeps ramping) to `c`, which starts from silence,
// linearly over `nsamples`; then `c` runs alone and any ramp of the old design is dropped.
void biquad_switch(biquad* bq, const bq_coefs& c, int nsamples);

// The recursion of one coefficient set: the products summed in this order, then the guard.
inline lanes biquad_output(lanes b0, lanes b1, lanes b2, lanes a1, lanes a2, lanes x, lanes x1, lanes x2, lanes y1,
                           lanes y2)
{
    return flush_to_zero(b0 * x + b1 * x1 + b2 * x2 + a1 * y1 + a2 * y2);
}

// One sample of both channels. The output uses the coefficients from before this sample's
// ramp step.
inline lanes biquad_run(biquad* bq, lanes x)
{
    lanes y = biquad_output(bq->b0, bq->b1, bq->b2, bq->a1, bq->a2, x, bq->x1, bq->x2, bq->y1, bq->y2);
    bq->x2 = bq->x1;
    bq->x1 = x;
    bq->y2 = bq->y1;
    bq->y1 = y;
    if (bq->sw_count > 0) {
        const lanes ys =
            biquad_output(bq->spb0, bq->spb1, bq->spb2, bq->spa1, bq->spa2, x, bq->spx1, bq->spx2, bq->spy1, bq->spy2);
        bq->spx2 = bq->spx1;
        bq->spx1 = x;
        bq->spy2 = bq->spy1;
        bq->spy1 = ys;
        const lanes out = y * bq->u + ys * bq->v;
        bq->u = bq->u + bq->delta_u;
        bq->v = bq->v + bq->delta_v;
        if (--bq->sw_count == 0) {
            bq->a1 = bq->new_a1 = bq->spa1;
            bq->a2 = bq->new_a2 = bq->spa2;
            bq->b0 = bq->new_b0 = bq->spb0;
            bq->b1 = bq->new_b1 = bq->spb1;
            bq->b2 = bq->new_b2 = bq->spb2;
            bq->x2 = bq->spx2;
            bq->y1 = bq->spy1;
            bq->y2 = bq->spy2;
            bq->u = bq->new_u;
            bq->v = bq->new_v;
            bq->interp_count = 0;
        }
        y = out;
    }
    if (bq->interp_count > 0) {
        bq->a1 = bq->a1 + bq->delta_a1;
        bq->a2 = bq->a2 + bq->delta_a2;
        bq->b0 = bq->b0 + bq->delta_b0;
        bq->b1 = bq->b1 + bq->delta_b1;
        bq->b2 = bq->b2 + bq->delta_b2;
        if (--bq->interp_count == 0) {
            bq->a1 = bq->new_a1;
            bq->a2 = bq->new_a2;
            bq->b0 = bq->new_b0;
            bq->b1 = bq->new_b1;
            bq->b2 = bq->new_b2;
        }
    }
    return y;
}

// A section whose history turned non-finite (a NaN or infinity fed in, or an overflow) would
// keep it for ever; it restarts from silence instead. Cheap enough for once per run, not
// meant for every sample. True when it restarted.
inline bool biquad_recover(biquad* bq)
{
    const lanes sum = bq->x1 + bq->x2 + bq->y1 + bq->y2 + bq->spx1 + bq->spx2 + bq->spy1 + bq->spy2;
    if (std::isfinite(sum[0]) && std::isfinite(sum[1]))
        return false;
    bq->x1 = bq->x2 = bq->y1 = bq->y2 = splat(0.0);
    bq->spx1 = bq->spx2 = bq->spy1 = bq->spy2 = splat(0.0);
    return true;
}

// The designs (fc and gain in Hz and dB, fs in Hz). None fails: every design ends in
// guard_design, so arithmetic that broke down never reaches the signal.
//
// Peaking filter with prescribed Nyquist gain, the Nyquist gain taken from the
// analogue bell with this Q: HMF, LMF and the LF bell.
bq_coefs afmPEAK_P3(double fc, double gain_db, double Q, double fs);
// Peaking filter whose Nyquist gain is softened toward the peak gain, with Q corrected in up
// to ten passes until the band edge sits at half the peak gain in dB: the HF bell.
bq_coefs afm4000HF_BELL(double fc, double gain_db, double Q, double fs);
// Analogue second-order shelves, bilinear with pre-warping, Nyquist gain matched and pole
// and zero Q fitted in up to ten passes.
bq_coefs afmHIGH_SHELF_CORNER(double fc, double gain_db, double Q, double fs);
bq_coefs afmLOW_SHELF_CORNER(double fc, double gain_db, double Q, double fs);

// Each non-finite coefficient (NaN or infinite) falls back to the wire's: b0 1, the others 0.
bq_coefs guard_design(bq_coefs c);

// The designs loaded into a section at once or as a ramp over `nsamples`.
void afm4000HF_BELL_init_params(biquad* bq, double fc, double gain_db, double Q, double fs);
void afmPEAK_P3_init_params(biquad* bq, double fc, double gain_db, double Q, double fs);
void afmHIGH_SHELF_CORNER_init_params(biquad* bq, double fc, double gain_db, double Q, double fs);
void afmLOW_SHELF_CORNER_init_params(biquad* bq, double fc, double gain_db, double Q, double fs);
void afm4000HF_BELL_set_params(biquad* bq, double fc, double gain_db, double Q, double fs, int nsamples);
void afmPEAK_P3_set_params(biquad* bq, double fc, double gain_db, double Q, double fs, int nsamples);
void afmHIGH_SHELF_CORNER_set_params(biquad* bq, double fc, double gain_db, double Q, double fs, int nsamples);
void afmLOW_SHELF_CORNER_set_params(biquad* bq, double fc, double gain_db, double Q, double fs, int nsamples);

} // namespace orvt::lx::console_eq
