// Drawing pieces the panel images share: the brushed face with its toolbar strips, legends set
// on whole pixels so small text stays crisp at scale 1, knob scales at any travel, and a canvas
// that can keep every legend's and mark's ink so that a check can measure the room between them.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "tools/panelgen/panel_art.h"
#include "ULX/ulx_fonts/ULX_font.h"

namespace orvt::panelgen::art {

inline constexpr Rgb kLegend{215, 215, 210};
inline constexpr Rgb kTick{150, 150, 146};
// Scale numerals: a cap height of about 6 px, the least that reads cleanly at scale 1.
inline constexpr float kScaleText = 8.5f;
inline constexpr float kLegendText = 8.0f;
inline constexpr float kNameText = 7.0f;

// Coverage 0..255 over a rectangle of the panel: every pixel the piece touched lies inside.
struct Ink {
  int x = 0, y = 0, w = 0, h = 0;
  std::vector<uint8_t> coverage;  // w x h, row by row
  bool empty() const { return w <= 0 || h <= 0; }
};

// One piece of the panel as drawn: a legend (names, numerals, units) or a printed mark (ticks,
// rules, strips).
struct Piece {
  enum class Kind : uint8_t { legend, mark };
  Kind kind;
  std::string name;
  Ink ink;
};

// The panel being drawn. With a layout to keep, every legend and mark is drawn a second time
// in white on a black sheet of the panel's size, whose lit pixels become the piece's ink.
class Canvas {
 public:
  explicit Canvas(ulx_pixbuf* panel, std::vector<Piece>* keep = nullptr) : _panel(panel), _keep(keep) {}
  ulx_pixbuf* panel() const { return _panel; }
  // draw(target, colour) paints the piece; it runs once per target.
  void put(Piece::Kind kind, std::string name, Rgb c, const std::function<void(ulx_pixbuf*, Rgb)>& draw);

 private:
  ulx_pixbuf* _panel;
  std::vector<Piece>* _keep;
};

// Dark brushed face, toolbar strips top and bottom, and the info display's well.
void face(Canvas& c, int well_x, int well_y, int well_w, int well_h);

// Text centred on (cx, cy) with its baseline on a whole pixel.
void text_at(Canvas& c, const char* s, float cx, float cy, float size, Rgb colour, const ULXFont& font);
float text_width(const char* s, float size, const ULXFont& font);


struct Knob {
  float cx, cy;    // centre
  float radius;    // of the knob's ring
  float travel;    // degrees either side of the top
};

// Degrees from the top, clockwise, of a share 0..1 of the knob's travel.
float angle_deg(const Knob& k, float share);
// How far from the centre the scale's ink reaches: the long ticks' ends with their stroke.
float scale_reach(const Knob& k);
// One tick just outside the ring; long ticks mark the ends and the labelled points.
void tick(Canvas& c, const Knob& k, float share, bool long_tick);
// A numeral outside the ring at the share's angle, pushed clear of the ticks by its own size.
void numeral(Canvas& c, const Knob& k, float share, const char* s);
// n evenly spread ticks, the labelled ones long, with the labels (nullptr = none).
void scale(Canvas& c, const Knob& k, int n, const char* const* labels);

void hline(Canvas& c, float x0, float x1, float y, Rgb colour);
// A section's strip of colour down the panel's left edge; corner: the radius of its ends.
void strip(Canvas& c, float y0, float y1, Rgb colour, float corner = 0.0f);

}  // namespace orvt::panelgen::art
