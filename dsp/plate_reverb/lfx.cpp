// The plate reverb engine's set-up, recalculation and controls; the per-sample path is in lfx.h.
#include "dsp/plate_reverb/lfx.h"
#include "dsp/common/lx_smoothing.h"
#include <algorithm>
#include <cmath>
#include <new>

namespace orvt::lx::plate_reverb {
namespace {

// A non-finite value never reaches the engine; the others are held within range.
void store_control(float& pending, float value, control_range range)
{
    if (std::isfinite(value))
        pending = std::clamp(value, range.lo, range.hi);
}

// A NaN or infinity leaves the switch at its last pending state instead of counting as off.
void store_switch(bool& pending, float value)
{
    if (std::isfinite(value))
        pending = switch_counts_on(value);
}

void settle(xfade* left, xfade* right, bool state, float fs)
{
    xfade_init_params(left, kXfadeTime_s, kXfadeTime_s, state, fs);
    xfade_init_params(right, kXfadeTime_s, kXfadeTime_s, state, fs);
}

void start_fade(xfade* left, xfade* right, bool state, float fs)
{
    xfade_set_params(left, kXfadeTime_s, kXfadeTime_s, state, fs);
    xfade_set_params(right, kXfadeTime_s, kXfadeTime_s, state, fs);
}

// One smoothing step toward the pending value; true when the value moved.
bool smooth(float& current, float pending)
{
    // parameter_interp reports movement through this flag, and lx_recalc derives coefficients
    // again only when it is set.
    int active = 0;
    current = parameter_interp(pending, current, &active);
    return active != 0;
}

} // namespace

CLFx::CLFx() noexcept
{
    for (xfade* x : {&bypass_xfaderL, &bypass_xfaderR, &wet_xfaderL, &wet_xfaderR, &clean_xfaderL, &clean_xfaderR})
        xfade_init(x);
    for (gain* g : {&input_trimL, &input_trimR, &output_trimL, &output_trimR})
        gain_init(g);
    for (amp* a : {&input_amp, &output_ampL, &output_ampR})
        amp_init(a);
    for (interp* r : {&wet_interp1, &wet_interp2, &dry_interp})
        interp_init(r, 0.0f);
    combFilters = comb_bank{};
    combFilters.dcoef2 = 1.0f;
    for (allpass* a : {allPassesL, allPassesR})
        for (int k = 0; k < 4; ++k)
            a[k] = allpass{0.5f, nullptr, 0, 0};
    preDelay = delay{0.0f, 1.0f, 1.0f, 0.0f, nullptr, 0, 0, 0};
    // Runs last because it builds on the records initialised above and points the null line
    // buffers into a block. A constructor cannot return the result, so lxg_ready() tells whether
    // the lines exist.
    lx_init(48000.0f);
}

bool CLFx::lx_init(float fs) noexcept
{
    if (!lx_rate_supported(fs))
        return false;
    _fsample_rate = fs;
    // Must come before the set-up below, which reads the current values. It also leaves no switch
    // difference for the next lx_recalc to turn into a fade.
    take_pending_values();

    const int adj = size_factor(fs);
    bool lines_fit = true;
    // Rates that share a size factor reuse the block, so a new one is allocated only when the
    // factor changes or none exists yet.
    if (adj != _line_adj || !_lines) {
        const std::size_t count = line_floats(adj);
        // The new block must exist before the old one goes: on failure the old lines stay.
        std::unique_ptr<float[]> fresh(new (std::nothrow) float[count]);
        if (fresh) {
            _lines = std::move(fresh);
            _line_count = count;
            _line_adj = adj;
        } else {
            lines_fit = false;
        }
    }
    // Uses _line_adj, not adj: after a failed allocation the two differ, and the old block only
    // has room for its own factor. It also runs for a reused block, to reset indices and comb
    // states that lx_clear() leaves alone.
    if (_lines)
        size_lines(_line_adj);
    lx_clear();

    preDelay.feedback = 0.0f;
    // Needs the buffer_size that size_lines() has just set. Current and target delay are made
    // equal, with no step and no count, so the pre-delay starts without a ramp.
    preDelay.delay_time = preDelay.new_delay_time = predelay_samples(_predelay, fs, preDelay.buffer_size);
    preDelay.delta_delay_time = 0.0f;
    preDelay.interp_count = 0;

    for (gain* g : {&input_trimL, &input_trimR})
        gain_init_params(g, _ingaindB, fs);
    for (gain* g : {&output_trimL, &output_trimR})
        gain_init_params(g, _outgaindB, fs);
    settle(&bypass_xfaderL, &bypass_xfaderR, _bypass, fs);
    settle(&wet_xfaderL, &wet_xfaderR, _wet_only, fs);
    settle(&clean_xfaderL, &clean_xfaderR, _kill, fs);

    const mix_gains g = mix_law(_mix);
    _wetCOEFF = g.wet;
    _dryCOEFF = g.dry;
    _widthCOEFF = _diffusion / 100.0f;
    // The first gain weighs a side's own reverberation and the second the other side's; together
    // they always make _wetCOEFF. Width 100 gives 1 and 0, width 50 gives 0.75 and 0.25, and width
    // 0 gives 0.5 and 0.5, which is the same reverberation on both sides.
    interp_init(&wet_interp1, (_widthCOEFF * 0.5f + 0.5f) * _wetCOEFF);
    interp_init(&wet_interp2, (1.0f - _widthCOEFF) * 0.5f * _wetCOEFF);
    interp_init(&dry_interp, _dryCOEFF);

    set_damping();
    set_comb_feedback();
    for (amp* a : {&input_amp, &output_ampL, &output_ampR})
        a->clip = false;
    return lines_fit && _lines != nullptr;
}

void CLFx::take_pending_values()
{
    _time = _new_time;
    _damp = _new_damp;
    _mix = _new_mix;
    _diffusion = _new_diffusion;
    _ingaindB = _new_ingaindB;
    _outgaindB = _new_outgaindB;
    _predelay = _new_predelay;
    _kill = _new_kill;
    _wet_only = _new_wet_only;
    _bypass = _new_bypass;
}

// Cuts the block into the sixteen combs, eight all-passes and the pre-delay, indices at 0.
void CLFx::size_lines(int adj)
{
    float* next = _lines.get();
    // Hands out consecutive pieces without checking the end of the block, so the lengths cut here
    // must add up to no more than line_floats(adj). Change the two together.
    auto cut = [&next](int length) {
        float* line = next;
        next += length;
        return line;
    };
    for (int side = 0; side < 2; ++side) {
        // Lengthens each right-hand line against its left-hand twin, so the two sides ring
        // differently from the same summed input. It is scaled by adj along with the base length.
        const int spread = side * kStereoSpread;
        allpass* allpasses = side == 0 ? allPassesL : allPassesR;
        for (int k = 0; k < 8; ++k) {
            const int c = side * 8 + k;
            combFilters.size[c] = (kCombLengths[k] + spread) * adj;
            combFilters.buffer[c] = cut(combFilters.size[c]);
            combFilters.idx[c] = 0;
            combFilters.store[c] = 0.0f;
        }
        for (int k = 0; k < 4; ++k) {
            allpasses[k].size = (kAllPassLengths[k] + spread) * adj;
            allpasses[k].buffer = cut(allpasses[k].size);
            allpasses[k].idx = 0;
            allpasses[k].feedback = 0.5f;
        }
    }
    preDelay.buffer_size = kPreDelayLength * adj;
    preDelay.buffer = cut(preDelay.buffer_size);
    preDelay.write_idx = 0;
}

void CLFx::lx_clear() noexcept
{
    // _line_count describes the block actually held, so the fill stays within it even when a later
    // allocation has failed.
    if (_lines)
        std::fill_n(_lines.get(), _line_count, 0.0f);
}

void CLFx::set_comb_feedback()
{
    // One value serves all sixteen combs and applies from the next sample without a ramp; the
    // gradual change comes from smooth() moving _time in small steps.
    _sizeCOEFF = comb_feedback(_time);
    combFilters.feedback = _sizeCOEFF;
}

void CLFx::set_damping()
{
    // The two coefficients add up to 1, for example 0.25 and 0.75, so the low-pass in each comb
    // loop passes a steady signal at unity gain. Damping then shortens the highs while the comb
    // feedback alone sets the decay of the lows.
    _hf_dampingCOEFF = damping_coef(_damp, _fsample_rate);
    combFilters.dcoef1 = _hf_dampingCOEFF;
    combFilters.dcoef2 = 1.0f - _hf_dampingCOEFF;
}

void CLFx::set_predelay_ramp(int n)
{
    preDelay.feedback = 0.0f;
    preDelay.new_delay_time = predelay_samples(_predelay, _fsample_rate, preDelay.buffer_size);
    // Starts from the delay in use now, so a new target never makes the delay jump. Going from 480
    // to 544 samples with n = 64 moves it by 1 per sample. n must be above zero.
    preDelay.delta_delay_time = (preDelay.new_delay_time - preDelay.delay_time) / static_cast<float>(n);
    preDelay.interp_count = n;
}

void CLFx::set_level_ramps(int n)
{
    // These gains depend on both mix and width, so a move of either comes through here. When both
    // move in one lx_recalc, the second call sees both new coefficients.
    interp_set_params(&wet_interp1, (_widthCOEFF * 0.5f + 0.5f) * _wetCOEFF, n);
    interp_set_params(&wet_interp2, (1.0f - _widthCOEFF) * 0.5f * _wetCOEFF, n);
    interp_set_params(&dry_interp, _dryCOEFF, n);
}

void CLFx::lx_recalc(int n) noexcept
{
    // Call this before the n samples it covers. Each control takes one smoothing step per call, so
    // its speed depends on how often this runs, while delay and gains ramp across the n samples.
    const float fs = _fsample_rate;
    if (smooth(_time, _new_time))
        set_comb_feedback();
    if (smooth(_damp, _new_damp))
        set_damping();
    if (smooth(_predelay, _new_predelay))
        set_predelay_ramp(n);
    if (smooth(_mix, _new_mix)) {
        const mix_gains g = mix_law(_mix);
        _wetCOEFF = g.wet;
        _dryCOEFF = g.dry;
        set_level_ramps(n);
    }
    if (smooth(_diffusion, _new_diffusion)) {
        _widthCOEFF = _diffusion / 100.0f;
        set_level_ramps(n);
    }
    if (smooth(_outgaindB, _new_outgaindB))
        for (gain* g : {&output_trimL, &output_trimR})
            gain_set_params(g, _outgaindB, fs, n);
    if (smooth(_ingaindB, _new_ingaindB))
        for (gain* g : {&input_trimL, &input_trimR})
            gain_set_params(g, _ingaindB, fs, n);
    // Switches are compared, not smoothed: a change starts one fade, and a switch flipped and
    // returned between two calls goes unnoticed. _kill also cuts the reverberator's input from the
    // next sample, while the fade handles the clean signal.
    if (_new_kill != _kill) {
        _kill = _new_kill;
        start_fade(&clean_xfaderL, &clean_xfaderR, _kill, fs);
    }
    if (_new_wet_only != _wet_only) {
        _wet_only = _new_wet_only;
        start_fade(&wet_xfaderL, &wet_xfaderR, _wet_only, fs);
    }
    if (_new_bypass != _bypass) {
        _bypass = _new_bypass;
        start_fade(&bypass_xfaderL, &bypass_xfaderR, _bypass, fs);
        // The effect always fades in from empty lines; switching out lets the tail fade.
        if (_bypass)
            lx_clear();
    }
}

// The setters write only pending values. lx_recalc moves toward them step by step, whereas lx_init
// adopts them at once.
void CLFx::lxs_decay(float seconds) noexcept { store_control(_new_time, seconds, kDecayRange_s); }
void CLFx::lxs_hf_damp(float damp) noexcept { store_control(_new_damp, damp, kDampRange); }
void CLFx::lxs_wet_dry(float percent) noexcept { store_control(_new_mix, percent, kPercentRange); }
void CLFx::lxs_pre_delay(float ms) noexcept { store_control(_new_predelay, ms, kPreDelayRange_ms); }
void CLFx::lxs_width(float percent) noexcept { store_control(_new_diffusion, percent, kPercentRange); }
void CLFx::lxs_in_trim(float db) noexcept { store_control(_new_ingaindB, db, kTrimRange_db); }
void CLFx::lxs_out_trim(float db) noexcept { store_control(_new_outgaindB, db, kTrimRange_db); }
void CLFx::lxs_wet_only_switch(float value) noexcept { store_switch(_new_wet_only, value); }
void CLFx::lxs_kill_switch(float value) noexcept { store_switch(_new_kill, value); }
void CLFx::lxs_bypass_switch(float value) noexcept { store_switch(_new_bypass, value); }

bool CLFx::lxg_clip() noexcept
{
    // Read before the flags are cleared below. They stay set until asked for, so several clipped
    // samples between two calls give a single true.
    const bool fired = input_amp.clip || output_ampL.clip || output_ampR.clip;
    for (amp* a : {&input_amp, &output_ampL, &output_ampR})
        a->clip = false;
    return fired;
}

} // namespace orvt::lx::plate_reverb
