// The channel compressor front panel (144 x 538): printed scales of the six knobs with their 0 dB
// points at the detents, the 0 to 20 dB scale beside the bar meter, the legends and the code.
#include <cstdio>

#include "tools/panelgen/art_kit.h"
#include "ULX/ulx_fonts/ULX_font_builtin.h"
#include "ULX/ulx_vectors/ULX_vector_context.h"

namespace orvt::panelgen {

void draw_channel_compressor(art::Canvas& c, const char* code) {
  using namespace art;
  face(c, 18, 64, 108, 16);
  text_at(c, code, 72.0f, 40.0f, 13.0f, {225, 225, 220}, ULXFont_Michroma);
  strip(c, 90.0f, 430.0f, {0, 84, 109});

  const Knob in_gain{101, 130, 22, 135}, threshold{48, 176, 22, 135}, makeup{101, 402, 22, 135};
  const char* const ends_in[] = {"-6", nullptr, nullptr, nullptr, nullptr, nullptr,
                                 nullptr, nullptr, nullptr, nullptr, "+12"};
  scale(c, in_gain, 11, ends_in);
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
  numeral(c, makeup, 0.23f, "0");
  // Six ticks: none at the top, where the name of the knob above sits.
  const char* const attack[] = {".1", nullptr, nullptr, nullptr, nullptr, "10"};
  scale(c, {48, 236, 22, 135}, 6, attack);
  const char* const release[] = {".1", nullptr, nullptr, nullptr, nullptr, "1"};
  scale(c, {48, 296, 22, 135}, 6, release);
  const char* const ratio[] = {"1", nullptr, nullptr, nullptr, nullptr, "10"};
  scale(c, {48, 356, 22, 135}, 6, ratio);

  const struct {
    float cx, cy;
    const char* name;
  } names[] = {{101, 130, "INPUT"},   {48, 176, "THRESH"}, {48, 236, "ATTACK"},
               {48, 296, "RELEASE"}, {48, 356, "RATIO"},  {101, 402, "OUTPUT"}};
  for (const auto& n : names) text_at(c, n.name, n.cx, n.cy + 29.0f, 7.0f, kLegend, ULXFont_DejaVuSans);
  text_at(c, "HPF", 48.0f, 115.0f, 7.0f, kLegend, ULXFont_DejaVuSans);

  // The bar's lit height is 117 px at 20 dB, rising from y 319 (its well is 12 x 121 at 95, 200).
  auto meter_y = [](int db) { return 319.0f - 117.0f * float(db) / 20.0f; };
  for (int db = 0; db <= 20; db += 5) {
    c.put(Piece::Kind::mark, "meter scale", kTick, [&](ulx_pixbuf* target, Rgb k) {
      ULXVectorContext v;
      v.init(target);
      v.set_colour(k.r, k.g, k.b, 255);
      v.set_line_width(1.0f);
      v.draw_line(109.0f, meter_y(db), 113.0f, meter_y(db));
    });
    char s[4];
    std::snprintf(s, sizeof s, "%d", db);
    text_at(c, s, 122.0f, meter_y(db), kScaleText, kLegend, ULXFont_DejaVuSans);
  }
  text_at(c, "GR", 101.0f, 192.0f, 7.0f, kLegend, ULXFont_DejaVuSans);
  text_at(c, "dB", 122.0f, 330.0f, 7.0f, kTick, ULXFont_DejaVuSans);
}

}  // namespace orvt::panelgen
