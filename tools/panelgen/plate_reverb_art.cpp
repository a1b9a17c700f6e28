// The plate reverb front panel (144 x 538): printed scales of the seven knobs, the legends of
// the wet-only and mute switches and of the clip LED, and the product code.
#include "tools/panelgen/art_kit.h"
#include "ULX/ulx_fonts/ULX_font_builtin.h"

namespace orvt::panelgen {

void draw_plate_reverb(art::Canvas& c, const char* code) {
  using namespace art;
  face(c, 18, 64, 108, 16);
  text_at(c, code, 72.0f, 40.0f, 13.0f, {225, 225, 220}, ULXFont_Michroma);
  strip(c, 140.0f, 280.0f, {129, 4, 0});

  auto ends = [&](Knob k, const char* lo, const char* hi, bool centre_tick) {
    const char* labels[] = {lo, nullptr, nullptr, nullptr, nullptr, nullptr,
                            nullptr, nullptr, nullptr, nullptr, hi};
    scale(c, k, 11, labels);
    if (centre_tick) tick(c, k, 0.5f, true);
  };
  ends({100, 132, 22, 135}, "-6", "+6", true);   // input
  ends({43, 178, 22, 135}, "0", "250", false);   // pre-delay, ms
  ends({100, 215, 22, 135}, nullptr, "3", false);  // RT60, s: its 0 would meet the pre-delay's 250
  ends({43, 252, 22, 135}, "0", "10", false);    // damping
  ends({100, 298, 22, 135}, "0", "100", true);   // width, %
  ends({100, 358, 22, 135}, "DRY", "WET", true); // mix
  ends({43, 404, 22, 135}, "-6", "+6", true);    // output

  const struct {
    float cx, cy;
    const char* name;
  } names[] = {{100, 132, "INPUT"}, {43, 178, "PRE ms"}, {100, 215, "RT60 s"}, {43, 252, "DAMP"},
               {100, 298, "WIDTH"}, {100, 358, "MIX"},    {43, 404, "OUTPUT"}};
  for (const auto& n : names) text_at(c, n.name, n.cx, n.cy + 29.0f, 7.0f, kLegend, ULXFont_DejaVuSans);
  text_at(c, "WET", 43.0f, 344.0f, 7.0f, kLegend, ULXFont_DejaVuSans);
  text_at(c, "MUTE", 100.0f, 420.0f, 7.0f, kLegend, ULXFont_DejaVuSans);
  text_at(c, "CLIP", 62.0f, 298.0f, 7.0f, kLegend, ULXFont_DejaVuSans);
}

}  // namespace orvt::panelgen
