// The channel EQ front panel (144 x 538): HF, mid and LF strips, printed scales of the seven
// knobs from the same logarithmic laws the engine runs, the HPF legend and the product code.
#include <cstdio>

#include "tools/panelgen/art_kit.h"
#include "ULX/ulx_adapters/ULX_parameter_adapter.h"
#include "ULX/ulx_fonts/ULX_font_builtin.h"
#include "ULX/ulx_vectors/ULX_vector_context.h"

namespace orvt::panelgen {

namespace {
void band(ulx_pixbuf* p, float y0, float y1, const char* name) {
  // A strip of the cap colour down the left edge; no rule across, which would cut the scales.
  ULXVectorContext v;
  v.init(p);
  v.set_colour(0, 84, 109, 255);
  v.draw_filled_rectangle(3.0f, y0, 3.0f, y1 - y0);
  art::text_at(p, name, 20.0f, y0 + 7.0f, art::kLegendText, {150, 200, 215}, ULXFont_Michroma);
}

void hz(char* out, size_t n, float f) {
  if (f >= 1000.0f)
    std::snprintf(out, n, "%.3gk", double(f / 1000.0f));
  else
    std::snprintf(out, n, "%.0f", double(f));
}

// Ends labelled from the law; the middle too when asked.
void freq_scale(ulx_pixbuf* p, const art::Knob& k, float lo, float hi, bool middle) {
  const ULXParameterAdapter a;
  char l[16], m[16], h[16];
  hz(l, sizeof l, a.paramToFreq(0.0f, lo, hi));
  hz(m, sizeof m, a.paramToFreq(0.5f, lo, hi));
  hz(h, sizeof h, a.paramToFreq(1.0f, lo, hi));
  const char* labels[] = {l, nullptr, nullptr, nullptr, nullptr, middle ? m : nullptr,
                          nullptr, nullptr, nullptr, nullptr, h};
  art::scale(p, k, 11, labels);
}
}  // namespace

void draw_channel_eq(ulx_pixbuf* p, const char* code) {
  using namespace art;
  face(p, 18, 64, 108, 16);
  text_at(p, code, 72.0f, 40.0f, 13.0f, {225, 225, 220}, ULXFont_Michroma);
  band(p, 88.0f, 186.0f, "HF");
  band(p, 188.0f, 342.0f, "MID");
  band(p, 344.0f, 438.0f, "LF");

  static const char* const gain15[] = {"-15", nullptr, nullptr, nullptr, nullptr, "0",
                                       nullptr, nullptr, nullptr, nullptr, "+15"};
  // The mid and LF gains' centres stay unlabelled: the scale of the knob beside ends there.
  static const char* const gain15_low[] = {"-15", nullptr, nullptr, nullptr, nullptr, nullptr,
                                           nullptr, nullptr, nullptr, nullptr, "+15"};
  static const char* const gain12[] = {"-12", nullptr, nullptr, nullptr, nullptr, nullptr,
                                       nullptr, nullptr, nullptr, nullptr, "+12"};
  static const char* const q[] = {"3.5", nullptr, nullptr, nullptr, nullptr, nullptr,
                                  nullptr, nullptr, nullptr, nullptr, "0.5"};
  scale(p, {100, 121, 22, 135}, 11, gain15);
  freq_scale(p, {43, 161, 22, 135}, 4000.0f, 8000.0f, true);
  scale(p, {72, 213, 22, 135}, 11, gain12);
  scale(p, {72, 265, 22, 135}, 11, q);
  freq_scale(p, {72, 317, 22, 135}, 200.0f, 4000.0f, false);
  scale(p, {100, 369, 22, 135}, 11, gain15_low);
  freq_scale(p, {43, 409, 22, 135}, 100.0f, 200.0f, false);
  tick(p, {43, 409, 22, 135}, 0.5f, true);

  text_at(p, "Q", 38.0f, 265.0f, kLegendText, kLegend, ULXFont_Michroma);
  text_at(p, "Hz", 38.0f, 317.0f, kLegendText, kLegend, ULXFont_Michroma);
  text_at(p, "dB", 38.0f, 213.0f, kLegendText, kLegend, ULXFont_Michroma);
  text_at(p, "HPF", 100.0f, 407.0f, 7.0f, kLegend, ULXFont_DejaVuSans);
}

}  // namespace orvt::panelgen
