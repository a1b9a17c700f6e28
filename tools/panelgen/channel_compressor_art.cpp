// The channel compressor front panel (144 x 538): printed scales of the six knobs with their 0 dB
// points at the detents, the 0 to 20 dB scale beside the bar meter, the legends and the code.
#include <cstdio>

#include "tools/panelgen/art_kit.h"
#include "ULX/ulx_fonts/ULX_font_builtin.h"
#include "ULX/ulx_vectors/ULX_vector_context.h"

namespace orvt::panelgen {

void draw_channel_compressor(ulx_pixbuf* p, const char* code) {
  using namespace art;
  face(p, 18, 64, 108, 16);
  text_at(p, code, 72.0f, 40.0f, 13.0f, {225, 225, 220}, ULXFont_Michroma);
  ULXVectorContext v;
  v.init(p);
  v.set_colour(0, 84, 109, 255);
  v.draw_filled_rectangle(3.0f, 90.0f, 3.0f, 340.0f);

  const Knob in_gain{101, 130, 22, 135}, threshold{48, 176, 22, 135}, makeup{101, 402, 22, 135};
  const char* const ends_in[] = {"-6", nullptr, nullptr, nullptr, nullptr, nullptr,
                                 nullptr, nullptr, nullptr, nullptr, "+12"};
  scale(p, in_gain, 11, ends_in);
  tick(p, in_gain, 1.0f / 3.0f, true);
  numeral(p, in_gain, 1.0f / 3.0f, "0");
  const char* const ends_thr[] = {"+10", nullptr, nullptr, nullptr, nullptr, nullptr,
                                  nullptr, nullptr, nullptr, nullptr, "-20"};
  scale(p, threshold, 11, ends_thr);
  tick(p, threshold, 1.0f / 3.0f, true);
  numeral(p, threshold, 1.0f / 3.0f, "0");
  const char* const ends_mk[] = {"-6", nullptr, nullptr, nullptr, nullptr, nullptr,
                                 nullptr, nullptr, nullptr, nullptr, "+20"};
  scale(p, makeup, 11, ends_mk);
  tick(p, makeup, 0.23f, true);
  numeral(p, makeup, 0.23f, "0");
  // Six ticks: none at the top, where the name of the knob above sits.
  const char* const attack[] = {".1", nullptr, nullptr, nullptr, nullptr, "10"};
  scale(p, {48, 236, 22, 135}, 6, attack);
  const char* const release[] = {".1", nullptr, nullptr, nullptr, nullptr, "1"};
  scale(p, {48, 296, 22, 135}, 6, release);
  const char* const ratio[] = {"1", nullptr, nullptr, nullptr, nullptr, "10"};
  scale(p, {48, 356, 22, 135}, 6, ratio);

  const struct {
    float cx, cy;
    const char* name;
  } names[] = {{101, 130, "INPUT"},   {48, 176, "THRESH"}, {48, 236, "ATTACK"},
               {48, 296, "RELEASE"}, {48, 356, "RATIO"},  {101, 402, "OUTPUT"}};
  for (const auto& n : names) text_at(p, n.name, n.cx, n.cy + 29.0f, 7.0f, kLegend, ULXFont_DejaVuSans);
  text_at(p, "HPF", 48.0f, 115.0f, 7.0f, kLegend, ULXFont_DejaVuSans);

  // The bar's lit height is 117 px at 20 dB, rising from y 319 (its well is 12 x 121 at 95, 200).
  v.set_colour(kTick.r, kTick.g, kTick.b, 255);
  v.set_line_width(1.0f);
  for (int db = 0; db <= 20; db += 5) {
    const float y = 319.0f - 117.0f * float(db) / 20.0f;
    v.draw_line(109.0f, y, 113.0f, y);
    char s[4];
    std::snprintf(s, sizeof s, "%d", db);
    text_at(p, s, 122.0f, y, kScaleText, kLegend, ULXFont_DejaVuSans);
  }
  text_at(p, "GR", 101.0f, 192.0f, 7.0f, kLegend, ULXFont_DejaVuSans);
  text_at(p, "dB", 122.0f, 330.0f, 7.0f, kTick, ULXFont_DejaVuSans);
}

}  // namespace orvt::panelgen
