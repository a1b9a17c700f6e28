// Protects the console EQ's section designs (measured gains at DC, centre, edge, Nyquist) and ramps.
#include "eq_measure.h"
#include <gtest/gtest.h>
#include <limits>

namespace {

using namespace orvt::lx::console_eq;

// Designs sections with the afm functions and compares their gain with closed-form values at DC,
// the centre, the band edges and Nyquist. The free functions below restate the expected analogue
// response and the adjustments made to Q and to tiny gains, so the peak and HF bell tests can
// predict a result without asking the design for it. The shelf tests add exact cancellation and
// boost against cut. The last tests run a biquad sample by sample to check that coefficient ramps
// and design switches end exactly on their targets.
struct Bell {
    double fc, gain_db, Q, fs;
};

// Lets SCOPED_TRACE name the failing design in words.
std::ostream& operator<<(std::ostream& os, const Bell& b)
{
    return os << b.fc << " Hz " << b.gain_db << " dB Q " << b.Q << " at " << b.fs;
}

// The analogue bell's Nyquist gain for peak G and Q, w in rad/sample.
double analog_nyquist(double G, double w, double Q)
{
    // d is the squared distance between centre and Nyquist in squared frequency. With the centre
    // at Nyquist it is 0 and the result is G; with the centre far below, d dominates both sums and
    // the result tends to 1.
    const double w2 = w * w, p2 = kPi * kPi, d = (w2 - p2) * (w2 - p2);
    return std::sqrt((G * w2 * p2 / (Q * Q) + d) / (w2 * p2 / (Q * Q * G) + d));
}

// Above 6 dB of boost or cut, Q is multiplied by sqrt(g / (g * g - 2)). At 12 dB g is 3.98 and the
// factor 0.536, so Q 0.7 becomes 0.375. Just above 6 dB the factor is still about 1, so there is
// hardly a jump, and the threshold keeps g * g - 2 positive.
double widened(double Q, double gain_db)
{
    const double g = std::pow(10.0, std::fabs(gain_db) / 20.0);
    return std::fabs(gain_db) > 6.0 ? Q / std::sqrt(g) * g / std::sqrt(g * g - 2.0) : Q;
}

double designed_linear_gain(double gain_db)
{
    // Gains smaller than 0.025 dB are raised to that size with their sign kept: -0.01 becomes
    // -0.025, and 0 counts as positive. At exactly 0 dB the bandwidth formula used further down
    // would be 0 / 0.
    if (std::fabs(gain_db) < 0.025)
        return std::pow(10.0, (gain_db < 0 ? -0.025 : 0.025) / 20.0);
    return std::pow(10.0, gain_db / 20.0);
}

// The 6 dB row sits on the widening threshold and keeps its Q; the last two rows fall under the
// 0.025 dB floor.
const Bell kPeaks[] = {
    {1000, 12, 0.7, 48000},   {1000, -12, 0.7, 48000}, {3000, 6, 2.8, 44100},  {200, -15, 0.55, 96000},
    {9406, 15, 0.55, 44100},  {650, 3, 4.16, 192000},  {38, 14.8, 1.0, 44100}, {423, -17.3, 2.16, 48000},
    {2000, 0, 1.5, 48000},    {2000, -0.01, 1.5, 48000},
};

TEST(PeakDesign, UnityAtDcPeakAtCentrePrototypeGainAtNyquist)
{
    for (const Bell& b : kPeaks) {
        SCOPED_TRACE(::testing::Message() << b);
        const bq_coefs c = afmPEAK_P3(b.fc, b.gain_db, b.Q, b.fs);
        const double G = designed_linear_gain(b.gain_db);
        // The prototype is evaluated with the centre in radians per sample, 2 * pi * 1000 / 48000
        // = 0.131 for the first row, and with the Q the design really uses.
        const double G1 = analog_nyquist(G, 2 * kPi * b.fc / b.fs, widened(b.Q, b.gain_db));
        EXPECT_NEAR(section_gain(c, 0.0, b.fs, 200000), 1.0, 1e-6);
        EXPECT_NEAR(section_gain(c, b.fc, b.fs, 200000) / G, 1.0, 1e-4);
        EXPECT_NEAR(section_gain(c, b.fs / 2, b.fs, 200000) / G1, 1.0, 1e-6);
    }
}

TEST(PeakDesign, ZeroDecibelsIsAQuarterTenthDecibelBumpNeverAWire)
{
    const bq_coefs c = afmPEAK_P3(1000, 0.0, 1.0, 48000);
    // A wire has b0 equal to 1, so this rules it out before the gain is measured.
    EXPECT_GT(c.b0, 1.0);
    EXPECT_NEAR(db(section_gain(c, 1000, 48000)), 0.025, 1e-3);
    const bq_coefs b = afm4000HF_BELL(5000, 0.0, 1.0, 48000);
    EXPECT_GT(b.b0, 1.0);
    EXPECT_NEAR(db(section_gain(b, 5000, 48000)), 0.025, 1e-3);
}

// Band edges of a bell: where the response crosses `level` below and above the centre.
std::pair<double, double> band_edges(const bq_coefs& c, double w0, double level)
{
    auto cross = [&](double lo, double hi) {
        // The slope is read from the two ends. On a rising stretch a midpoint below the level
        // moves lo up; on a falling one the same result moves hi down.
        const bool rising = design_gain(c, lo) < design_gain(c, hi);
        // Far more halvings than a double can resolve, so the loop needs no stop test. The level
        // has to lie between the gains at the two ends, or the search just closes in on one of
        // them.
        for (int i = 0; i < 200; ++i) {
            const double mid = 0.5 * (lo + hi);
            ((design_gain(c, mid) < level) == rising ? lo : hi) = mid;
        }
        return 0.5 * (lo + hi);
    };
    // For a cut the response dips: the crossing tests flip with `rising`.
    return {cross(1e-6, w0), cross(w0, kPi - 1e-9)};
}

TEST(PeakDesign, BandwidthAtTheMeanGainFollowsTheWidenedQ)
{
    const Bell cases[] = {
        {1000, 12, 0.7, 48000}, {1000, -12, 0.7, 48000}, {500, 15, 2.0, 96000}, {2000, 4, 1.0, 48000},
    };
    for (const Bell& b : cases) {
        SCOPED_TRACE(::testing::Message() << b);
        const bq_coefs c = afmPEAK_P3(b.fc, b.gain_db, b.Q, b.fs);
        const double w = 2 * kPi * b.fc / b.fs;
        const double G = designed_linear_gain(b.gain_db);
        const double Qw = widened(b.Q, b.gain_db);
        const double G1 = analog_nyquist(G, w, Qw);
        // Squared gain at the band edges. Its root is the geometric mean of the peak and Nyquist
        // gains, which is the midpoint in decibels, and it lies between the centre's gain and the
        // gain on either side.
        const double GB2 = G * G1;
        // Numerator and denominator under the root are both negative for a boost and both positive
        // for a cut, so one formula serves both.
        const auto bandwidth = [&](double Q) {
            return w / (Q * std::sqrt(G)) * std::sqrt((GB2 - G * G) / (1 - GB2));
        };
        const auto [w1, w2] = band_edges(c, w, std::sqrt(GB2));
        EXPECT_NEAR((w2 - w1) / bandwidth(Qw), 1.0, 1e-6);
        // Bandwidth goes as 1 / Q: at 12 dB the factor 0.536 makes the band about 1.87 times as
        // wide as the requested Q would, well clear of the 0.3 asked for.
        if (std::fabs(b.gain_db) > 6.0) { // the widening is real
            EXPECT_GT(std::fabs((w2 - w1) / bandwidth(b.Q) - 1.0), 0.3);
        }
        // The edges came from the coefficients' formula; here they are turned back into Hz and
        // confirmed on the running section.
        EXPECT_NEAR(section_gain(c, w1 * b.fs / (2 * kPi), b.fs) / std::sqrt(GB2), 1.0, 1e-3);
        EXPECT_NEAR(section_gain(c, w2 * b.fs / (2 * kPi), b.fs) / std::sqrt(GB2), 1.0, 1e-3);
    }
}

TEST(HfBellDesign, PeakAtCentreAndHalfTheDecibelsAtTheBandEdge)
{
    const Bell cases[] = {
        {3000, 10, 0.66, 48000},  {8000, -12, 1.02, 48000}, {1410, 15.68, 0.66, 44100},
        {5000, 4, 1.0, 96000},    {12000, 18, 1.0, 192000}, {7110, -3, 0.3, 48000},
        {16800, 15.68, 0.66, 96000},
    };
    for (const Bell& b : cases) {
        SCOPED_TRACE(::testing::Message() << b);
        const bq_coefs c = afm4000HF_BELL(b.fc, b.gain_db, b.Q, b.fs);
        EXPECT_NEAR(section_gain(c, b.fc, b.fs) / designed_linear_gain(b.gain_db), 1.0, 1e-4);
        // This bell holds Q at 0.5 or more before widening, which the Q 0.3 row exercises.
        const double Q = widened(std::max(b.Q, 0.5), b.gain_db);
        // Lower band edge of a bell of this Q. With Q 1 it is 0.618 of the centre, so 5000 Hz
        // gives about 3090 Hz.
        const double f_lo = b.fc * (std::sqrt(4 * Q * Q + 1) - 1) / (2 * Q);
        double h = section_gain(c, f_lo, b.fs);
        // A cut is turned into the boost of the same size, so one expected value covers both
        // signs.
        if (h < 1.0)
            h = 1.0 / h;
        // Dividing by 40 instead of 20 halves the decibels: a 4 dB bell should show 2 dB here, a
        // factor of 1.259, within about one percent.
        EXPECT_NEAR(h / std::pow(10.0, std::fabs(b.gain_db) / 40.0), 1.0, 0.0101);
    }
}

TEST(HfBellDesign, NearNyquistItStillPeaksAtTheCentreAndStaysStable)
{
    for (double gain_db : {18.07, -18.07, 9.0}) {
        SCOPED_TRACE(gain_db);
        const bq_coefs c = afm4000HF_BELL(20000, gain_db, 1.017, 44100);
        EXPECT_LT(std::fabs(c.a2), 1.0); // poles inside the unit circle
        EXPECT_NEAR(section_gain(c, 20000, 44100) / designed_linear_gain(gain_db), 1.0, 1e-3);
    }
}

struct Shelf {
    double fc, gain_db, fs;
    bool high;
};

// |M(jw)| of the analogue shelf the digital one is matched to (Q 0.5).
double analog_shelf(const Shelf& s, double w)
{
    // The size of the gain is used, so this is the boost's response even for a cut; callers take
    // the reciprocal themselves.
    const double A = std::pow(10.0, std::fabs(s.gain_db) / 20.0), wc = 2 * kPi * s.fc, Q = 0.5;
    // In both kinds the zeros lie sqrt(A) above the poles, so M is A at DC and falls to 1 at high
    // frequencies. That is a low shelf as it stands; a high shelf is A / M.
    const double wz = s.high ? wc : std::sqrt(A) * wc, wp = s.high ? wc / std::sqrt(A) : wc;
    auto quad = [&](double w0) { return (w0 * w0 - w * w) * (w0 * w0 - w * w) + (w0 / Q) * (w0 / Q) * w * w; };
    return std::sqrt(quad(wz) / quad(wp));
}

TEST(ShelfDesign, DcAndNyquistGainsOfBoostAndCut)
{
    const Shelf cases[] = {
        {100, 15, 48000, false},  {100, -15, 48000, false}, {3555, 15, 44100, true},  {3555, -15, 44100, true},
        {800, 7.5, 192000, false}, {10000, 12, 44100, true}, {705, -6, 96000, true},  {846, -9, 44100, false},
    };
    for (const Shelf& s : cases) {
        SCOPED_TRACE(::testing::Message() << s.fc << " Hz " << s.gain_db << " dB at " << s.fs << (s.high ? " high" : " low"));
        const bq_coefs c = s.high ? afmHIGH_SHELF_CORNER(s.fc, s.gain_db, 0.5, s.fs)
                                  : afmLOW_SHELF_CORNER(s.fc, s.gain_db, 0.5, s.fs);
        const double A = std::pow(10.0, std::fabs(s.gain_db) / 20.0);
        // pi * fs is Nyquist in radians per second, the unit of the corner inside analog_shelf.
        const double R = analog_shelf(s, kPi * s.fs);
        // For the high shelf A / R turns the falling response into a rising one, and its DC gain
        // is A / A = 1.
        double dc = s.high ? 1.0 : A, nyq = s.high ? A / R : R;
        if (s.gain_db < 0) {
            dc = 1.0 / dc;
            nyq = 1.0 / nyq;
        }
        EXPECT_NEAR(section_gain(c, 0.0, s.fs, 400000) / dc, 1.0, 1e-6);
        EXPECT_NEAR(section_gain(c, s.fs / 2, s.fs) / nyq, 1.0, 1e-6);
    }
}

TEST(ShelfDesign, ZeroDecibelsHasNumeratorEqualToDenominator)
{
    for (double fs : kRates_hz)
        for (double fc : {40.0, 700.0, 10000.0})
            for (bool high : {false, true}) {
                SCOPED_TRACE(::testing::Message() << fc << " " << fs << " " << high);
                const bq_coefs c = high ? afmHIGH_SHELF_CORNER(fc, 0.0, 0.5, fs) : afmLOW_SHELF_CORNER(fc, 0.0, 0.5, fs);
                EXPECT_EQ(c.b0, 1.0);
                // The feedback coefficients are stored with the sign that lets the recursion add
                // them, so equal polynomials show up as opposite signs here.
                EXPECT_EQ(c.b1, -c.a1);
                EXPECT_EQ(c.b2, -c.a2);
                section_process p(c);
                const stereo in = noise(1000, 0.9f);
                // Numerator and denominator cancel up to the rounding of the recursion's sums.
                for (float x : in.l)
                    ASSERT_NEAR(p(x), x, 1e-12);
            }
}

TEST(ShelfDesign, CutAndBoostOfOneSizeCancel)
{
    for (const Shelf& s : {Shelf{120, 12, 48000, false}, Shelf{4000, 9, 44100, true}, Shelf{40, 15, 192000, false}}) {
        const auto design = [&](double g) {
            return s.high ? afmHIGH_SHELF_CORNER(s.fc, g, 0.5, s.fs) : afmLOW_SHELF_CORNER(s.fc, g, 0.5, s.fs);
        };
        SCOPED_TRACE(s.fc);
        // The cut has to be the exact inverse of the boost, so the pair in series returns its
        // input up to rounding.
        section_process boost(design(s.gain_db)), cut(design(-s.gain_db));
        double worst = 0.0;
        for (float x : noise(20000, 0.5f).l)
            worst = std::max(worst, std::fabs(cut(boost(x)) - x));
        EXPECT_LT(worst, 1e-9);
    }
}

TEST(DesignGuard, NonFiniteCoefficientsFallBackToTheWire)
{
    const double inf = std::numeric_limits<double>::infinity(), nan = std::numeric_limits<double>::quiet_NaN();
    // The guard works per coefficient: a bad b0 becomes 1 and a bad a1 or a2 becomes 0, while the
    // finite 1.5 and -0.5 pass through unchanged.
    const bq_coefs g = guard_design({inf, 1.5, -0.5, -inf, nan});
    EXPECT_EQ(g.b0, 1.0);
    EXPECT_EQ(g.b1, 1.5);
    EXPECT_EQ(g.b2, -0.5);
    EXPECT_EQ(g.a1, 0.0);
    EXPECT_EQ(g.a2, 0.0);
    EXPECT_EQ(guard_design({-inf, 0, 0, 0, 0}).b0, 1.0);

    // The 6000 dB row is a linear gain of 1e300, still a finite double, but its square overflows.
    // The minus infinity row makes the linear gain 0.
    struct Broken { double fc, gain_db, Q, fs; } broken[] = {
        {nan, 6, 1, 48000}, {1000, 6, 0, 48000}, {1000, 6, 1, 0}, {1000, 6000, 1, 48000}, {1000, -inf, 1, 48000},
        {0, 6, 1, 48000},
    };
    using Design = bq_coefs (*)(double, double, double, double);
    for (Design d : {Design(afmPEAK_P3), Design(afm4000HF_BELL), Design(afmHIGH_SHELF_CORNER), Design(afmLOW_SHELF_CORNER)})
        for (const Broken& b : broken) {
            SCOPED_TRACE(::testing::Message() << b.fc << " " << b.gain_db << " " << b.Q << " " << b.fs);
            const bq_coefs c = d(b.fc, b.gain_db, b.Q, b.fs);
            for (double v : {c.b0, c.b1, c.b2, c.a1, c.a2})
                EXPECT_TRUE(std::isfinite(v));
        }
}

TEST(Section, RampLandsExactlyOnTheTargetsAfterItsRun)
{
    for (int n : {1, 37, 64}) {
        SCOPED_TRACE(n);
        biquad bq;
        biquad_init(&bq);
        afmPEAK_P3_init_params(&bq, 1000, 3, 1, 48000);
        afmPEAK_P3_set_params(&bq, 1500, -7, 2, 48000, n);
        const bq_coefs t = afmPEAK_P3(1500, -7, 2, 48000);
        for (int i = 0; i < n; ++i)
            biquad_run(&bq, splat(0.25));
        EXPECT_EQ(bq.interp_count, 0);
        // Adding a rounded increment n times would usually miss by a few last digits, so exact
        // equality requires the targets themselves to be loaded at the end of the ramp.
        for (int ch = 0; ch < 2; ++ch) {
            EXPECT_EQ(bq.b0[ch], t.b0);
            EXPECT_EQ(bq.b1[ch], t.b1);
            EXPECT_EQ(bq.b2[ch], t.b2);
            EXPECT_EQ(bq.a1[ch], t.a1);
            EXPECT_EQ(bq.a2[ch], t.a2);
        }
    }
}

TEST(Section, SwitchFadesLinearlyOver512SamplesThenTheNewDesignRunsAlone)
{
    biquad bq;
    biquad_init(&bq);
    biquad_init_params(&bq, {1, 0, 0, 0, 0});
    biquad_set_params(&bq, {0.9, 0, 0, 0, 0}, 1000); // abandoned when the new design takes over
    biquad_switch(&bq, {0.5, 0, 0, 0, 0}, kSwitchLength);
    // Old wire (ramping from 1 toward 0.9) weighted 1 - k/512, new half-wire weighted k/512.
    for (int k = 0; k < kSwitchLength; ++k) {
        // The old design keeps ramping during the fade, by -0.0001 per sample. At k = 256 it
        // stands at 0.9744, and the mix is 0.4872 + 0.25 = 0.7372.
        const double old_b0 = 1.0 + k * ((0.9 - 1.0) / 1000);
        const double expected = old_b0 * (1.0 - k / 512.0) + 0.5 * (k / 512.0);
        ASSERT_NEAR(biquad_run(&bq, splat(1.0))[0], expected, 1e-12) << k;
    }
    EXPECT_EQ(bq.sw_count, 0);
    // The old ramp had 488 of its 1000 samples left; they must not carry over to the new design.
    EXPECT_EQ(bq.interp_count, 0);
    EXPECT_EQ(bq.b0[0], 0.5);
    EXPECT_EQ(biquad_run(&bq, splat(1.0))[1], 0.5);
}

} // namespace
