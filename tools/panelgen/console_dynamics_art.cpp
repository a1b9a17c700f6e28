// The console dynamics front panel (144 x 538): compressor and expander sections with their
// strips, printed scales of the six knobs, the switch legends, the two LED ladders' scale and
// the product code.
#include <cstdio>

#include "dsp/console_dynamics/ctrl_readout.h"
#include "tools/panelgen/art_kit.h"
#include "ULX/ulx_fonts/ULX_font_builtin.h"

namespace orvt::panelgen {

namespace {
// The section's strip, and a rule under it that stops short of the LED ladders (x 88 on).
void section(art::Canvas& c, float y0, float y1, Rgb colour, float rule_end) {
  art::strip(c, y0, y1, colour);
  art::hline(c, 8.0f, rule_end, y1, {60, 60, 62});
}
}  // namespace

void draw_console_dynamics(art::Canvas& c, const char* code) {
  using namespace art;
  face(c, 18, 64, 108, 16);
  text_at(c, code, 72.0f, 40.0f, 13.0f, {225, 225, 220}, ULXFont_Michroma);
  // The compressor's section ends under its release knob's name, beside the ladders.
  section(c, 88.0f, 251.0f, {96, 96, 96}, 82.0f);
  section(c, 300.0f, 508.0f, {0, 79, 39}, 140.0f);

  // Numerals a size down: the column pairs leave little room between scales and switches.
  constexpr float kNumerals = 7.5f;
  const Knob comp_ratio{43, 121, 22, 135, kNumerals}, comp_thr{100, 167, 22, 135, kNumerals},
      comp_rel{43, 213, 22, 135, kNumerals};
  const Knob exp_range{43, 345, 22, 135, kNumerals}, exp_thr{100, 391, 22, 135, kNumerals},
      exp_rel{43, 437, 22, 135, kNumerals};
  // Every knob's ends share its name's line: along their ticks they would meet the knob or
  // switch beside.
  const ORV742ACtrlReadout r;
  char mid[16];
  std::snprintf(mid, sizeof mid, "%.1f", double(r.get_comp_ratio(0.5f)));
  // The ratio's middle stands right of its tick: the info display is just above.
  const char* ratio[] = {"1", nullptr, nullptr, nullptr, nullptr, mid, nullptr, nullptr, nullptr, nullptr, "INF"};
  scale_and_name(c, comp_ratio, 11, ratio, "RATIO", 90.0f);
  // The threshold's middle stands right of its tick: above it is the hard-knee switch.
  static const char* const comp_thr_dB[] = {"+10", nullptr, nullptr, nullptr, nullptr, "-5",
                                            nullptr, nullptr, nullptr, nullptr, "-20"};
  scale_and_name(c, comp_thr, 11, comp_thr_dB, "THRESH", 90.0f, 1);  // the release's scale is left
  static const char* const release[] = {".1", nullptr, nullptr, nullptr, nullptr, nullptr,
                                        nullptr, nullptr, nullptr, nullptr, "4"};
  scale_and_name(c, comp_rel, 11, release, "RELEASE");
  static const char* const range[] = {"0", nullptr, nullptr, nullptr, nullptr, "20",
                                      nullptr, nullptr, nullptr, nullptr, "40"};
  scale_and_name(c, exp_range, 11, range, "RANGE");
  static const char* const exp_thr_dB[] = {"-30", nullptr, nullptr, nullptr, nullptr, "-10",
                                           nullptr, nullptr, nullptr, nullptr, "+10"};
  scale_and_name(c, exp_thr, 11, exp_thr_dB, "THRESH");
  scale_and_name(c, exp_rel, 11, release, "RELEASE");

  // Switch legends to the right of their switches (the column above and below is scale).
  legend_by(c, "HARD", Side::right, shaded(84, 113, 32, 16), 6.5f);
  legend_by(c, "FAST", Side::right, shaded(84, 205, 32, 16), 6.5f);
  legend_by(c, "IN", Side::right, shaded(27, 383, 32, 16), 6.5f);
  legend_by(c, "FAST", Side::right, shaded(84, 429, 32, 16), 6.5f);
  // Under the ladders: LEDs of radius 6 at x 89 (expander) and 109 (compressor), the lowest at
  // y 309, each redrawn a pixel around its square.
  legend_by(c, "E", Side::below, {88, 308, 101, 321}, 7.0f, {90, 200, 80});
  legend_by(c, "C", Side::below, {108, 308, 121, 321}, 7.0f, {230, 180, 60});
}

}  // namespace orvt::panelgen
