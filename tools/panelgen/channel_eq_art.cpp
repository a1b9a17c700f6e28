// The channel EQ front panel (144 x 538): HF, mid and LF strips, printed scales of the seven
// knobs from the same logarithmic laws the engine runs, the HPF legend and the product code.
#include <cstdio>

#include "tools/panelgen/art_kit.h"
#include "ULX/ulx_adapters/ULX_parameter_adapter.h"
#include "ULX/ulx_fonts/ULX_font_builtin.h"

namespace orvt::panelgen {

namespace {
// A strip of the cap colour down the left edge; no rule across, which would cut the scales.
void band(art::Canvas& c, float y0, float y1, const char* name) {
  art::strip(c, y0, y1, {0, 84, 109});
  art::text_at(c, name, 20.0f, y0 + 7.0f, art::kLegendText, {150, 200, 215}, ULXFont_Michroma);
}

void hz(char* out, size_t n, float f) {
  if (f >= 1000.0f)
    std::snprintf(out, n, "%.3gk", double(f / 1000.0f));
  else
    std::snprintf(out, n, "%.0f", double(f));
}

// Ends labelled from the law; the middle too when asked.
void freq_scale(art::Canvas& c, const art::Knob& k, float lo, float hi, bool middle) {
  const ULXParameterAdapter a;
  char l[16], m[16], h[16];
  hz(l, sizeof l, a.paramToFreq(0.0f, lo, hi));
  hz(m, sizeof m, a.paramToFreq(0.5f, lo, hi));
  hz(h, sizeof h, a.paramToFreq(1.0f, lo, hi));
  const char* labels[] = {l, nullptr, nullptr, nullptr, nullptr, middle ? m : nullptr,
                          nullptr, nullptr, nullptr, nullptr, h};
  art::scale(c, k, 11, labels);
}
}  // namespace

void draw_channel_eq(art::Canvas& c, const char* code) {
  using namespace art;
  face(c, 18, 64, 108, 16);
  text_at(c, code, 72.0f, 40.0f, 13.0f, {225, 225, 220}, ULXFont_Michroma);
  band(c, 88.0f, 186.0f, "HF");
  band(c, 188.0f, 342.0f, "MID");
  band(c, 344.0f, 438.0f, "LF");

  static const char* const gain15[] = {"-15", nullptr, nullptr, nullptr, nullptr, "0",
                                       nullptr, nullptr, nullptr, nullptr, "+15"};
  // The mid and LF gains' centres stay unlabelled: the scale of the knob beside ends there.
  static const char* const gain15_low[] = {"-15", nullptr, nullptr, nullptr, nullptr, nullptr,
                                           nullptr, nullptr, nullptr, nullptr, "+15"};
  static const char* const gain12[] = {"-12", nullptr, nullptr, nullptr, nullptr, nullptr,
                                       nullptr, nullptr, nullptr, nullptr, "+12"};
  static const char* const q[] = {"3.5", nullptr, nullptr, nullptr, nullptr, nullptr,
                                  nullptr, nullptr, nullptr, nullptr, "0.5"};
  scale(c, {100, 121, 22, 135}, 11, gain15);
  freq_scale(c, {43, 161, 22, 135}, 4000.0f, 8000.0f, true);
  scale(c, {72, 213, 22, 135}, 11, gain12);
  scale(c, {72, 265, 22, 135}, 11, q);
  freq_scale(c, {72, 317, 22, 135}, 200.0f, 4000.0f, false);
  scale(c, {100, 369, 22, 135}, 11, gain15_low);
  freq_scale(c, {43, 409, 22, 135}, 100.0f, 200.0f, false);
  tick(c, {43, 409, 22, 135}, 0.5f, true);

  text_at(c, "Q", 38.0f, 265.0f, kLegendText, kLegend, ULXFont_Michroma);
  text_at(c, "Hz", 38.0f, 317.0f, kLegendText, kLegend, ULXFont_Michroma);
  text_at(c, "dB", 38.0f, 213.0f, kLegendText, kLegend, ULXFont_Michroma);
  text_at(c, "HPF", 100.0f, 407.0f, 7.0f, kLegend, ULXFont_DejaVuSans);
}

}  // namespace orvt::panelgen
