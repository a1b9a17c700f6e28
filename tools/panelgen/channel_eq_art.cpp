// The channel EQ front panel (144 x 538): HF, mid and LF strips, printed scales of the seven
// knobs from the same logarithmic laws the engine runs, the HPF legend and the product code.
#include <cstdio>
#include <optional>

#include "tools/panelgen/art_kit.h"
#include "ULX/ulx_adapters/ULX_parameter_adapter.h"
#include "ULX/ulx_fonts/ULX_font_builtin.h"

namespace orvt::panelgen {

namespace {
constexpr Rgb kBandName{150, 200, 215};

// A strip of the cap colour down the left edge and the band's name beside it from row name_top;
// no rule across, which would cut the scales.
void band(art::Canvas& c, float y0, float y1, const char* name, int name_top) {
  art::strip(c, y0, y1, {0, 84, 109});
  art::legend_from(c, name, 9, name_top, 7.0f, kBandName, ULXFont_Michroma);
}

void hz(char* out, size_t n, float f) {
  if (f >= 1000.0f)
    std::snprintf(out, n, "%.3gk", double(f / 1000.0f));
  else
    std::snprintf(out, n, "%.0f", double(f));
}

// Ends labelled from the law; the middle too when asked. A top end with no room by its tick
// stands with its ink centred on high_at.
struct At {
  float x, y;
};
void freq_scale(art::Canvas& c, const art::Knob& k, float lo, float hi, bool middle, art::Toward toward,
                std::optional<At> high_at = {}) {
  const ULXParameterAdapter a;
  char l[16], m[16], h[16];
  hz(l, sizeof l, a.paramToFreq(0.0f, lo, hi));
  hz(m, sizeof m, a.paramToFreq(0.5f, lo, hi));
  hz(h, sizeof h, a.paramToFreq(1.0f, lo, hi));
  const char* labels[] = {l, nullptr, nullptr, nullptr, nullptr, middle ? m : nullptr,
                          nullptr, nullptr, nullptr, nullptr, h};
  if (high_at) toward.high = art::kSetApart;
  art::scale(c, k, 11, labels, toward);
  if (high_at) art::legend_at(c, h, high_at->x, high_at->y, k.numerals);
}
}  // namespace

void draw_channel_eq(art::Canvas& c, const char* code) {
  using namespace art;
  face(c, 18, 64, 108, 16);
  text_at(c, code, 72.0f, 40.0f, 13.0f, {225, 225, 220}, ULXFont_Michroma);

  // Numerals a size down, as on the console EQ: the knobs stand closer than a scale's width.
  constexpr float kNumerals = 7.0f;
  const Knob hf_gain{100, 121, 22, 135, kNumerals}, hf_freq{43, 161, 22, 135, kNumerals},
      mid_gain{72, 213, 22, 135, kNumerals}, mid_q{72, 265, 22, 135, kNumerals},
      mid_freq{72, 317, 22, 135, kNumerals}, lf_gain{100, 369, 22, 135, kNumerals},
      lf_freq{43, 409, 22, 135, kNumerals};
  // The middle column's ends lean out from under their ticks, off the scales of the knob below.
  constexpr Toward kLeanOut{.low = 200.0f, .high = 150.0f};
  constexpr Toward kDown{.low = 180.0f, .high = 180.0f};

  static const char* const gain15[] = {"-15", nullptr, nullptr, nullptr, nullptr, "0",
                                       nullptr, nullptr, nullptr, nullptr, "+15"};
  // The mid and LF gains' centres stay unlabelled: the scale of the knob beside ends there.
  static const char* const gain15_low[] = {"-15", nullptr, nullptr, nullptr, nullptr, nullptr,
                                           nullptr, nullptr, nullptr, nullptr, "+15"};
  static const char* const gain12[] = {"-12", nullptr, nullptr, nullptr, nullptr, nullptr,
                                       nullptr, nullptr, nullptr, nullptr, "+12"};
  static const char* const q[] = {"3.5", nullptr, nullptr, nullptr, nullptr, nullptr,
                                  nullptr, nullptr, nullptr, nullptr, "0.5"};
  // The HF gain's low end leans off the HF frequency's scale; its middle stands right of its
  // top tick, under the info display.
  scale(c, hf_gain, 11, gain15, {.low = 150.0f, .middle = 90.0f, .high = 180.0f});
  // The HF frequency's and the mid frequency's top ends stand in the gap under their knobs, right
  // of the middle: by their ticks the knob below and right reaches up.
  freq_scale(c, hf_freq, 4000.0f, 8000.0f, true, {.low = 180.0f}, At{48.0f, 190.5f});
  scale(c, mid_gain, 11, gain12, kLeanOut);
  scale(c, mid_q, 11, q, kLeanOut);
  freq_scale(c, mid_freq, 200.0f, 4000.0f, false, {.low = 200.0f}, At{69.5f, 346.0f});
  scale(c, lf_gain, 11, gain15_low, kDown);
  freq_scale(c, lf_freq, 100.0f, 200.0f, false, kDown);
  tick(c, lf_freq, 0.5f, true);

  band(c, 88.0f, 186.0f, "HF", 91);
  band(c, 188.0f, 342.0f, "MID", 195);  // under the HF frequency's low end
  band(c, 344.0f, 438.0f, "LF", 347);
  name_left(c, mid_gain, "dB", 7.0f, ULXFont_Michroma);
  name_left(c, mid_q, "Q", 7.0f, ULXFont_Michroma);
  name_left(c, mid_freq, "Hz", 7.0f, ULXFont_Michroma);
  legend_by(c, "HPF", Side::above, shaded(84, 415, 32, 16));
}

}  // namespace orvt::panelgen
