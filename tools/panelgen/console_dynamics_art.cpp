// The console dynamics front panel (144 x 538): compressor and expander sections with their
// strips, printed scales of the six knobs, the switch legends, the two LED ladders' scale and
// the product code.
#include <cstdio>

#include "dsp/console_dynamics/ctrl_readout.h"
#include "tools/panelgen/art_kit.h"
#include "ULX/ulx_fonts/ULX_font_builtin.h"

namespace orvt::panelgen {

namespace {
// The section's strip, and a rule under it.
void section(art::Canvas& c, float y0, float y1, Rgb colour) {
  art::strip(c, y0, y1, colour);
  art::hline(c, 8.0f, 140.0f, y1, {60, 60, 62});
}
}  // namespace

void draw_console_dynamics(art::Canvas& c, const char* code) {
  using namespace art;
  face(c, 18, 64, 108, 16);
  text_at(c, code, 72.0f, 40.0f, 13.0f, {225, 225, 220}, ULXFont_Michroma);
  section(c, 88.0f, 240.0f, {96, 96, 96});
  section(c, 300.0f, 508.0f, {0, 79, 39});

  const ORV742ACtrlReadout r;
  char mid[16];
  std::snprintf(mid, sizeof mid, "%.1f", double(r.get_comp_ratio(0.5f)));
  const char* ratio[] = {"1", nullptr, nullptr, nullptr, nullptr, mid, nullptr, nullptr, nullptr, nullptr, "INF"};
  scale(c, {43, 121, 22, 135}, 11, ratio);
  static const char* const comp_thr[] = {"+10", nullptr, nullptr, nullptr, nullptr, "-5",
                                         nullptr, nullptr, nullptr, nullptr, "-20"};
  scale(c, {100, 167, 22, 135}, 11, comp_thr);
  static const char* const release[] = {".1", nullptr, nullptr, nullptr, nullptr, nullptr,
                                        nullptr, nullptr, nullptr, nullptr, "4"};
  scale(c, {43, 213, 22, 135}, 11, release);
  static const char* const range[] = {"0", nullptr, nullptr, nullptr, nullptr, "20",
                                      nullptr, nullptr, nullptr, nullptr, "40"};
  scale(c, {43, 345, 22, 135}, 11, range);
  static const char* const exp_thr[] = {"-30", nullptr, nullptr, nullptr, nullptr, "-10",
                                        nullptr, nullptr, nullptr, nullptr, "+10"};
  scale(c, {100, 391, 22, 135}, 11, exp_thr);
  scale(c, {43, 437, 22, 135}, 11, release);

  // Switch legends to the right of their switches (the column above and below is scale).
  text_at(c, "HARD", 130.0f, 121.0f, 7.0f, kLegend, ULXFont_DejaVuSans);
  text_at(c, "FAST", 130.0f, 213.0f, 7.0f, kLegend, ULXFont_DejaVuSans);
  text_at(c, "IN", 67.0f, 391.0f, 7.0f, kLegend, ULXFont_DejaVuSans);
  text_at(c, "FAST", 130.0f, 437.0f, 7.0f, kLegend, ULXFont_DejaVuSans);
  // Names in the gap under each knob, between its end numerals.
  const struct {
    float cx, cy;
    const char* name;
  } names[] = {{43, 121, "RATIO"}, {100, 167, "THRESH"}, {43, 213, "RELEASE"},
               {43, 345, "RANGE"}, {100, 391, "THRESH"}, {43, 437, "RELEASE"}};
  for (const auto& n : names) text_at(c, n.name, n.cx, n.cy + 31.0f, 7.0f, kLegend, ULXFont_DejaVuSans);
  // Ladders: LEDs at x 89 (expander) and 109 (compressor), rows from y 245, radius 6.
  text_at(c, "E", 95.0f, 331.0f, 7.0f, {90, 200, 80}, ULXFont_DejaVuSans);
  text_at(c, "C", 115.0f, 331.0f, 7.0f, {230, 180, 60}, ULXFont_DejaVuSans);
}

}  // namespace orvt::panelgen
