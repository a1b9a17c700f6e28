// Drawing pieces the panel images share: the brushed face with its toolbar strips, legends set
// on whole pixels so small text stays crisp at scale 1, and knob scales at any travel.
#pragma once

#include "tools/panelgen/panel_art.h"
#include "ULX/ulx_fonts/ULX_font.h"

namespace orvt::panelgen::art {

inline constexpr Rgb kLegend{215, 215, 210};
inline constexpr Rgb kTick{150, 150, 146};
// Scale numerals: a cap height of about 6 px, the least that reads cleanly at scale 1.
inline constexpr float kScaleText = 8.5f;
inline constexpr float kLegendText = 8.0f;

// Dark brushed face, toolbar strips top and bottom, and the info display's well.
void face(ulx_pixbuf* p, int well_x, int well_y, int well_w, int well_h);

// Text centred on (cx, cy) with its baseline on a whole pixel.
void text_at(ulx_pixbuf* p, const char* s, float cx, float cy, float size, Rgb c, const ULXFont& font);
float text_width(const char* s, float size, const ULXFont& font);

struct Knob {
  float cx, cy;    // centre
  float radius;    // of the knob's ring
  float travel;    // degrees either side of the top
};

// Degrees from the top, clockwise, of a share 0..1 of the knob's travel.
float angle_deg(const Knob& k, float share);
// One tick just outside the ring; long ticks mark the ends and the labelled points.
void tick(ulx_pixbuf* p, const Knob& k, float share, bool long_tick);
// A numeral outside the ring at the share's angle, pushed clear of the ticks by its own size.
void numeral(ulx_pixbuf* p, const Knob& k, float share, const char* s);
// n evenly spread ticks, the labelled ones long, with the labels (nullptr = none).
void scale(ulx_pixbuf* p, const Knob& k, int n, const char* const* labels);

void hline(ulx_pixbuf* p, float x0, float x1, float y, Rgb c);

}  // namespace orvt::panelgen::art
