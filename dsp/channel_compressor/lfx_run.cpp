// The channel compressor's run form: lx_prc's steps taken stage by stage over a run.
#include "dsp/channel_compressor/lfx.h"

namespace orvt::lx::channel_compressor {

void CLFx::lx_prc_run(const float* inL, const float* inR, float* outL, float* outR, float* aux_out, float* gain_out,
                      int n) noexcept
{
    // settled_out() stays false while the compressor is in; without ramps the threshold and
    // ratio hold for the whole run.
    const bool staged = _comp_enabled && _threshold_count == 0 && _ratio_count == 0 && n > 0 && n <= kMaxRun;
    if (!staged) {
        for (int i = 0; i < n; ++i)
            lx_prc(inL[i], inR[i], &outL[i], &outR[i], &aux_out[i], &gain_out[i]);
        return;
    }
    float x[2][kMaxRun], env[kMaxRun];
    for (int i = 0; i < n; ++i) {
        const float xL = polarity_run(&left_PolarityInverter, gain_run(&left_InGain, inL[i]));
        const float xR = polarity_run(&right_PolarityInverter, gain_run(&right_InGain, inR[i]));
        float d;
        if (_sidechain_hpf)
            d = std::max(std::fabs(biquad_run(&leftSidechainHPF, xL)), std::fabs(biquad_run(&rightSidechainHPF, xR)));
        else
            d = std::max(std::fabs(xL), std::fabs(xR));
        _env_standby = follow(_env_standby, d, _atk_coef, _rel_coef);
        _env = follow(_env, d, _atk_coef, _rel_coef);
        x[0][i] = xL;
        x[1][i] = xR;
        env[i] = _env;
    }

    if (_ratio != _slope.ratio)
        _slope = gain_law_slope_for(_ratio, kMaxReduction_db);
    const float threshold_db = _threshold - kThresholdOffset_db;
    for (int i = 0; i < n; ++i) {
        const float level_db = gain_to_db_f(env[i] + 1e-24f);
        gain_out[i] = db_to_gain_f(gain_law_bender(level_db, threshold_db, _slope, kMaxReduction_db));
        aux_out[i] = 0.0f;
    }
    _last_gain = gain_out[n - 1];

    for (int i = 0; i < n; ++i) {
        const float g = gain_out[i];
        const float wL = soft_saturate(gain_run(&left_MakeupGain, g * x[0][i]) / 3.0f);
        const float wR = soft_saturate(gain_run(&right_MakeupGain, g * x[1][i]) / 3.0f);
        outL[i] = xfade_run(&left_BypassXFader, gain_run(&left_OutTrimGain, wL), inL[i]);
        outR[i] = xfade_run(&right_BypassXFader, gain_run(&right_OutTrimGain, wR), inR[i]);
    }
}

} // namespace orvt::lx::channel_compressor
