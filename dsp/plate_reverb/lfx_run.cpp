// The plate reverb's run form: lx_prc's steps taken stage by stage over a run. Every line is
// longer than a run, so no read of a run sees a write of the same run: each comb and all-pass
// can take the whole run at once, four samples to a register, with each sample's own
// operations in their order.
#include "dsp/plate_reverb/lfx.h"
#include <algorithm>
#include <cstring>

namespace orvt::lx::plate_reverb {
namespace {

constexpr int kPadded = kMaxRun; // a run rounded up to whole registers never exceeds this

int round_up4(int n) { return (n + 3) & ~3; }

// The next `count` (a multiple of 4) samples of a line as one contiguous stretch of floats:
// the line itself when they do not wrap, else a scratch copy. The stretch is worked on in
// whole registers, so positions past the run's `used` samples get scribbled on; close()
// puts back what belongs to the line.
class stretch {
public:
    void open(float* line, int size, int idx, int count, int used, float* scratch)
    {
        _line = line;
        _size = size;
        _idx = idx;
        _used = used;
        if (idx + count <= size) {
            _p = line + idx;
            _kept = count - used;
            for (int k = 0; k < _kept; ++k)
                _keep[k] = _p[used + k];
        } else {
            _p = scratch;
            _kept = 0;
            const int head = size - idx;
            std::memcpy(_p, line + idx, sizeof(float) * head);
            std::memcpy(_p + head, line, sizeof(float) * (count - head));
        }
    }
    float* data() const { return _p; }
    // Writes the run's samples home; returns the line's index after the run.
    int close()
    {
        if (_p == _line + _idx) {
            for (int k = 0; k < _kept; ++k)
                _p[_used + k] = _keep[k];
        } else {
            const int head = std::min(_used, _size - _idx);
            std::memcpy(_line + _idx, _p, sizeof(float) * head);
            std::memcpy(_line, _p + head, sizeof(float) * (_used - head));
        }
        const int next = _idx + _used;
        return next >= _size ? next - _size : next;
    }

private:
    float* _line = nullptr;
    float* _p = nullptr;
    int _size = 0, _idx = 0, _used = 0, _kept = 0;
    float _keep[3];
};

inline void transpose(__m128& a, __m128& b, __m128& c, __m128& d) { _MM_TRANSPOSE4_PS(a, b, c, d); }

// All sixteen combs over the run, four to a register. `sum` receives each side's comb outputs
// summed in comb order, from +0 as the per-sample sum starts. The four registers' recursions
// are independent: each chunk of four samples takes all of them in turn, so their chains
// overlap instead of one register's whole run waiting for the one before.
void comb_bank_run(comb_bank* c, const float* input, float (*sum)[kPadded], int count, int used)
{
    alignas(16) float scratch[kCombs][kPadded];
    stretch line[kCombs];
    float* p[kCombs];
    for (int k = 0; k < kCombs; ++k) {
        line[k].open(c->buffer[k], c->size[k], c->idx[k], count, used, scratch[k]);
        p[k] = line[k].data();
    }
    const __m128 fb = _mm_set1_ps(c->feedback), d1 = _mm_set1_ps(c->dcoef1), d2 = _mm_set1_ps(c->dcoef2);
    __m128 store[4], last[4];
    for (int g = 0; g < 4; ++g)
        store[g] = last[g] = _mm_loadu_ps(&c->store[4 * g]);
    const int last_lane = (used - 1) & 3, last_chunk = (used - 1) & ~3;
    for (int t = 0; t < count; t += 4) {
        const __m128 in = _mm_loadu_ps(input + t);
        const __m128 ins[4] = {_mm_shuffle_ps(in, in, 0x00), _mm_shuffle_ps(in, in, 0x55),
                               _mm_shuffle_ps(in, in, 0xAA), _mm_shuffle_ps(in, in, 0xFF)};
        for (int g = 0; g < 4; ++g) {
            float* const* q = &p[4 * g];
            // Comb by comb, four samples each: the outputs and their sums over the combs.
            __m128 y0 = flush_tiny(_mm_loadu_ps(q[0] + t)), y1 = flush_tiny(_mm_loadu_ps(q[1] + t));
            __m128 y2 = flush_tiny(_mm_loadu_ps(q[2] + t)), y3 = flush_tiny(_mm_loadu_ps(q[3] + t));
            float* const side = sum[g / 2] + t;
            const __m128 s0 = (g & 1) ? _mm_loadu_ps(side) : _mm_setzero_ps();
            _mm_storeu_ps(side, _mm_add_ps(_mm_add_ps(_mm_add_ps(_mm_add_ps(s0, y0), y1), y2), y3));
            // Sample by sample, four combs each: the damping low-passes and the writes.
            transpose(y0, y1, y2, y3);
            const __m128 y[4] = {y0, y1, y2, y3};
            __m128 w[4];
            __m128 st = store[g];
            for (int j = 0; j < 4; ++j) {
                st = flush_tiny(_mm_add_ps(_mm_mul_ps(st, d1), _mm_mul_ps(y[j], d2)));
                if (t == last_chunk && j == last_lane)
                    last[g] = st;
                w[j] = _mm_add_ps(_mm_mul_ps(st, fb), ins[j]);
            }
            store[g] = st;
            transpose(w[0], w[1], w[2], w[3]);
            _mm_storeu_ps(q[0] + t, w[0]);
            _mm_storeu_ps(q[1] + t, w[1]);
            _mm_storeu_ps(q[2] + t, w[2]);
            _mm_storeu_ps(q[3] + t, w[3]);
        }
    }
    for (int g = 0; g < 4; ++g)
        _mm_storeu_ps(&c->store[4 * g], last[g]);
    for (int k = 0; k < kCombs; ++k)
        c->idx[k] = line[k].close();
}

// One all-pass over the run, in place on the signal.
void allpass_run(allpass* a, float* x, int count, int used)
{
    alignas(16) float scratch[kPadded];
    stretch line;
    line.open(a->buffer, a->size, a->idx, count, used, scratch);
    float* const p = line.data();
    const __m128 fb = _mm_set1_ps(a->feedback);
    for (int t = 0; t < count; t += 4) {
        const __m128 b = flush_tiny(_mm_loadu_ps(p + t));
        const __m128 in = _mm_loadu_ps(x + t);
        _mm_storeu_ps(p + t, _mm_add_ps(in, _mm_mul_ps(b, fb)));
        _mm_storeu_ps(x + t, _mm_sub_ps(b, in));
    }
    a->idx = line.close();
}

// The clip detector's test on four values; any lane past `used` is left out.
void detect4(amp* a, __m128 u, int lanes)
{
    const int over = _mm_movemask_ps(_mm_or_ps(_mm_cmpgt_ps(u, _mm_set1_ps(a->clip_thresh_p)),
                                               _mm_cmplt_ps(u, _mm_set1_ps(a->clip_thresh_n))));
    if (over & ((1 << lanes) - 1))
        a->clip = true;
}

bool resting(const gain& g) { return g.interp_count <= 0; }
bool resting(const interp& r) { return r.interp_count == 0; }

} // namespace

void CLFx::lx_prc_run(const float* inL, const float* inR, float* outL, float* outR, int n) noexcept
{
    if (n <= 0 || n > kMaxRun || !_lines) {
        for (int i = 0; i < n; ++i)
            lx_prc(inL[i], inR[i], &outL[i], &outR[i]);
        return;
    }
    // Switched out, the effect runs until its crossfaders have settled and passes the input
    // from then on: the crossfaders do not depend on the signal, so the point is known ahead.
    int m = n;
    if (!_bypass) {
        xfade l = bypass_xfaderL, r = bypass_xfaderR;
        for (m = 0; m < n && !(l.done && r.done); ++m) {
            xfade_update(&l);
            xfade_update(&r);
        }
    }
    if (m == 0) {
        std::copy(inL, inL + n, outL);
        std::copy(inR, inR + n, outR);
        return;
    }
    const int count = round_up4(m);
    alignas(16) float a[2][kPadded], rev[kPadded], sum[2][kPadded];

    // Input trims, input detector and pre-delay.
    int i = 0;
    if (resting(input_trimL) && resting(input_trimR)) {
        const __m128 half = _mm_set1_ps(0.5f), gl = _mm_set1_ps(input_trimL.a1), gr = _mm_set1_ps(input_trimR.a1);
        for (; i + 4 <= m; i += 4) {
            _mm_store_ps(&a[0][i], _mm_mul_ps(_mm_mul_ps(_mm_loadu_ps(inL + i), half), gl));
            _mm_store_ps(&a[1][i], _mm_mul_ps(_mm_mul_ps(_mm_loadu_ps(inR + i), half), gr));
        }
    }
    for (; i < m; ++i) {
        a[0][i] = gain_run(&input_trimL, inL[i] * 0.5f);
        a[1][i] = gain_run(&input_trimR, inR[i] * 0.5f);
    }
    std::fill(&a[0][m], &a[0][count], 0.0f);
    std::fill(&a[1][m], &a[1][count], 0.0f);
    if (_kill) {
        std::fill(rev, rev + count, 0.0f);
    } else {
        alignas(16) float clipped[kPadded];
        const __m128 scale = _mm_set1_ps(0.015f * kInvClipScale);
        for (int t = 0; t < count; t += 4) {
            const __m128 mono = _mm_mul_ps(_mm_add_ps(_mm_load_ps(&a[1][t]), _mm_load_ps(&a[0][t])), scale);
            detect4(&input_amp, mono, std::min(4, m - t));
            _mm_store_ps(&clipped[t], _mm_mul_ps(_mm_set1_ps(kClipScale), soft_clip(mono)));
        }
        for (int t = 0; t < m; ++t)
            rev[t] = delay_run(&preDelay, clipped[t]);
        std::fill(rev + m, rev + count, 0.0f);
    }

    // The reverberator: combs, then all-passes, one line at a time over the whole run.
    comb_bank_run(&combFilters, rev, sum, count, m);
    for (int k = 0; k < 4; ++k) {
        allpass_run(&allPassesL[k], sum[0], count, m);
        allpass_run(&allPassesR[k], sum[1], count, m);
    }

    // Output detectors and soft clip, both sides.
    alignas(16) float e[2][kPadded];
    amp* const out_amp[2] = {&output_ampL, &output_ampR};
    for (int c = 0; c < 2; ++c)
        for (int t = 0; t < count; t += 4) {
            const __m128 u = _mm_mul_ps(_mm_load_ps(&sum[c][t]), _mm_set1_ps(kInvClipScale));
            detect4(out_amp[c], u, std::min(4, m - t));
            _mm_store_ps(&e[c][t], _mm_mul_ps(_mm_set1_ps(kClipScale), soft_clip(u)));
        }

    // Mix, wet only, output trim and effect in.
    const float w = _widthCOEFF;
    const float wo1 = (w * 0.5f + 0.5f) * 3.0f;
    const float wo2 = 0.5f * (1.0f - w) * 3.0f;
    i = 0;
    if (clean_xfaderL.done && clean_xfaderR.done && wet_xfaderL.done && wet_xfaderR.done && bypass_xfaderL.done &&
        bypass_xfaderR.done && resting(wet_interp1) && resting(wet_interp2) && resting(dry_interp) &&
        resting(output_trimL) && resting(output_trimR)) {
        // Every level holds still over the run: four samples at a time.
        const __m128 k1 = _mm_set1_ps(wet_interp1.a1), k2 = _mm_set1_ps(wet_interp2.a1), kd = _mm_set1_ps(dry_interp.a1);
        const __m128 vwo1 = _mm_set1_ps(wo1), vwo2 = _mm_set1_ps(wo2);
        const xfade* const clean[2] = {&clean_xfaderL, &clean_xfaderR};
        const xfade* const wet[2] = {&wet_xfaderL, &wet_xfaderR};
        const xfade* const fx[2] = {&bypass_xfaderL, &bypass_xfaderR};
        const gain* const trim[2] = {&output_trimL, &output_trimR};
        const float* const in[2] = {inL, inR};
        float* const out[2] = {outL, outR};
        const int whole = m / 4 * 4;
        for (int c = 0; c < 2; ++c) {
            const __m128 clean_level = _mm_set1_ps(xfade_get_dry_level(clean[c]));
            const __m128 wet_acc = _mm_set1_ps(wet[c]->xfade_acc), wet_dry = _mm_set1_ps(xfade_get_dry_level(wet[c]));
            const __m128 fx_acc = _mm_set1_ps(fx[c]->xfade_acc), fx_dry = _mm_set1_ps(xfade_get_dry_level(fx[c]));
            const __m128 t = _mm_set1_ps(trim[c]->a1);
            for (int s = 0; s < whole; s += 4) {
                const __m128 own = _mm_load_ps(&e[c][s]), other = _mm_load_ps(&e[1 - c][s]);
                const __m128 cln = _mm_mul_ps(clean_level, _mm_load_ps(&a[c][s]));
                const __m128 wo = _mm_add_ps(_mm_mul_ps(vwo1, own), _mm_mul_ps(vwo2, other));
                const __m128 mix =
                    _mm_add_ps(_mm_add_ps(_mm_mul_ps(k2, other), _mm_mul_ps(k1, own)), _mm_mul_ps(kd, cln));
                const __m128 o = _mm_mul_ps(_mm_add_ps(_mm_mul_ps(wo, wet_acc), _mm_mul_ps(mix, wet_dry)), t);
                const __m128 x = _mm_loadu_ps(in[c] + s);
                _mm_storeu_ps(out[c] + s, _mm_add_ps(_mm_mul_ps(o, fx_acc), _mm_mul_ps(x, fx_dry)));
            }
        }
        i = whole;
    }
    for (; i < m; ++i)
        mix_out(e[0][i], e[1][i], a[0][i], a[1][i], inL[i], inR[i], wo1, wo2, &outL[i], &outR[i]);
    std::copy(inL + m, inL + n, outL + m);
    std::copy(inR + m, inR + n, outR + m);
}

} // namespace orvt::lx::plate_reverb
