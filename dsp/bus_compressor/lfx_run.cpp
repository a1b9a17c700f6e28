// The bus compressor's run form: lx_prc's steps taken stage by stage over a run.
#include "dsp/bus_compressor/lfx.h"

namespace orvt::lx::bus_compressor {

void CLFx::lx_prc_run(const float* inL, const float* inR, float* outL, float* outR, float* meter_out, int n) noexcept
{
    // While the compressor is in, its crossfaders are never fully off, so lx_prc never takes
    // its pass-through way.
    if (!_enabled || n <= 0 || n > kMaxRun) {
        for (int i = 0; i < n; ++i)
            lx_prc(inL[i], inR[i], &outL[i], &outR[i], &meter_out[i]);
        return;
    }
    float d[2][kMaxRun], control[kMaxRun], meter_target[kMaxRun];
    for (int i = 0; i < n; ++i) {
        d[0][i] = polarity_run(&left_PolarityInverter, inL[i]);
        d[1][i] = polarity_run(&right_PolarityInverter, inR[i]);
        control[i] = detect(d[0][i], d[1][i], &meter_target[i]);
    }
    for (int i = 0; i < n; ++i)
        control[i] = vca_gain(control[i]);
    for (int i = 0; i < n; ++i)
        output(d[0][i], d[1][i], control[i], meter_target[i], &outL[i], &outR[i], &meter_out[i]);
}

} // namespace orvt::lx::bus_compressor
