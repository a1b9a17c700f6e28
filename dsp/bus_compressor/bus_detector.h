// The bus compressor's detector and VCA laws: one detector for both channels whose control
// voltage drives the main VCAs and, one sample later, the side-chain VCAs it listens to.
// Voltages are in the model's units: 0.05 V per dB at a VCA.
#pragma once
#include "dsp/common/lx_biquad.h"
#include "dsp/common/lx_denormal.h"
#include "dsp/common/lx_exp_log.h"
#include <algorithm>
#include <cmath>

namespace orvt::lx::bus_compressor {

// A VCA record shared with the console dynamics; here only `a1` (the linear gain) is used.
struct dbxVCA {
    float a1; // linear gain
    float b1; // input scale
    float b2; // output scale
};

inline void vca_init(dbxVCA* v) { *v = dbxVCA{1.0f, 1.0f / 6.0f, 6.0f}; }

// Control voltage E to linear gain: negative E is gain, positive attenuation, 0.05 V per dB:
// 10^(-E / 0.05 / 20), with both divisions and the power's step count folded into one double
// scale (this sits on the detector's feedback loop, where every cycle of latency counts once
// per sample).
inline constexpr double kVcaOctavesPerVolt = -kLog2Of10 / (static_cast<double>(0.05f) * 20.0);
inline float vca_gain(float e) { return exp2n_to_float(static_cast<double>(e) * (kVcaOctavesPerVolt * kExp2Steps)); }

// g(-p): for a loop that holds the control voltage negated, the sign goes into the scale
// (exactly), one step fewer on the chain.
inline float vca_gain_negated(float p)
{
    return exp2n_to_float(static_cast<double>(p) * (-kVcaOctavesPerVolt * kExp2Steps));
}

struct saturator {
    float inref;  // input scale
    float outref; // output scale
};

// The output stage's cubic: unity slope at 0, flat at ±1 beyond |u| = 3.
inline float saturator_curve(float u)
{
    if (u < -3.0f)
        return -1.0f;
    if (u > 3.0f)
        return 1.0f;
    return u * (u * u + 27.0f) / (9.0f * u * u + 27.0f);
}

inline float saturator_run(const saturator* s, float y) { return saturator_curve(y * s->inref) * s->outref; }

// Switch positions as the front panel counts them.
inline constexpr int kAttackPositions = 6;  // 0.1, 0.3, 1, 3, 10, 30 ms
inline constexpr int kReleasePositions = 5; // 0.1, 0.3, 0.6, 1.2 s, Auto
inline constexpr int kReleaseAuto = 4;
inline constexpr int kRatioPositions = 3; // 2:1, 4:1, 10:1

// Integrator time constants in seconds, (fast, slow) per attack position; the model's
// component values give the odd digits.
inline constexpr float kAttack_s[kAttackPositions][2] = {
    {0.0003854f, 0.0055760005f}, {0.001269f, 0.018360002f}, {0.003854f, 0.055760004f},
    {0.01269f, 0.18360001f},     {0.038540002f, 0.5576f},   {0.1269f, 1.8360001f},
};
inline constexpr float kRelease_s[kReleaseAuto] = {0.0846f, 0.1269f, 0.2632f, 0.564f};
inline constexpr float kAutoReleaseFast_s = 0.042770002f;
inline constexpr float kAutoReleaseSlow_s = 5.1000004f;

// Feedback gain and offset of the detector per ratio position.
struct ratio_pair {
    float cffbk, cfoff;
};
inline constexpr ratio_pair kRatioPairs[kRatioPositions] = {
    {10.629921f, 0.054512415f}, {16.887415f, 0.18763795f}, {50.0f, 0.8333333f}};

// Detector state. The switch positions record what the coefficients were computed for.
struct SCh {
    float Vth_new, Vmg_new; // ramp targets of the threshold and make-up voltages
    float dVth, dVmg;       // their per-sample steps
    float Vth, Vmg;         // current threshold and make-up voltages
    float cffbk, cfoff;     // ratio pair
    float a_atk1, a_atk2;   // attack coefficients, fast and slow integrator
    float a_rel1, a_rel2;   // release coefficients
    float VCy;              // control voltage: the sum of both integrators
    float VCy1, VCy2;       // fast and slow integrator
    float fs;
    int sc_atk, sc_rel, sc_ratio;
    int interp_count; // samples left in the threshold / make-up ramp
};

// One-pole coefficient for a time constant T at rate fs.
inline float sch_coef(float fs, float t_s) { return 1.0f - std::exp(-1.0f / (fs * t_s)); }

inline void sch_set_release(SCh* s, int pos)
{
    if (pos >= 0 && pos < kReleaseAuto) {
        s->a_rel1 = sch_coef(s->fs, kRelease_s[pos]);
    } else if (pos == kReleaseAuto) {
        s->a_rel1 = sch_coef(s->fs, kAutoReleaseFast_s);
        s->a_rel2 = sch_coef(s->fs, kAutoReleaseSlow_s);
    }
    s->sc_rel = pos;
}

inline void sch_set_attack(SCh* s, int pos)
{
    if (pos >= 0 && pos < kAttackPositions) {
        s->a_atk1 = sch_coef(s->fs, kAttack_s[pos][0]);
        s->a_atk2 = sch_coef(s->fs, kAttack_s[pos][1]);
    }
    s->sc_atk = pos;
}

inline void sch_set_ratio(SCh* s, int pos)
{
    if (pos >= 0 && pos < kRatioPositions) {
        s->cffbk = kRatioPairs[pos].cffbk;
        s->cfoff = kRatioPairs[pos].cfoff;
    }
    s->sc_ratio = pos;
}

// Threshold knob t and make-up knob m (positions, nominally 0..10) to their voltages.
inline float sch_threshold_voltage(float t) { return 18.292683f * (1.0f - t * 0.1f) - 9.146341f; }
inline float sch_makeup_voltage(float m) { return m * 0.1f * 12.0f; }

// Re-parameterisation during play: switch coefficients only where a position changed, and
// the threshold and make-up voltages ramp over the coming run of n samples.
inline void sch_set_params(SCh* s, float t, float m, int rel, int atk, int ratio, int n)
{
    s->Vmg_new = sch_makeup_voltage(m);
    s->Vth_new = sch_threshold_voltage(t);
    if (rel != s->sc_rel)
        sch_set_release(s, rel);
    if (atk != s->sc_atk)
        sch_set_attack(s, atk);
    if (ratio != s->sc_ratio)
        sch_set_ratio(s, ratio);
    s->interp_count = n;
    s->dVth = (s->Vth_new - s->Vth) / static_cast<float>(n);
    s->dVmg = (s->Vmg_new - s->Vmg) / static_cast<float>(n);
}

// Initialisation: every coefficient for the given positions at rate fs, voltages at once,
// integrators empty. Out-of-range positions keep the coefficients already held.
inline void sch_init_params(SCh* s, float t, float m, int rel, int atk, int ratio, float fs)
{
    s->fs = fs;
    s->Vmg = s->Vmg_new = sch_makeup_voltage(m);
    s->Vth = s->Vth_new = sch_threshold_voltage(t);
    s->dVth = s->dVmg = 0.0f;
    s->interp_count = 0;
    sch_set_release(s, rel);
    sch_set_attack(s, atk);
    sch_set_ratio(s, ratio);
    s->VCy = s->VCy1 = s->VCy2 = 0.0f;
}

// Peak side-chain level: each channel's VCA output is clamped where the detector's input
// stage saturates.
inline constexpr float kSidechainClip = 47.65969f;
inline float sch_level(float hL, float hR, float gsc)
{
    const float vL = std::clamp(hL * gsc * 0.70212764f, -kSidechainClip, kSidechainClip);
    const float vR = std::clamp(hR * gsc * 0.70212764f, -kSidechainClip, kSidechainClip);
    return std::max(std::fabs(vL), std::fabs(vR));
}

// Soft knee of the lowest ratio: joins the straight line at x = 1.316129 with slope -1 and
// flattens out at -6.2867174 once w reaches -3.
inline constexpr float kKneeJoin = 1.316129f;
inline constexpr float kKneeScale = 4.970588f;
inline constexpr float kKneeFloor = -6.2867174f;
inline constexpr float kTargetCeiling = 0.6f;

// Static curve: detector level to the control-voltage target (negative compresses).
inline float sch_target(const SCh* s, float level)
{
    const float x = level * s->cffbk - 12.0f * s->cfoff;
    float target;
    switch (s->sc_ratio) {
    case 0:
        if (x > kKneeJoin) {
            const float w = (kKneeJoin - x) / kKneeScale;
            target = w < -3.0f ? kKneeFloor : w * (w * w + 27.0f) / (9.0f * w * w + 27.0f) * kKneeScale - kKneeJoin;
        } else {
            target = -x;
        }
        break;
    case 1:
    case 2:
        target = -x;
        break;
    default:
        target = 0.0f; // an unknown ratio only lets the detector release
        break;
    }
    return std::min(target, kTargetCeiling);
}

// Ballistics: both integrators charge toward the target on attack and decay toward 0 on
// release. Outside Auto the slow integrator only decays; the next attack folds what is left
// of it into the fast one.
inline void sch_ballistics(SCh* s, float target)
{
    const float d = target - s->VCy;
    if (d <= -kFlushBelow) { // below 0 by at least the guard's 1e-32
        s->VCy1 += s->a_atk1 * d;
        if (s->sc_rel == kReleaseAuto) {
            s->VCy2 += s->a_atk2 * d;
        } else if (s->VCy2 != 0.0f) {
            s->VCy1 = s->VCy;
            s->VCy2 = 0.0f;
        }
    } else {
        s->VCy1 -= s->a_rel1 * s->VCy1;
        s->VCy2 -= s->a_rel2 * s->VCy2;
    }
    // Both integrators decay geometrically toward 0 and would otherwise come to rest on a
    // subnormal value that every later sample pays for.
    s->VCy1 = flush_tiny(s->VCy1);
    s->VCy2 = flush_tiny(s->VCy2);
    s->VCy = flush_tiny(s->VCy1 + s->VCy2);
}

// Reads the current threshold and make-up voltages, then steps their ramp.
struct sch_voltages {
    float Vth, Vmg;
};
inline sch_voltages sch_ramp_run(SCh* s)
{
    const sch_voltages v{s->Vth, s->Vmg};
    if (s->interp_count != 0) {
        s->Vth += s->dVth;
        s->Vmg += s->dVmg;
        if (--s->interp_count == 0) {
            s->Vth = s->Vth_new;
            s->Vmg = s->Vmg_new;
        }
    }
    return v;
}

// Side-chain high-pass: 80 Hz, Q 1/sqrt(2).
inline biquad_coefs sidechain_hpf_design(float fs)
{
    const float w0 = static_cast<float>(502.6548245743669 / static_cast<double>(fs)); // 2 pi 80 Hz
    const float sn = std::sin(w0), cs = std::cos(w0);
    const float alpha = sn / 1.4142135f;
    const float a0r = 1.0f / (1.0f + alpha);
    biquad_coefs c;
    c.b0 = c.b2 = (1.0f + cs) * a0r * 0.5f;
    c.b1 = -(1.0f + cs) * a0r;
    c.a1 = 2.0f * cs * a0r;
    c.a2 = (alpha - 1.0f) * a0r;
    return c;
}

} // namespace orvt::lx::bus_compressor
