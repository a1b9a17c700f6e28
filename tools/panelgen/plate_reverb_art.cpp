// The plate reverb front panel (144 x 538): printed scales of the seven knobs, the legends of
// the wet-only and mute switches and of the clip LED, and the product code.
#include "tools/panelgen/art_kit.h"
#include "ULX/ulx_fonts/ULX_font_builtin.h"

namespace orvt::panelgen {

namespace {
// Eleven ticks with the ends labelled and, for the knobs with a detent, a long middle tick.
void ends(art::Canvas& c, const art::Knob& k, const char* lo, const char* hi, bool centre_tick,
          art::Toward toward = {}) {
  const char* labels[] = {lo, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, hi};
  art::scale(c, k, 11, labels, toward);
  if (centre_tick) art::tick(c, k, 0.5f, true);
}
}  // namespace

void draw_plate_reverb(art::Canvas& c, const char* code) {
  using namespace art;
  face(c, 18, 64, 108, 16);
  text_at(c, code, 72.0f, 40.0f, 13.0f, {225, 225, 220}, ULXFont_Michroma);
  strip(c, 140.0f, 280.0f, {129, 4, 0});

  const Knob input{100, 132, 22, 135}, pre_delay{43, 178, 22, 135}, rt60{100, 215, 22, 135},
      damping{43, 252, 22, 135}, width{100, 298, 22, 135}, output{43, 404, 22, 135};
  // The mix's ends are words, set as its name is.
  const Knob mix{100, 358, 22, 135, kNameText};
  // Straight under their ticks the input's and the damping's ends keep off the knobs beside.
  constexpr Toward kDown{.low = 180.0f, .high = 180.0f};
  ends(c, input, "-6", "+6", true, kDown);
  // The pre-delay's ends share its name's line: along its tick the 250 would meet the RT60's
  // scale, whose own 0 is left out for the same reason.
  const char* const pre_ms[] = {"0", nullptr, nullptr, nullptr, nullptr, nullptr,
                                nullptr, nullptr, nullptr, nullptr, "250"};
  scale_and_name(c, pre_delay, 11, pre_ms, "PRE ms", kAlongTick, -7);
  ends(c, rt60, nullptr, "3", false);
  ends(c, damping, "0", "10", false, kDown);
  ends(c, width, "0", "100", true);
  const char* const dry_wet[] = {"DRY", nullptr, nullptr, nullptr, nullptr, nullptr,
                                 nullptr, nullptr, nullptr, nullptr, "WET"};
  scale_and_name(c, mix, 11, dry_wet, "MIX");
  tick(c, mix, 0.5f, true);
  ends(c, output, "-6", "+6", true);

  // The right column's names stand over their knobs: under the width the mix's middle tick
  // reaches up to the gap.
  name_over(c, input, "INPUT");
  name_over(c, rt60, "RT60 s");
  name_over(c, width, "WIDTH");
  name_under(c, damping, "DAMP");
  name_under(c, output, "OUTPUT");
  legend_by(c, "WET", Side::below, shaded(27, 320, 32, 16));
  legend_by(c, "MUTE", Side::below, shaded(84, 396, 32, 16));
  legend_by(c, "CLIP", Side::right, {36, 291, 49, 304});  // the LED's redraw square
}

}  // namespace orvt::panelgen
