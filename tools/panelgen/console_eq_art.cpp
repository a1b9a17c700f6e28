// The console EQ front panel: dark brushed face, band strips in the cap colours, printed scales
// around every knob (frequency ticks from the readout tables, +-15 dB gain scales), the
// switch legends and the product code. Every legend is sized and set on whole pixels to read
// at scale 1.
#include <cmath>
#include <cstdio>
#include <cstring>

#include "dsp/console_eq/ctrl_readout.h"
#include "tools/panelgen/art_kit.h"
#include "ULX/ulx_fonts/ULX_font_builtin.h"

namespace orvt::panelgen {

namespace {
using art::Knob;

void khz(char* out, size_t n, float hz) {
  if (hz >= 1000.0f)
    std::snprintf(out, n, hz == std::floor(hz / 1000.0f) * 1000.0f ? "%.0fk" : "%.1fk", double(hz / 1000.0f));
  else
    std::snprintf(out, n, "%.0f", double(hz));
}

// Eleven ticks (one per readout table point) with the ends and the middle labelled.
void scale3(art::Canvas& c, Knob k, const char* lo, const char* mid, const char* hi) {
  const char* labels[] = {lo, nullptr, nullptr, nullptr, nullptr, mid, nullptr, nullptr, nullptr, nullptr, hi};
  art::scale(c, k, 11, labels);
}

void gain_scale(art::Canvas& c, Knob k) { scale3(c, k, "-15", "0", "+15"); }

template <class F>
void freq_scale(art::Canvas& c, Knob k, F readout) {
  char lo[16], mid[16], hi[16];
  khz(lo, sizeof lo, readout(0.0f));
  khz(mid, sizeof mid, readout(0.5f));
  khz(hi, sizeof hi, readout(1.0f));
  scale3(c, k, lo, mid, hi);
}

// The band's strip in its cap colour down the left edge and its name, lifted well towards
// white so that it reads on the dark face (no rule across: it would cut the scales).
void band(art::Canvas& c, float y0, float y1, Rgb cap, const char* name) {
  art::strip(c, y0, y1, cap, 1.0f);
  const Rgb lit{cap.r / 3 + 170, cap.g / 3 + 170, cap.b / 3 + 170};
  const float w = art::text_width(name, 8.0f, ULXFont_Michroma);
  art::text_at(c, name, 9.0f + w / 2.0f, y0 + 6.0f, 8.0f, lit, ULXFont_Michroma);
}
}  // namespace

void draw_console_eq(art::Canvas& c, Rgb lf_cap, const char* code) {
  using art::kLegend;
  art::face(c, 18, 64, 108, 16);
  art::text_at(c, code, 72.0f, 40.0f, 13.0f, {225, 225, 220}, ULXFont_Michroma);

  const Rgb hf{129, 4, 0}, hmf{0, 79, 39}, lmf{0, 84, 109};
  band(c, 90.0f, 156.0f, hf, "HF");
  band(c, 158.0f, 282.0f, hmf, "HMF");
  band(c, 286.0f, 410.0f, lmf, "LMF");
  band(c, 412.0f, 512.0f, lf_cap, "LF");

  const lx::console_eq::ORV731ACtrlReadout r;
  auto knob = [](float cx, float cy) { return Knob{cx, cy, 22.0f, 135.0f}; };
  gain_scale(c, knob(43, 121));
  freq_scale(c, knob(100, 153), [&](float x) { return r.HFgetFreq(x); });
  gain_scale(c, knob(43, 185));
  freq_scale(c, knob(100, 217), [&](float x) { return r.HMFgetFreq(x); });
  scale3(c, knob(43, 249), "3.5", "1.5", "0.5");
  gain_scale(c, knob(43, 313));
  freq_scale(c, knob(100, 345), [&](float x) { return r.LMFgetFreq(x); });
  scale3(c, knob(43, 377), "3.5", "1.5", "0.5");
  gain_scale(c, knob(43, 441));
  freq_scale(c, knob(100, 409), [&](float x) { return r.LFgetFreq(x); });

  // Legends of the switches and the effect button.
  art::text_at(c, "BELL", 100.0f, 93.0f, 7.5f, kLegend, ULXFont_DejaVuSans);
  art::text_at(c, "BELL", 100.0f, 472.0f, 7.5f, kLegend, ULXFont_DejaVuSans);
  art::text_at(c, "EQ", 102.0f, 261.0f, 7.5f, kLegend, ULXFont_DejaVuSans);
  art::text_at(c, "Q", 16.0f, 231.0f, 7.5f, kLegend, ULXFont_DejaVuSans);
  art::text_at(c, "Q", 16.0f, 359.0f, 7.5f, kLegend, ULXFont_DejaVuSans);
}

}  // namespace orvt::panelgen
