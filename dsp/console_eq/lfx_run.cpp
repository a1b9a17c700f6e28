// The console EQ's run form: lx_prc's steps taken stage by stage over a run, the bands
// overlapped so that their recursions proceed side by side.
#include "dsp/console_eq/lfx.h"
#include <algorithm>
#include <type_traits>

namespace orvt::lx::console_eq {

// What passes between the stages in one run. Each stage's values keep the two samples
// before the run in front of them: the next section reads its input history where it lies
// instead of carrying it along, which leaves the registers to the outputs' history.
struct CLFx::run_stages {
    static constexpr int kHistory = 2;
    lanes in[5][kHistory + kMaxRun]; // the first band's input, then each band's output
    lanes out[kMaxRun];              // the low-pass output
    lanes* at(int stage) { return in[stage] + kHistory; }
};

namespace {

// A section with neither ramp nor switch: its coefficients and output history in locals, its
// input history read from the stage before it.
struct still_section {
    lanes b0, b1, b2, a1, a2, y1, y2;
    explicit still_section(const biquad& bq)
        : b0(bq.b0), b1(bq.b1), b2(bq.b2), a1(bq.a1), a2(bq.a2), y1(bq.y1), y2(bq.y2)
    {
    }
    // x points at this sample's input, x[-1] and x[-2] at the two before it.
    lanes run(const lanes* x)
    {
        const lanes y = biquad_output(b0, b1, b2, a1, a2, x[0], x[-1], x[-2], y1, y2);
        y2 = y1;
        y1 = y;
        return y;
    }
    // `end` points just past the run's last input.
    void store(biquad& bq, const lanes* end) const
    {
        bq.x1 = end[-1];
        bq.x2 = end[-2];
        bq.y1 = y1;
        bq.y2 = y2;
    }
};

bool still(const biquad& bq) { return bq.interp_count == 0 && bq.sw_count == 0; }

// A section that may be ramping or switching: the full per-sample step on the record, which
// keeps its own input history.
struct live_section {
    biquad* bq;
    lanes run(const lanes* x) { return biquad_run(bq, *x); }
    void store(biquad&, const lanes*) const {}
};

// lpf_run with the previous input read from the stage before it.
struct run_lowpass {
    lanes a2, b1, b2, c0, d0, y1;
    explicit run_lowpass(const lpf& lp) : a2(lp.a2), b1(lp.b1), b2(lp.b2), c0(lp.c0), d0(lp.d0), y1(lp.y1) {}
    lanes run(const lanes* x)
    {
        const lanes s = flush_to_zero(b1 * x[0] + b2 * x[-1] + a2 * y1);
        y1 = s;
        return d0 * s + c0 * x[0];
    }
};

// Samples between two neighbouring bands: a band's input-to-output path (its products and
// sums in their fixed order, the guard, two roundings) is several times as long as its
// recursion, so with one sample of skew every step would wait for the band before it.
constexpr int kSkew = 4;

// Step t runs band k on sample t - k * kSkew: the bands' recursions run side by side while
// each sample still passes the bands in order.
// x0 holds the first band's input, x1 to x4 receive the bands' outputs, out the low-pass's.
template <class Section>
void run_skewed(Section& hf, Section& hmf, Section& lmf, Section& lf, run_lowpass& lp, const lanes* x0, lanes* x1,
                lanes* x2, lanes* x3, lanes* x4, lanes* out, int m)
{
    // One step; `checked` steps lie where the run begins or ends and some bands have no sample.
    const auto step = [&](int t, auto checked) {
        const auto has = [&](int i) { return !decltype(checked)::value || (i >= 0 && i < m); };
        if (const int i = t - 4 * kSkew; has(i))
            out[i] = lp.run(&x4[i]);
        if (const int i = t - 3 * kSkew; has(i))
            x4[i] = round_to_float(lf.run(&x3[i]));
        if (const int i = t - 2 * kSkew; has(i))
            x3[i] = round_to_float(lmf.run(&x2[i]));
        if (const int i = t - kSkew; has(i))
            x2[i] = round_to_float(hmf.run(&x1[i]));
        if (has(t))
            x1[t] = round_to_float(hf.run(&x0[t]));
    };
    const int full_from = 4 * kSkew, full_to = m; // every band has a sample in [full_from, full_to)
    int t = 0;
    for (; t < std::min(full_from, full_to); ++t)
        step(t, std::true_type{});
    for (; t < full_to; ++t)
        step(t, std::false_type{});
    for (; t < m + 4 * kSkew; ++t)
        step(t, std::true_type{});
}

// The input guard and the polarity of a run whose ramps rest, four pairs at a time: the dry
// pairs interleaved (left, right) and widened for the first band.
void prepare(const float* inL, const float* inR, const float pol[2], float* dry, lanes* x, int n)
{
    const __m128 pl = _mm_set1_ps(pol[0]), pr = _mm_set1_ps(pol[1]);
    int i = 0;
    for (; i + 4 <= n; i += 4) {
        const __m128 l = _mm_mul_ps(flush_tiny(_mm_loadu_ps(inL + i)), pl);
        const __m128 r = _mm_mul_ps(flush_tiny(_mm_loadu_ps(inR + i)), pr);
        const __m128 lo = _mm_unpacklo_ps(l, r), hi = _mm_unpackhi_ps(l, r);
        _mm_store_ps(dry + 2 * i, lo);
        _mm_store_ps(dry + 2 * i + 4, hi);
        x[i] = _mm_cvtps_pd(lo);
        x[i + 1] = _mm_cvtps_pd(_mm_movehl_ps(lo, lo));
        x[i + 2] = _mm_cvtps_pd(hi);
        x[i + 3] = _mm_cvtps_pd(_mm_movehl_ps(hi, hi));
    }
    for (; i < n; ++i) {
        dry[2 * i] = flush_to_zero(inL[i]) * pol[0];
        dry[2 * i + 1] = flush_to_zero(inR[i]) * pol[1];
        x[i] = from_floats(dry[2 * i], dry[2 * i + 1]);
    }
}

// The same for a run that is fully out: the dry signal is the output.
void polarised(const float* in, float pol, float* out, int n)
{
    const __m128 p = _mm_set1_ps(pol);
    int i = 0;
    for (; i + 4 <= n; i += 4)
        _mm_storeu_ps(out + i, _mm_mul_ps(flush_tiny(_mm_loadu_ps(in + i)), p));
    for (; i < n; ++i)
        out[i] = flush_to_zero(in[i]) * pol;
}

// Output of a run whose trims and crossfaders rest: low-pass output × trim × level + dry ×
// (1 − level), the pairs interleaved as `dry` holds them, four pairs at a time.
void mix(const lanes* wet, const float* dry, const float trim[2], const float acc[2], float* outL, float* outR,
         int n)
{
    const __m128 t = _mm_setr_ps(trim[0], trim[1], trim[0], trim[1]);
    const __m128 level = _mm_setr_ps(acc[0], acc[1], acc[0], acc[1]);
    const __m128 dry_level = _mm_sub_ps(_mm_set1_ps(1.0f), level);
    int i = 0;
    for (; i + 4 <= n; i += 4) {
        const __m128 a = _mm_movelh_ps(_mm_cvtpd_ps(wet[i]), _mm_cvtpd_ps(wet[i + 1]));
        const __m128 b = _mm_movelh_ps(_mm_cvtpd_ps(wet[i + 2]), _mm_cvtpd_ps(wet[i + 3]));
        const __m128 ya =
            _mm_add_ps(_mm_mul_ps(_mm_mul_ps(a, t), level), _mm_mul_ps(dry_level, _mm_load_ps(dry + 2 * i)));
        const __m128 yb =
            _mm_add_ps(_mm_mul_ps(_mm_mul_ps(b, t), level), _mm_mul_ps(dry_level, _mm_load_ps(dry + 2 * i + 4)));
        _mm_storeu_ps(outL + i, _mm_shuffle_ps(ya, yb, _MM_SHUFFLE(2, 0, 2, 0)));
        _mm_storeu_ps(outR + i, _mm_shuffle_ps(ya, yb, _MM_SHUFFLE(3, 1, 3, 1)));
    }
    for (; i < n; ++i) {
        outL[i] = static_cast<float>(wet[i][0]) * trim[0] * acc[0] + (1.0f - acc[0]) * dry[2 * i];
        outR[i] = static_cast<float>(wet[i][1]) * trim[1] * acc[1] + (1.0f - acc[1]) * dry[2 * i + 1];
    }
}

} // namespace

void CLFx::lx_prc_run(const float* inL, const float* inR, float* outL, float* outR, int n) noexcept
{
    if (n > kMaxRun) {
        for (int i = 0; i < n; ++i)
            lx_prc(inL[i], inR[i], &outL[i], &outR[i]);
        return;
    }
    alignas(16) float dry[2 * kMaxRun]; // left, right interleaved
    run_stages st;
    const bool resting = left_BypassXFader.done && right_BypassXFader.done &&
                         left_PolarityInverter.interp_count == 0 && right_PolarityInverter.interp_count == 0 &&
                         left_OutTrimGain.interp_count == 0 && right_OutTrimGain.interp_count == 0;
    if (resting) {
        // Nothing ramps: the same steps with every level constant over the run.
        const float pol[2] = {left_PolarityInverter.a, right_PolarityInverter.a};
        if (xfade_is_fully_off(&left_BypassXFader) && xfade_is_fully_off(&right_BypassXFader)) {
            polarised(inL, pol[0], outL, n);
            polarised(inR, pol[1], outR, n);
            return;
        }
        prepare(inL, inR, pol, dry, st.at(0), n);
        run_bands(st, n);
        const float trim[2] = {left_OutTrimGain.a1, right_OutTrimGain.a1};
        const float acc[2] = {left_BypassXFader.xfade_acc, right_BypassXFader.xfade_acc};
        mix(st.out, dry, trim, acc, outL, outR, n);
        return;
    }
    // The crossfaders and polarity ramps do not depend on the signal. Within a run the EQ can
    // only become fully out (a fade-out ending), never come back, so the bands run for a
    // leading part of the run and are frozen after it.
    float acc[2][kMaxRun], trim[2][kMaxRun];
    int m = 0;
    for (int i = 0; i < n; ++i) {
        xfade_update(&left_BypassXFader);
        xfade_update(&right_BypassXFader);
        dry[2 * i] = polarity_run(&left_PolarityInverter, flush_to_zero(inL[i]));
        dry[2 * i + 1] = polarity_run(&right_PolarityInverter, flush_to_zero(inR[i]));
        if (xfade_is_fully_off(&left_BypassXFader) && xfade_is_fully_off(&right_BypassXFader))
            continue;
        m = i + 1;
        acc[0][i] = left_BypassXFader.xfade_acc;
        acc[1][i] = right_BypassXFader.xfade_acc;
        trim[0][i] = gain_run(&left_OutTrimGain, 1.0f);
        trim[1][i] = gain_run(&right_OutTrimGain, 1.0f);
        st.at(0)[i] = from_floats(dry[2 * i], dry[2 * i + 1]);
    }
    run_bands(st, m);
    for (int i = 0; i < m; ++i) {
        outL[i] = static_cast<float>(st.out[i][0]) * trim[0][i] * acc[0][i] + (1.0f - acc[0][i]) * dry[2 * i];
        outR[i] = static_cast<float>(st.out[i][1]) * trim[1][i] * acc[1][i] + (1.0f - acc[1][i]) * dry[2 * i + 1];
    }
    for (int i = m; i < n; ++i) {
        outL[i] = dry[2 * i];
        outR[i] = dry[2 * i + 1];
    }
}

void CLFx::run_bands(run_stages& st, int m) noexcept
{
    // The input history of each stage goes in front of its values, the low-pass's included.
    biquad* const bands[4] = {&HFShelf, &HMFPeak, &LMFPeak, &LFShelf};
    for (int k = 0; k < 4; ++k) {
        st.at(k)[-1] = bands[k]->x1;
        st.at(k)[-2] = bands[k]->x2;
    }
    st.at(4)[-1] = LowPass.x1;
    run_lowpass lp(LowPass);
    if (still(HFShelf) && still(HMFPeak) && still(LMFPeak) && still(LFShelf)) {
        still_section hf(HFShelf), hmf(HMFPeak), lmf(LMFPeak), lf(LFShelf);
        run_skewed(hf, hmf, lmf, lf, lp, st.at(0), st.at(1), st.at(2), st.at(3), st.at(4), st.out, m);
        hf.store(HFShelf, st.at(0) + m);
        hmf.store(HMFPeak, st.at(1) + m);
        lmf.store(LMFPeak, st.at(2) + m);
        lf.store(LFShelf, st.at(3) + m);
    } else {
        live_section hf{&HFShelf}, hmf{&HMFPeak}, lmf{&LMFPeak}, lf{&LFShelf};
        run_skewed(hf, hmf, lmf, lf, lp, st.at(0), st.at(1), st.at(2), st.at(3), st.at(4), st.out, m);
    }
    LowPass.x1 = st.at(4)[m - 1];
    LowPass.y1 = lp.y1;
}

} // namespace orvt::lx::console_eq
