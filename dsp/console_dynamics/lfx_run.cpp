// The console dynamics' run form: lx_prc's steps taken stage by stage over a run.
#include "dsp/console_dynamics/lfx.h"

namespace orvt::lx::console_dynamics {

void CLFx::lx_prc_run(const float* inL, const float* inR, float* outL, float* outR, int* comp_leds, int* exp_leds,
                      int n) noexcept
{
    // While the effect is in, lx_prc never takes its pass-through way.
    if (!_enabled || n <= 0 || n > kMaxRun) {
        for (int i = 0; i < n; ++i)
            lx_prc(inL[i], inR[i], &outL[i], &outR[i], &comp_leds[i], &exp_leds[i]);
        return;
    }
    float d[2][kMaxRun], level[kMaxRun];
    for (int i = 0; i < n; ++i) {
        d[0][i] = polarity_run(&left_PolarityInverter, inL[i]);
        d[1][i] = polarity_run(&right_PolarityInverter, inR[i]);
        level[i] = rms_level(d[0][i], d[1][i]);
    }
    for (int i = 0; i < n; ++i)
        level[i] = gain_to_db_f(level[i]);
    for (int i = 0; i < n; ++i)
        level[i] = vca_control_db(level[i], &comp_leds[i], &exp_leds[i]);
    for (int i = 0; i < n; ++i)
        level[i] = db_to_gain_f(level[i]);
    for (int i = 0; i < n; ++i)
        output(d[0][i], d[1][i], level[i], &outL[i], &outR[i]);
}

} // namespace orvt::lx::console_dynamics
