// Display texts several products share, for any readout type. The two-letter words carry a
// blank so they are as long as "Off" and "Out".
#pragma once

#include <cstddef>
#include <cstdio>

namespace orvt::plugin::texts {

template <class R>
void on_off(const R&, float v, char* o, size_t n) {
  std::snprintf(o, n, "%s", v >= 0.5f ? "On " : "Off");
}
template <class R>
void in_out(const R&, float v, char* o, size_t n) {
  std::snprintf(o, n, "%s", v >= 0.5f ? "In " : "Out");
}
template <class R>
void polarity(const R&, float v, char* o, size_t n) {
  std::snprintf(o, n, "%s", v >= 0.5f ? "Inv " : "Norm");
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
