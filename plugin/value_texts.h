// Display texts several products share, for any readout type. The two-letter words carry a
// blank so they are as long as "Off" and "Out".
#pragma once

#include <cstddef>
#include <cstdio>

#include "plugin/switch_law.h"

namespace orvt::plugin::texts {

// The words of switches.
inline constexpr char kOn[] = "On ", kOnBare[] = "On", kOff[] = "Off";
inline constexpr char kIn[] = "In ", kInBare[] = "In", kOut[] = "Out", kOutPadded[] = "Out ";
inline constexpr char kInv[] = "Inv ", kNorm[] = "Norm";

// A switch's two words: Yes while On(v) holds, else No. On is the law the switch's audio
// follows, never a comparison of the text's own.
template <class R, auto On, const char* Yes, const char* No>
void words(const R&, float v, char* o, size_t n) {
  std::snprintf(o, n, "%s", On(v) ? Yes : No);
}

// A plain switch, by every switch's law unless its engine decides for itself (On).
template <class R, auto On = switch_on>
void on_off(const R& r, float v, char* o, size_t n) {
  words<R, On, kOn, kOff>(r, v, o, n);
}
// "Effect": in where it alone puts the effect in.
template <class R>
void in_out(const R& r, float v, char* o, size_t n) {
  words<R, effect_alone_in, kIn, kOut>(r, v, o, n);
}
// "Host Bypass": on where it alone takes the effect out.
template <class R>
void bypass_on_off(const R& r, float v, char* o, size_t n) {
  words<R, host_bypass_alone_out, kOn, kOff>(r, v, o, n);
}
template <class R>
void polarity(const R& r, float v, char* o, size_t n) {
  words<R, switch_on, kInv, kNorm>(r, v, o, n);
}
// Trims: -6..+6 dB, in double precision then rounded to single.
template <class R>
void trim(const R&, float v, char* o, size_t n) {
  std::snprintf(o, n, "%.1f dB", double(static_cast<float>(12.0 * double(v) - 6.0)));
}
// Trims as a bare number, for formats whose hosts show the unit beside it.
template <class R>
void trim_number(const R&, float v, char* o, size_t n) {
  std::snprintf(o, n, "%.1f", double(static_cast<float>(12.0 * double(v) - 6.0)));
}
// Meters: 0..20 dB, in double precision then rounded to single.
template <class R>
void meter_db(const R&, float v, char* o, size_t n) {
  std::snprintf(o, n, "%.1f dB", double(static_cast<float>(20.0 * double(v))));
}


// Formats of numeric texts.
inline constexpr char kDb1[] = "%.1f dB", kDb2[] = "%.2f dB", kHz2[] = "%.2f Hz", kMs2[] = "%.2f ms";
inline constexpr char kSec2[] = "%.2f sec", kPercent2[] = "%.2f %%", kRatio2[] = "%.2f:1";
inline constexpr char kNumber1[] = "%.1f", kNumber2[] = "%.2f";

// A product's own conversion shown in Format: the single-precision value of Law(v).
template <class R, auto Law, const char* Format>
void law_value(const R&, float v, char* o, size_t n) {
  std::snprintf(o, n, Format, double(Law(v)));
}
// A readout's conversion shown in Format: the value of (readout.*Get)(v).
template <class R, auto Get, const char* Format>
void readout_value(const R& r, float v, char* o, size_t n) {
  std::snprintf(o, n, Format, double((r.*Get)(v)));
}

}  // namespace orvt::plugin::texts
