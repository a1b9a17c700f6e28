// The console EQ's filter designs and the section loaders.
#include "dsp/console_eq/biquad64.h"
#include <algorithm>
#include <cmath>

namespace orvt::lx::console_eq {

namespace {

constexpr double kTwoPi = 6.283185307179586;
constexpr double kPi = 3.141592653589793;
constexpr double kPiSquared = 9.869604401089358;
constexpr int kMaxPasses = 10;

// Every design breaks down as its frequency reaches Nyquist (tangents pass pi/2, square roots
// turn negative) and gives an unstable section; up to 0.47 fs all four are stable at every
// gain and Q. The knobs reach 20 kHz, which stays below this limit from 44.1 kHz up, so
// only lower rates ever see a design frequency held here.
constexpr double kMaxDesignFraction = 0.47;

double design_freq(double fc, double fs) { return std::min(fc, kMaxDesignFraction * fs); }

// A bell at exactly 0 dB would be an exact wire; the hardware never is, so tiny gains are
// designed as a +-0.025 dB bump.
double bell_linear_gain(double gain_db)
{
    if (gain_db >= 0.0 && gain_db < 0.025)
        return std::pow(10.0, 0.00125);
    if (gain_db < 0.0 && gain_db > -0.025)
        return std::pow(10.0, -0.00125);
    return std::pow(10.0, gain_db / 20.0);
}

// Large gains narrow an analogue bell; widening Q above 6 dB keeps the perceived width.
double widened_q(double Q, double gain_db)
{
    const double g_abs = std::pow(10.0, std::fabs(gain_db) / 20.0);
    if (std::fabs(gain_db) > 6.0 && g_abs > 1.4142135)
        return Q / std::sqrt(g_abs) * g_abs / std::sqrt(g_abs * g_abs - 2.0);
    return Q;
}

// Nyquist gain of the analogue bell with peak gain G and this Q (w in rad/sample).
double analog_nyquist_gain(double G, double w, double Q)
{
    const double w2 = w * w;
    const double d = (w2 - kPiSquared) * (w2 - kPiSquared);
    return std::sqrt((G * w2 * kPiSquared / (Q * Q) + d) / (w2 * kPiSquared / (Q * Q * G) + d));
}

// The peaking section with reference gain 1, peak G, Nyquist gain G1 and bandwidth
// gain GB^2 = G*G1; A1, A2 in the textbook sign.
struct peak_section {
    double b0, b1, b2, A1, A2;
};

peak_section nyquist_matched_peak(double G, double G1, double w, double Q)
{
    const double G2 = G * G;
    const double GB2 = G * G1;
    const double G00 = std::fabs(G2 - 1.0);
    const double G11 = std::fabs(G2 - G1 * G1);
    const double G01 = std::fabs(G2 - G1);
    const double F = std::fabs(G2 - GB2);
    const double F00 = std::fabs(GB2 - 1.0);
    const double F11 = std::fabs(GB2 - G1 * G1);
    const double F01 = std::fabs(GB2 - G1);
    const double t = std::tan(w / 2.0);
    const double W2 = std::sqrt(G11 / G00) * t * t;
    const double Dw = w / (Q * std::sqrt(G)) * std::sqrt((GB2 - G2) / (1.0 - GB2));
    const double DW = std::tan(Dw / 2.0) * (1.0 + std::sqrt(F00 / F11) * W2);
    const double Cn = F11 * DW * DW - 2.0 * W2 * (F01 - std::sqrt(F00 * F11));
    const double Dn = 2.0 * W2 * (G01 - std::sqrt(G00 * G11));
    const double Aa = std::sqrt((Cn + Dn) / F);
    const double Bb = std::sqrt((G2 * Cn + GB2 * Dn) / F);
    const double den = 1.0 + W2 + Aa;
    return {(G1 + W2 + Bb) / den, -2.0 * (G1 - W2) / den, (G1 - Bb + W2) / den, -2.0 * (1.0 - W2) / den,
            (1.0 + W2 - Aa) / den};
}

bq_coefs stored(const peak_section& o) { return guard_design({o.b0, o.b1, o.b2, -o.A1, -o.A2}); }

// |H|^2 of a section at phi = sin^2(w/2), textbook sign.
double magnitude_squared(const peak_section& o, double phi)
{
    const double s1 = (o.b0 + o.b1 + o.b2) / 2.0;
    const double s2 = (1.0 + o.A1 + o.A2) / 2.0;
    return (s1 * s1 - phi * (4.0 * o.b0 * o.b2 * (1.0 - phi) + (o.b0 + o.b2) * o.b1)) /
           (s2 * s2 - phi * (4.0 * o.A2 * (1.0 - phi) + (1.0 + o.A2) * o.A1));
}

// Second-order analogue section s^2 + (w0/Q) s + w0^2, squared magnitude at w (rad/s).
double quad_mag2(double w0, double Q, double w)
{
    const double d = w0 * w0 - w * w;
    const double bw = w0 / Q;
    return d * d + bw * bw * w * w;
}

// Bilinear transform (s = K (1 - z^-1) / (1 + z^-1)) of (p2 s^2 + p1 s + p0) / (r2 s^2 + r1 s + r0).
bq_coefs bilinear(double p2, double p1, double p0, double r2, double r1, double r0, double fs)
{
    const double K = 2.0 * fs;
    const double K2 = K * K;
    const double a0 = r2 * K2 + r1 * K + r0;
    const double b0 = (p2 * K2 + p1 * K + p0) / a0;
    const double b1 = (2.0 * p0 - 2.0 * p2 * K2) / a0;
    const double b2 = (p2 * K2 - p1 * K + p0) / a0;
    const double A1 = (2.0 * r0 - 2.0 * r2 * K2) / a0;
    const double A2 = (r2 * K2 - r1 * K + r0) / a0;
    return guard_design({b0, b1, b2, -A1, -A2});
}

bq_coefs shelf(double fc, double gain_db, double Q, double fs, bool high)
{
    fc = design_freq(fc, fs);
    const double A = std::pow(10.0, std::fabs(gain_db) / 20.0);
    const double wc = kTwoPi * fc;
    const double K = 2.0 * fs;
    // Analogue model: gain A at DC, 1 at infinity (high shelf mirrored at the end).
    const double wz = high ? wc : std::sqrt(A) * wc;
    const double wp = high ? wc / std::sqrt(A) : wc;
    const auto model = [&](double w) { return std::sqrt(quad_mag2(wz, Q, w) / quad_mag2(wp, Q, w)); };
    const double ref_gain_nyq = model(kPi * fs);
    const double dsgn_wp = K * std::tan(wp / K);
    const double dsgn_wz = dsgn_wp * std::sqrt(A / ref_gain_nyq);
    const double ref_gain_wz = model(K * std::atan(dsgn_wz / K));
    const double ref_gain_wp = model(K * std::atan(dsgn_wp / K));
    double Qz = Q, Qp = Q;
    const auto design = [&](double w) {
        return ref_gain_nyq * std::sqrt(quad_mag2(dsgn_wz, Qz, w) / quad_mag2(dsgn_wp, Qp, w));
    };
    for (int pass = 1; pass <= kMaxPasses; ++pass) {
        const double qerr_p = ref_gain_wp / design(dsgn_wp);
        const double qerr_z = design(dsgn_wz) / ref_gain_wz;
        if ((std::fabs(qerr_z - 1.0) < 1e-7 && std::fabs(qerr_p - 1.0) < 1e-7) || pass == kMaxPasses)
            break;
        Qp *= qerr_p;
        Qz *= qerr_z;
    }
    // D(s) = ref_gain_nyq * zeros / poles; the boost of either shelf is D or A/D, the cut
    // its exact reciprocal.
    const double z2 = ref_gain_nyq, z1 = ref_gain_nyq * (dsgn_wz / Qz), z0 = ref_gain_nyq * (dsgn_wz * dsgn_wz);
    const double p2 = 1.0, p1 = dsgn_wp / Qp, p0 = dsgn_wp * dsgn_wp;
    if (!high)
        return gain_db >= 0.0 ? bilinear(z2, z1, z0, p2, p1, p0, fs) : bilinear(p2, p1, p0, z2, z1, z0, fs);
    if (gain_db >= 0.0)
        return bilinear(A * p2, A * p1, A * p0, z2, z1, z0, fs);
    return bilinear(z2, z1, z0, A * p2, A * p1, A * p0, fs);
}

} // namespace

// A design that broke down (square root of a negative, division by zero, overflow) must not
// reach the signal. Infinities count as broken too, not only NaN.
bq_coefs guard_design(bq_coefs c)
{
    if (!std::isfinite(c.b0))
        c.b0 = 1.0;
    for (double* v : {&c.b1, &c.b2, &c.a1, &c.a2})
        if (!std::isfinite(*v))
            *v = 0.0;
    return c;
}

bq_coefs afmPEAK_P3(double fc, double gain_db, double Q, double fs)
{
    fc = design_freq(fc, fs);
    const double w = kTwoPi * fc / fs;
    const double G = bell_linear_gain(gain_db);
    Q = widened_q(Q, gain_db);
    return stored(nyquist_matched_peak(G, analog_nyquist_gain(G, w, Q), w, Q));
}

bq_coefs afm4000HF_BELL(double fc, double gain_db, double Q, double fs)
{
    fc = design_freq(fc, fs);
    const double w = kTwoPi * fc / fs;
    const double G = bell_linear_gain(gain_db);
    const bool small = std::fabs(gain_db) < 0.025;
    const double edge_db = small ? 0.025 : std::fabs(gain_db);
    // k sets how much of the peak gain a wide bell keeps at Nyquist.
    const double k = Q < 0.5 ? 1.0 : 1.0 / (2.0 * Q);
    Q = widened_q(std::max(Q, 0.5), gain_db);
    // The band edge is the midpoint of the bell in dB.
    const float edge_gain = std::pow(10.0f, 0.025f * static_cast<float>(edge_db));
    const double f_lo = fc * (std::sqrt(4.0 * Q * Q + 1.0) - 1.0) / (2.0 * Q);
    const float w_lo = static_cast<float>(kTwoPi * f_lo / fs);
    const double e = std::sin(0.5 * static_cast<double>(w_lo));
    const double phi = e * e;

    peak_section o{};
    for (int pass = 1; pass <= kMaxPasses; ++pass) {
        const double G1 = analog_nyquist_gain(G, w, Q);
        double g1;
        if (G >= 1.0) {
            const double m = 0.2 * (G - 1.0) * 0.95 * k + 1.0;
            g1 = (G1 - 1.0) / (G - 1.0) * (G - m) + m;
        } else {
            const double Gr = 1.0 / G;
            const double m = 0.2 * (Gr - 1.0) * 0.95 * k + 1.0;
            g1 = 1.0 / ((1.0 / G1 - 1.0) / (Gr - 1.0) * (Gr - m) + m);
        }
        o = nyquist_matched_peak(G, g1, w, Q);
        const bq_coefs c = stored(o);
        o = {c.b0, c.b1, c.b2, -c.a1, -c.a2};
        double h = std::sqrt(magnitude_squared(o, phi));
        if (h < 1.0)
            h = 1.0 / h;
        const double r = h / edge_gain;
        if (std::fabs(r - 1.0) < 0.01)
            break;
        Q *= r;
    }
    return stored(o);
}

bq_coefs afmHIGH_SHELF_CORNER(double fc, double gain_db, double Q, double fs)
{
    return shelf(fc, gain_db, Q, fs, true);
}

bq_coefs afmLOW_SHELF_CORNER(double fc, double gain_db, double Q, double fs)
{
    return shelf(fc, gain_db, Q, fs, false);
}

void biquad_init_params(biquad* bq, const bq_coefs& c)
{
    bq->b0 = bq->new_b0 = splat(c.b0);
    bq->b1 = bq->new_b1 = splat(c.b1);
    bq->b2 = bq->new_b2 = splat(c.b2);
    bq->a1 = bq->new_a1 = splat(c.a1);
    bq->a2 = bq->new_a2 = splat(c.a2);
    bq->interp_count = 0;
}

void biquad_set_params(biquad* bq, const bq_coefs& c, int nsamples)
{
    const lanes n = splat(static_cast<double>(nsamples));
    bq->new_b0 = splat(c.b0);
    bq->new_b1 = splat(c.b1);
    bq->new_b2 = splat(c.b2);
    bq->new_a1 = splat(c.a1);
    bq->new_a2 = splat(c.a2);
    bq->delta_b0 = (bq->new_b0 - bq->b0) / n;
    bq->delta_b1 = (bq->new_b1 - bq->b1) / n;
    bq->delta_b2 = (bq->new_b2 - bq->b2) / n;
    bq->delta_a1 = (bq->new_a1 - bq->a1) / n;
    bq->delta_a2 = (bq->new_a2 - bq->a2) / n;
    bq->interp_count = nsamples;
}

void biquad_switch(biquad* bq, const bq_coefs& c, int nsamples)
{
    bq->spa1 = splat(c.a1);
    bq->spa2 = splat(c.a2);
    bq->spb0 = splat(c.b0);
    bq->spb1 = splat(c.b1);
    bq->spb2 = splat(c.b2);
    bq->spx1 = bq->spx2 = bq->spy1 = bq->spy2 = splat(0.0);
    bq->u = splat(1.0);
    bq->v = splat(0.0);
    const double step = 1.0 / nsamples; // exact for 512
    bq->delta_u = splat(-step);
    bq->delta_v = splat(step);
    bq->new_u = splat(0.0);
    bq->new_v = splat(1.0);
    bq->sw_count = nsamples;
}

#define ORVT_LOADERS(design)                                                                          \
    void design##_init_params(biquad* bq, double fc, double gain_db, double Q, double fs)             \
    {                                                                                                 \
        biquad_init_params(bq, design(fc, gain_db, Q, fs));                                           \
    }                                                                                                 \
    void design##_set_params(biquad* bq, double fc, double gain_db, double Q, double fs, int nsamples) \
    {                                                                                                 \
        biquad_set_params(bq, design(fc, gain_db, Q, fs), nsamples);                                  \
    }
ORVT_LOADERS(afm4000HF_BELL)
ORVT_LOADERS(afmPEAK_P3)
ORVT_LOADERS(afmHIGH_SHELF_CORNER)
ORVT_LOADERS(afmLOW_SHELF_CORNER)
#undef ORVT_LOADERS

} // namespace orvt::lx::console_eq
