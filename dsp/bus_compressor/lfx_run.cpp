// The bus compressor's run form: lx_prc's steps over a run in one loop, the detector's state
// in registers and the two channels' side-chain filter, level and output stage side by side
// in one SIMD register, the same operations in each lane.
#include "dsp/bus_compressor/lfx.h"

namespace orvt::lx::bus_compressor {
namespace {

// Lane 0 the left channel, lane 1 the right; the chain's own values live in lane 0 of a
// register of their own. Every select below stands for a branch of lx_prc: both sides are
// computed and one is kept, since the signal decides these branches and a mispredicted one
// costs the loop more than computing both.
__m128 select(__m128 mask, __m128 a, __m128 b) { return _mm_or_ps(_mm_and_ps(mask, a), _mm_andnot_ps(mask, b)); }
constexpr __m128 splat(float v) { return __m128{v, v, v, v}; }
__m128 lanes_of(float left, float right) { return _mm_setr_ps(left, right, 0.0f, 0.0f); }

// saturator_curve per lane, with its operations in their order.
__m128 saturator_curve2(__m128 u)
{
    const __m128 twenty_seven = splat(27.0f);
    const __m128 curve = _mm_div_ps(_mm_mul_ps(u, _mm_add_ps(_mm_mul_ps(u, u), twenty_seven)),
                                    _mm_add_ps(_mm_mul_ps(_mm_mul_ps(splat(9.0f), u), u), twenty_seven));
    const __m128 low = _mm_cmplt_ps(u, splat(-3.0f)), high = _mm_cmpgt_ps(u, splat(3.0f));
    return select(low, splat(-1.0f), select(high, splat(1.0f), curve));
}

// The side-chain high-pass of both channels (biquad_run without a ramp, which it never has).
struct hpf_pair {
    __m128 b0, b1, b2, a1, a2, x1, x2, y1, y2;
    hpf_pair(const biquad& l, const biquad& r)
        : b0(lanes_of(l.b0, r.b0)), b1(lanes_of(l.b1, r.b1)), b2(lanes_of(l.b2, r.b2)), a1(lanes_of(l.a1, r.a1)),
          a2(lanes_of(l.a2, r.a2)), x1(lanes_of(l.x1, r.x1)), x2(lanes_of(l.x2, r.x2)), y1(lanes_of(l.y1, r.y1)),
          y2(lanes_of(l.y2, r.y2))
    {
    }
    __m128 run(__m128 x)
    {
        const __m128 y = flush_tiny(_mm_add_ps(
            _mm_add_ps(_mm_add_ps(_mm_add_ps(_mm_mul_ps(b0, x), _mm_mul_ps(b1, x1)), _mm_mul_ps(b2, x2)),
                       _mm_mul_ps(a1, y1)),
            _mm_mul_ps(a2, y2)));
        x2 = x1;
        x1 = x;
        y2 = y1;
        y1 = y;
        return y;
    }
    void store(biquad& l, biquad& r) const
    {
        const auto lane = [](__m128 v, int k) {
            return k == 0 ? _mm_cvtss_f32(v) : _mm_cvtss_f32(_mm_shuffle_ps(v, v, 1));
        };
        for (int k = 0; k < 2; ++k) {
            biquad& b = k == 0 ? l : r;
            b.x1 = lane(x1, k);
            b.x2 = lane(x2, k);
            b.y1 = lane(y1, k);
            b.y2 = lane(y2, k);
        }
    }
};

// Lane 0 of the chain's own registers.
__m128 lane0(float v) { return _mm_set_ss(v); }

// sch_level on both lanes: |clamp(v, -c, c)| is min(c, |v|) for every v, NaN included (min
// keeps its second operand when either is NaN), one step fewer. The larger lane as std::max
// takes it: the right one only when the left is below it.
__m128 level_of(__m128 h, __m128 gsc)
{
    const __m128 v = _mm_mul_ps(_mm_mul_ps(h, _mm_shuffle_ps(gsc, gsc, 0)), splat(0.70212764f));
    const __m128 magnitude = _mm_min_ps(splat(kSidechainClip), _mm_andnot_ps(splat(-0.0f), v));
    return _mm_max_ss(_mm_shuffle_ps(magnitude, magnitude, 1), magnitude);
}

// sch_target for the run's ratio position, its branches as selects.
__m128 target_of(__m128 level, __m128 cffbk, __m128 offset, int ratio)
{
    const __m128 x = _mm_sub_ss(_mm_mul_ss(level, cffbk), offset);
    const __m128 straight = _mm_xor_ps(x, lane0(-0.0f));
    __m128 target;
    if (ratio == 0) {
        const __m128 w = _mm_div_ss(_mm_sub_ss(lane0(kKneeJoin), x), lane0(kKneeScale));
        const __m128 knee = _mm_sub_ss(
            _mm_mul_ss(_mm_div_ss(_mm_mul_ss(w, _mm_add_ss(_mm_mul_ss(w, w), lane0(27.0f))),
                                  _mm_add_ss(_mm_mul_ss(_mm_mul_ss(lane0(9.0f), w), w), lane0(27.0f))),
                       lane0(kKneeScale)),
            lane0(kKneeJoin));
        const __m128 bent = select(_mm_cmplt_ss(w, lane0(-3.0f)), lane0(kKneeFloor), knee);
        target = select(_mm_cmpgt_ss(x, lane0(kKneeJoin)), bent, straight);
    } else if (ratio == 1 || ratio == 2) {
        target = straight;
    } else {
        target = _mm_setzero_ps();
    }
    return _mm_min_ss(lane0(kTargetCeiling), target);
}

} // namespace

// While the compressor is in and no ramp runs but the threshold and make-up voltages', with
// the slow integrator either in play (Auto) or empty for the whole run (a fixed release once
// the last attack has folded it in): lx_prc's steps with the detector in a local copy, whose
// state stays in registers (the outputs could alias the members, which would send every turn
// of the feedback loop through memory), and the channels side by side.
template <bool kAuto>
void CLFx::run_resting(const float* inL, const float* inR, float* outL, float* outR, float* meter_out, int n) noexcept
{
    const __m128 pol = lanes_of(left_PolarityInverter.a, right_PolarityInverter.a), input_scale = splat(kInputScale);
    const bool filtered = _sidechain_hpf;
    hpf_pair hpf(leftSidechainHPF, rightSidechainHPF);

    SCh det = sideChain;
    const __m128 cffbk = lane0(det.cffbk), offset = lane0(12.0f * det.cfoff);
    const __m128 a_atk1 = lane0(det.a_atk1), a_atk2 = lane0(det.a_atk2), a_rel1 = lane0(det.a_rel1),
                 a_rel2 = lane0(det.a_rel2);
    __m128 vcy = lane0(det.VCy), vcy1 = lane0(det.VCy1), vcy2 = lane0(det.VCy2);
    // The side-chain VCAs' voltage, negated: the next sample's gain is vca_gain_negated of it.
    float sc_negated = -_sc_ctrl;
    float gsc = 0.0f, gv = 0.0f;

    const __m128 inref = lanes_of(leftSAT.inref, rightSAT.inref), outref = lanes_of(leftSAT.outref, rightSAT.outref);
    const __m128 output_scale1 = splat(kOutputScale1), output_scale2 = splat(kOutputScale2);
    const __m128 trim = lanes_of(left_OutTrimGain.a1, right_OutTrimGain.a1);
    const __m128 level = lanes_of(left_BypassXFader.xfade_acc, right_BypassXFader.xfade_acc);
    const __m128 dry_level =
        lanes_of(xfade_get_dry_level(&left_BypassXFader), xfade_get_dry_level(&right_BypassXFader));
    const float meter_coef = _meter_coef;
    float meter = _meter_val;

    for (int i = 0; i < n; ++i) {
        // Off the loop's chain: the dry pair and the side chain's input.
        const __m128 d = _mm_mul_ps(lanes_of(inL[i], inR[i]), pol);
        const __m128 sc_in = _mm_mul_ps(d, input_scale);
        const __m128 h = filtered ? hpf.run(sc_in) : sc_in;

        // The chain: side-chain VCA gain, level, static curve, ballistics. Attack and release
        // stay a branch: a release does not wait for the level, so the loop runs ahead through
        // the releases the branch predicts.
        gsc = vca_gain_negated(sc_negated);
        const __m128 dt = _mm_sub_ss(target_of(level_of(h, lane0(gsc)), cffbk, offset, det.sc_ratio), vcy);
        if (_mm_cvtss_f32(dt) <= -kFlushBelow) { // false for NaN, as in sch_ballistics
            vcy1 = flush_tiny(_mm_add_ss(vcy1, _mm_mul_ss(a_atk1, dt)));
            if constexpr (kAuto)
                vcy2 = flush_tiny(_mm_add_ss(vcy2, _mm_mul_ss(a_atk2, dt)));
        } else {
            vcy1 = flush_tiny(_mm_sub_ss(vcy1, _mm_mul_ss(a_rel1, vcy1)));
            if constexpr (kAuto)
                vcy2 = flush_tiny(_mm_sub_ss(vcy2, _mm_mul_ss(a_rel2, vcy2)));
        }
        if constexpr (kAuto)
            vcy = flush_tiny(_mm_add_ss(vcy1, vcy2));
        else
            vcy = vcy1; // plus an empty slow integrator: vcy1 is flushed already
        const float v = _mm_cvtss_f32(vcy);
        const sch_voltages volts = sch_ramp_run(&det);
        sc_negated = (v + 0.2777778f * volts.Vth) * 0.3918023f;

        // Off the chain again: the needle's target, the main VCAs and the output stage.
        const float q = v / 4.3333335f;
        const float meter_target = q < -1.5f ? kMeterFull : -q / 0.06f;
        gv = vca_gain(-(0.21276596f * volts.Vmg + v) * 0.3918023f);
        const __m128 y = _mm_mul_ps(_mm_mul_ps(_mm_mul_ps(sc_in, _mm_set1_ps(gv)), output_scale1), output_scale2);
        const __m128 wet = _mm_mul_ps(_mm_mul_ps(saturator_curve2(_mm_mul_ps(y, inref)), outref), trim);
        const __m128 out = _mm_add_ps(_mm_mul_ps(wet, level), _mm_mul_ps(d, dry_level));
        outL[i] = _mm_cvtss_f32(out);
        outR[i] = _mm_cvtss_f32(_mm_shuffle_ps(out, out, 1));
        meter = flush_tiny(meter + (meter_target - meter) * meter_coef);
        meter_out[i] = meter;
    }

    if (filtered)
        hpf.store(leftSidechainHPF, rightSidechainHPF);
    det.VCy = _mm_cvtss_f32(vcy);
    det.VCy1 = _mm_cvtss_f32(vcy1);
    det.VCy2 = _mm_cvtss_f32(vcy2);
    sideChain = det;
    _sc_ctrl = -sc_negated;
    _meter_val = meter;
    if (n > 0) {
        leftschVCA.a1 = rightschVCA.a1 = gsc;
        leftVCA.a1 = rightVCA.a1 = gv;
    }
}

void CLFx::lx_prc_run(const float* inL, const float* inR, float* outL, float* outR, float* meter_out, int n) noexcept
{
    // While the compressor is in, its crossfaders are never fully off, so lx_prc never takes
    // its pass-through way; at rest they stand at 1.
    const bool resting = _enabled && left_BypassXFader.done && right_BypassXFader.done &&
                         left_PolarityInverter.interp_count == 0 && right_PolarityInverter.interp_count == 0 &&
                         left_OutTrimGain.interp_count == 0 && right_OutTrimGain.interp_count == 0 &&
                         leftSidechainHPF.interp_count == 0 && rightSidechainHPF.interp_count == 0;
    int i = 0;
    if (resting && sideChain.sc_rel == kReleaseAuto) {
        run_resting<true>(inL, inR, outL, outR, meter_out, n);
        return;
    }
    // Outside Auto the slow integrator only empties: decaying, or folded into the fast one at
    // the next attack. Until then the samples take lx_prc itself.
    const auto empty = [this] { return sideChain.VCy2 == 0.0f && !std::signbit(sideChain.VCy2); };
    for (; i < n && !(resting && empty()); ++i)
        lx_prc(inL[i], inR[i], &outL[i], &outR[i], &meter_out[i]);
    if (i < n)
        run_resting<false>(inL + i, inR + i, outL + i, outR + i, meter_out + i, n - i);
}

} // namespace orvt::lx::bus_compressor
