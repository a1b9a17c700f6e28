// The bus compressor front panel (288 x 538): the well around the needle meter, printed scales of
// the threshold and make-up knobs and of the three stepped switches, their legends, the In
// switch's legend and the product code.
#include "tools/panelgen/art_kit.h"
#include "ULX/ulx_fonts/ULX_font_builtin.h"

namespace orvt::panelgen {

void draw_bus_compressor(art::Canvas& c, const char* code) {
  using namespace art;
  face(c, 72, 3, 144, 16);
  // The meter's recess: a shade larger than its face (66, 64, 156 x 120).
  rectangle(c, "meter recess", 62.0f, 60.0f, 164.0f, 128.0f, {14, 14, 15});
  text_at(c, code, 144.0f, 40.0f, 13.0f, {225, 225, 220}, ULXFont_Michroma);

  // Knobs: radius 28, centres at their top-left + 28. Numerals a size down: the meter's recess
  // leaves seven rows over the top ticks.
  constexpr float kNumerals = 7.0f;
  const Knob threshold{72, 236, 28, 135, kNumerals}, makeup{216, 236, 28, 135, kNumerals};
  static const char* const kThreshold[] = {"-15", nullptr, nullptr, nullptr, nullptr, "0",
                                           nullptr, nullptr, nullptr, nullptr, "+15"};
  scale(c, threshold, 11, kThreshold);
  // Make-up runs -5..+15 dB: a tick every 2 dB, 0 dB a quarter up.
  static const char* const kMakeup[] = {"-5", nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr,
                                        nullptr, "+15"};
  scale(c, makeup, 11, kMakeup);
  tick(c, makeup, 0.25f, true);
  numeral(c, makeup, 0.25f, "0");
  tick(c, makeup, 0.5f, true);
  numeral(c, makeup, 0.5f, "+5");

  static const char* const kAttack[] = {".1", ".3", "1", "3", "10", "30"};
  scale(c, {72, 333, 28, 66, kNumerals}, 6, kAttack);
  static const char* const kRelease[] = {".1", ".3", ".6", "1.2", "A"};
  scale(c, {216, 333, 28, 60, kNumerals}, 5, kRelease);
  static const char* const kRatio[] = {"2", "4", "10"};
  scale(c, {72, 430, 28, 30, kNumerals}, 3, kRatio);

  // Names between one row's end numerals and the next row's top numerals.
  legend_at(c, "THRESHOLD", 72.0f, 279.5f, kLegendText, kLegend, ULXFont_Michroma);
  legend_at(c, "MAKE-UP", 216.0f, 279.5f, kLegendText, kLegend, ULXFont_Michroma);
  legend_at(c, "ATTACK ms", 72.0f, 377.0f, kLegendText, kLegend, ULXFont_Michroma);
  legend_at(c, "RELEASE s", 216.0f, 377.0f, kLegendText, kLegend, ULXFont_Michroma);
  legend_at(c, "RATIO", 72.0f, 474.0f, kLegendText, kLegend, ULXFont_Michroma);
  legend_at(c, "COMP", 216.0f, 474.0f, kLegendText, kLegend, ULXFont_Michroma);
  hline(c, 8.0f, 280.0f, 490.0f, {60, 60, 62});
}

}  // namespace orvt::panelgen
