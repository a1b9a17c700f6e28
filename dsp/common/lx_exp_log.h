// Powers and logarithms of ten for the dynamics engines' per-sample gain laws. Evaluated in
// double precision from small tables and rounded once to single, so the float results are the
// correctly rounded ones in practically every case (within one ulp always) and identical on
// every platform. They sit on each sample's longest dependency chain (level, log, gain law,
// power, output), so they are inlined and kept short: no division, no library call.
#pragma once
#include <array>
#include <bit>
#include <cmath>
#include <cstdint>
#include <limits>

namespace orvt::lx {

namespace exp_log_detail {

inline constexpr double kLn2 = 0.69314718055994530941723212145818;

// Compile-time natural logarithm for v near 1 (0.5 .. 2): 2 atanh((v - 1)/(v + 1)).
constexpr double ln_near_one(double v)
{
    const double s = (v - 1.0) / (v + 1.0), s2 = s * s;
    double term = s, sum = 0.0;
    for (int k = 1; k < 80; k += 2) {
        sum += term / k;
        term *= s2;
    }
    return 2.0 * sum;
}

// Compile-time exp for |x| <= 1 by its Taylor series.
constexpr double exp_small(double x)
{
    double term = 1.0, sum = 1.0;
    for (int k = 1; k < 40; ++k) {
        term *= x / k;
        sum += term;
    }
    return sum;
}

// 2^(j/32), j = 0..31.
inline constexpr int kExpBits = 5;
inline constexpr int kExpN = 1 << kExpBits;
inline constexpr auto kExp2Table = [] {
    std::array<double, kExpN> t{};
    for (int j = 0; j < kExpN; ++j)
        t[j] = exp_small(j * kLn2 / kExpN);
    return t;
}();

// Logarithm table over the float mantissa, split at 0x3f330000 (about 0.7) so every argument
// maps to z in [0.7, 1.4) and one of 64 sub-intervals. Each holds 1/c rounded to float (so
// z × invc is exact in double) and -ln(invc). The interval that contains 1 uses c = 1 exactly,
// so logarithms of values near 1 keep their full relative precision.
inline constexpr std::uint32_t kLogOff = 0x3f330000u;
inline constexpr int kLogBits = 6;
inline constexpr int kLogN = 1 << kLogBits;
struct log_entry {
    double invc, logc;
};
inline constexpr auto kLogTable = [] {
    std::array<log_entry, kLogN> t{};
    for (int i = 0; i < kLogN; ++i) {
        const std::uint32_t lo_bits = kLogOff + (static_cast<std::uint32_t>(i) << (23 - kLogBits));
        const std::uint32_t hi_bits = lo_bits + (1u << (23 - kLogBits)) - 1u;
        const double lo = std::bit_cast<float>(lo_bits), hi = std::bit_cast<float>(hi_bits);
        double invc = static_cast<float>(2.0 / (lo + hi));
        if (lo <= 1.0 && 1.0 <= hi)
            invc = 1.0;
        t[i] = {invc, -ln_near_one(invc)};
    }
    return t;
}();

} // namespace exp_log_detail

// Steps per octave of the power's table: exp2n_to_float takes its argument in these steps.
inline constexpr int kExp2Steps = exp_log_detail::kExpN;

// 2^(z / kExp2Steps) for a double z, rounded once to float: the core of the powers below. A
// caller that scales its argument anyway folds kExp2Steps into its own constant (an exact
// power of two), which saves a multiplication on its chain.
namespace exp_log_detail {
// Arguments outside the table's range: infinity, zero or NaN. Out of line, so that where the
// power is inlined its result stays in a floating-point register rather than meeting these
// constants in an integer one on every call.
[[gnu::cold, gnu::noinline]] inline float exp2n_outside(double z)
{
    if (z <= -151.0 * kExpN)
        return 0.0f;
    return z != z ? std::numeric_limits<float>::quiet_NaN() : std::numeric_limits<float>::infinity();
}
} // namespace exp_log_detail

inline float exp2n_to_float(double z)
{
    using namespace exp_log_detail;
    if (!(z < 128.0 * kExpN) || z <= -151.0 * kExpN) [[unlikely]]
        return exp2n_outside(z);
    // z = k + 32 r with |r| <= 1/64; adding 1.5 × 2^52 rounds to an integer without libm.
    const double kd = (z + 0x1.8p52) - 0x1.8p52;
    const int k = static_cast<int>(kd);
    const double t = (z - kd) * (kLn2 / kExpN); // |t| <= 0.0109
    const double t2 = t * t;
    const double p = (1.0 + t) + t2 * ((0.5 + t * (1.0 / 6)) + t2 * (1.0 / 24));
    // 2^(k/32) = table[k mod 32] × 2^(k div 32), scaled by adding to the exponent field.
    const std::uint64_t bits = std::bit_cast<std::uint64_t>(kExp2Table[k & (kExpN - 1)]) +
                               (static_cast<std::uint64_t>(static_cast<std::int64_t>(k >> kExpBits)) << 52);
    return static_cast<float>(p * std::bit_cast<double>(bits));
}

// 2^y for a double y, rounded once to float.
inline float exp2_to_float(double y) { return exp2n_to_float(y * kExp2Steps); }

inline constexpr double kLog2Of10 = 3.3219280948873623478703194294894;

// 10^x for float x.
inline float exp10_f(float x) { return exp2_to_float(static_cast<double>(x) * kLog2Of10); }

// 10^(x/20): a level in dB to a linear gain, the division folded into one rounding.
inline float db_to_gain_f(float db) { return exp2_to_float(static_cast<double>(db) * (kLog2Of10 / 20.0)); }

// Natural logarithm of a positive normal float, in double; other arguments are the caller's.
inline double ln_normal(float x)
{
    using namespace exp_log_detail;
    const std::uint32_t ix = std::bit_cast<std::uint32_t>(x);
    const std::uint32_t tmp = ix - kLogOff;
    const int i = static_cast<int>((tmp >> (23 - kLogBits)) % kLogN);
    const int k = static_cast<std::int32_t>(tmp) >> 23; // x = 2^k z
    const double z = std::bit_cast<float>(ix - (tmp & 0xff800000u));
    const log_entry& c = kLogTable[i];
    const double r = z * c.invc - 1.0; // exact; |r| < 0.0067
    const double r2 = r * r;
    // ln(1 + r) to r^6.
    const double p = r + r2 * ((-0.5 + r * (1.0 / 3)) + r2 * ((-0.25 + r * (1.0 / 5)) + r2 * (-1.0 / 6)));
    return (k * kLn2 + c.logc) + p;
}

inline bool is_positive_normal(float x)
{
    return std::bit_cast<std::uint32_t>(x) - 0x00800000u < 0x7f800000u - 0x00800000u;
}

// log10(x) for float x; zero, negative, subnormal and non-finite arguments take the library's
// answer (the engines never produce them).
inline float log10_f(float x)
{
    if (!is_positive_normal(x))
        return std::log10(x);
    return static_cast<float>(ln_normal(x) * 0.43429448190325182765112891891661); // 1/ln 10
}

// 20 log10(x): a linear level in dB, the product folded into one rounding.
inline float gain_to_db_f(float x)
{
    if (!is_positive_normal(x))
        return 20.0f * std::log10(x);
    return static_cast<float>(ln_normal(x) * 8.6858896380650365530225783783322); // 20/ln 10
}

} // namespace orvt::lx
