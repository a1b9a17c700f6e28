// The channel compressor front panel (144 x 538): printed scales of the six knobs with their 0 dB
// points at the detents, the 0 to 20 dB scale beside the bar meter, the legends and the code.
#include <cstdio>

#include "tools/panelgen/art_kit.h"
#include "ULX/ulx_fonts/ULX_font_builtin.h"

namespace orvt::panelgen {

void draw_channel_compressor(art::Canvas& c, const char* code) {
  using namespace art;
  face(c, 18, 64, 108, 16);
  text_at(c, code, 72.0f, 40.0f, 13.0f, {225, 225, 220}, ULXFont_Michroma);
  strip(c, 90.0f, 430.0f, {0, 84, 109});

  const Knob in_gain{101, 130, 22, 135}, threshold{48, 176, 22, 135}, attack{48, 236, 22, 135},
      release{48, 296, 22, 135}, ratio{48, 356, 22, 135}, makeup{101, 402, 22, 135};
  // The input's low end hangs straight down: along its tick it would meet the threshold's scale.
  const char* const ends_in[] = {"-6", nullptr, nullptr, nullptr, nullptr, nullptr,
                                 nullptr, nullptr, nullptr, nullptr, "+12"};
  scale(c, in_gain, 11, ends_in, {.low = 180.0f});
  tick(c, in_gain, 1.0f / 3.0f, true);
  numeral(c, in_gain, 1.0f / 3.0f, "0");
  const char* const ends_thr[] = {"+10", nullptr, nullptr, nullptr, nullptr, nullptr,
                                  nullptr, nullptr, nullptr, nullptr, "-20"};
  scale(c, threshold, 11, ends_thr);
  tick(c, threshold, 1.0f / 3.0f, true);
  numeral(c, threshold, 1.0f / 3.0f, "0");
  const char* const ends_mk[] = {"-6", nullptr, nullptr, nullptr, nullptr, nullptr,
                                 nullptr, nullptr, nullptr, nullptr, "+20"};
  scale(c, makeup, 11, ends_mk);
  tick(c, makeup, 0.23f, true);
  numeral(c, makeup, 0.23f, "0", 255.0f);  // a little below its tick's line, under the ratio's end
  // Six ticks: none at the top, where the name of the knob above sits.
  const char* const attack_ms[] = {".1", nullptr, nullptr, nullptr, nullptr, "10"};
  scale(c, attack, 6, attack_ms);
  const char* const release_s[] = {".1", nullptr, nullptr, nullptr, nullptr, "1"};
  scale(c, release, 6, release_s);
  // The ratio's ends hang straight down, clear of the make-up's scale beside it.
  const char* const ratio_1_10[] = {"1", nullptr, nullptr, nullptr, nullptr, "10"};
  scale(c, ratio, 6, ratio_1_10, {.low = 180.0f, .high = 180.0f});

  const struct {
    const Knob& knob;
    const char* name;
  } names[] = {{in_gain, "INPUT"}, {threshold, "THRESH"}, {attack, "ATTACK"},
               {release, "RELEASE"}, {ratio, "RATIO"},   {makeup, "OUTPUT"}};
  for (const auto& n : names) name_under(c, n.knob, n.name);
  legend_by(c, "HPF", Side::above, shaded(32, 122, 32, 16));

  // The bar's lit height is 117 px at 20 dB, rising from y 319 (its well is 12 x 121 at 95, 200).
  auto meter_y = [](int db) { return 319.0f - 117.0f * float(db) / 20.0f; };
  for (int db = 0; db <= 20; db += 5) {
    line(c, "meter scale", 109.0f, meter_y(db), 113.0f, meter_y(db), 1.0f, kTick);
    char s[4];
    std::snprintf(s, sizeof s, "%d", db);
    text_at(c, s, 123.0f, meter_y(db), kScaleText, kLegend, ULXFont_DejaVuSans);
  }
  legend_by(c, "GR", Side::above, {94, 199, 107, 321});  // the meter's redraw rectangle
  text_at(c, "dB", 123.0f, 330.0f, 7.0f, kTick, ULXFont_DejaVuSans);
}

}  // namespace orvt::panelgen
