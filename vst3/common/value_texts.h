// Display texts several products share, for any readout type. The two-letter words carry a
// blank so they are as long as "Off" and "Out".
#pragma once

#include <cstddef>
#include <cstdio>

namespace orvt::vst3::texts {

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
// Meters: 0..20 dB, in double precision then rounded to single.
template <class R>
void meter_db(const R&, float v, char* o, size_t n) {
  std::snprintf(o, n, "%.1f dB", double(static_cast<float>(20.0 * double(v))));
}

}  // namespace orvt::vst3::texts
