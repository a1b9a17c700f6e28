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

// Eleven ticks (one per readout table point) with the ends and the middle labelled: the ends
// straight under their ticks, clear of the knobs beside, the middle over its tick.
constexpr art::Toward kEndsDown{.low = 180.0f, .high = 180.0f};
void scale3(art::Canvas& c, Knob k, const char* lo, const char* mid, const char* hi, art::Toward toward = kEndsDown) {
  const char* labels[] = {lo, nullptr, nullptr, nullptr, nullptr, mid, nullptr, nullptr, nullptr, nullptr, hi};
  art::scale(c, k, 11, labels, toward);
}

void gain_scale(art::Canvas& c, Knob k, art::Toward toward = kEndsDown) { scale3(c, k, "-15", "0", "+15", toward); }

template <class F>
void freq_scale(art::Canvas& c, Knob k, F readout, art::Toward toward = kEndsDown) {
  char lo[16], mid[16], hi[16];
  khz(lo, sizeof lo, readout(0.0f));
  khz(mid, sizeof mid, readout(0.5f));
  khz(hi, sizeof hi, readout(1.0f));
  scale3(c, k, lo, mid, hi, toward);
}

// The band's strip in its cap colour down the left edge and its name at the strip's top, lifted
// well towards white so that it reads on the dark face (no rule across: it would cut the scales).
void band(art::Canvas& c, float y0, float y1, Rgb cap, const char* name) {
  art::strip(c, y0, y1, cap, 1.0f);
  const Rgb lit{cap.r / 3 + 170, cap.g / 3 + 170, cap.b / 3 + 170};
  art::legend_from(c, name, 9, int(y0), 7.0f, lit, ULXFont_Michroma);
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
  // Numerals a size down: the stacked knobs leave eleven rows between one's rim and the next
  // one's top tick, where the middle label stands.
  auto knob = [](float cx, float cy) { return Knob{cx, cy, 22.0f, 135.0f, art::kNameText}; };
  // The HF knobs' middle labels stand right of their top ticks: the info display and the bell
  // switch are just above. The HF frequency's low end leans in, off the HMF gain's scale.
  gain_scale(c, knob(43, 121), {.low = 180.0f, .middle = 90.0f, .high = 180.0f});
  freq_scale(c, knob(100, 153), [&](float x) { return r.HFgetFreq(x); },
             {.low = 150.0f, .middle = 90.0f, .high = 180.0f});
  gain_scale(c, knob(43, 185));
  // The HMF frequency's numerals a half size further down: its middle's "k" stands a row taller
  // than the gap under the HF frequency.
  freq_scale(c, Knob{100, 217, 22.0f, 135.0f, 6.5f}, [&](float x) { return r.HMFgetFreq(x); });
  scale3(c, knob(43, 249), "3.5", "1.5", "0.5");
  gain_scale(c, knob(43, 313));
  freq_scale(c, knob(100, 345), [&](float x) { return r.LMFgetFreq(x); });
  scale3(c, knob(43, 377), "3.5", "1.5", "0.5");
  gain_scale(c, knob(43, 441));
  freq_scale(c, knob(100, 409), [&](float x) { return r.LFgetFreq(x); });

  // Legends of the switches and the effect button (the switches shade 3 pixels around).
  art::legend_by(c, "BELL", art::Side::above, art::shaded(84, 99, 32, 16));
  art::legend_by(c, "BELL", art::Side::below, art::shaded(84, 447, 32, 16));
  art::legend_by(c, "EQ", art::Side::above, art::shaded(78, 269, 48, 24));
  // The Q knobs' names at their upper left, under the ends of the gain scale above.
  art::legend_at(c, "Q", 14.5f, 221.0f);
  art::legend_at(c, "Q", 14.5f, 349.0f);
}

}  // namespace orvt::panelgen
