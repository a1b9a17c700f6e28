// Drawing pieces the panel images share: the brushed face with its toolbar strips, legends set
// on whole pixels so small text stays crisp at scale 1, knob scales at any travel, and a canvas
// that can keep every legend's and mark's ink so that a check can measure the room between them.
#pragma once

#include <cstdint>
#include <functional>
#include <limits>
#include <string>
#include <vector>

#include "tools/panelgen/panel_art.h"
#include "ULX/ulx_fonts/ULX_font.h"
#include "ULX/ulx_fonts/ULX_font_builtin.h"

namespace orvt::panelgen::art {

inline constexpr Rgb kLegend{215, 215, 210};
inline constexpr Rgb kTick{150, 150, 146};
// Scale numerals: a cap height of about 6 px, the least that reads cleanly at scale 1.
inline constexpr float kScaleText = 8.5f;
inline constexpr float kLegendText = 8.0f;
// Knob names: the smallest size whose capitals still read at scale 1.
inline constexpr float kNameText = 7.0f;
// Clear pixels the layout keeps between a legend and anything else. Two, since the editor's
// filter at scale 2 spreads each side's ink half a design pixel into a gap of one.
inline constexpr int kClearance = 2;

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

// A rectangle of pixels, edges included.
struct Box {
  int x0, y0, x1, y1;
};
// The pixels a text inks, relative to its pen (the left end of its baseline) on a whole pixel.
Box ink_box(const char* s, float size, const ULXFont& font);
// A switch or button at (x, y), w x h, as the editor redraws it: its shading reaches 3 pixels
// around its face.
constexpr Box shaded(int x, int y, int w, int h) { return {x - 3, y - 3, x + w + 2, y + h + 2}; }

// A legend whose ink is centred on (cx, cy); a scale's label set apart takes the knob's numerals.
void legend_at(Canvas& c, const char* s, float cx, float cy, float size = kNameText, Rgb colour = kLegend,
               const ULXFont& font = ULXFont_DejaVuSans);
// A legend whose ink's top-left pixel is (left, top).
void legend_from(Canvas& c, const char* s, int left, int top, float size, Rgb colour, const ULXFont& font);
// A legend kClearance pixels clear of a widget's redraw rectangle, centred along that side.
enum class Side : uint8_t { above, below, right };
void legend_by(Canvas& c, const char* s, Side side, Box b, float size = kNameText, Rgb colour = kLegend);

struct Knob {
  float cx, cy;    // centre
  float radius;    // of the knob's ring
  float travel;    // degrees either side of the top
  float numerals = kScaleText;  // size of its scale's numerals
};

// Degrees from the top, clockwise, of a share 0..1 of the knob's travel.
float angle_deg(const Knob& k, float share);
// One tick just outside the ring; long ticks mark the ends and the labelled points.
void tick(Canvas& c, const Knob& k, float share, bool long_tick);
// A numeral set off from its tick's end along the tick's line, or toward a direction of its own
// (degrees clockwise from the top) where the line would run into a neighbour, just far enough
// to keep its ink kClearance pixels clear of the knob and its scale.
inline constexpr float kAlongTick = std::numeric_limits<float>::quiet_NaN();
void numeral(Canvas& c, const Knob& k, float share, const char* s, float toward = kAlongTick);
// Directions of their own for a scale's labels (180: straight down): its low end, the labels
// between and its high end. kSetApart leaves the label to the caller (its tick stays long), for
// an end that has room only away from its tick's line.
inline constexpr float kSetApart = std::numeric_limits<float>::infinity();
struct Toward {
  float low = kAlongTick, middle = kAlongTick, high = kAlongTick;
};
// n evenly spread ticks, the labelled ones long, with the labels (nullptr = none).
void scale(Canvas& c, const Knob& k, int n, const char* const* labels, Toward toward = {});
// The knob's name centred under it, kClearance pixels clear of its rim and scale, in the gap
// the travel leaves at the bottom.
void name_under(Canvas& c, const Knob& k, const char* name);
// The same above the knob, clear of its top ticks, where the knob below reaches up to the gap.
void name_over(Canvas& c, const Knob& k, const char* name);
// A short name or unit on the knob's centre line, left of its scale.
void name_left(Canvas& c, const Knob& k, const char* name, float size = kNameText,
               const ULXFont& font = ULXFont_DejaVuSans);
// A scale whose end labels stand in one line with the knob's name under it ("lo NAME hi"), where
// beside the end ticks they would meet a neighbour: the name centred, the end numerals a word
// space either side on its baseline, the line as high as keeps it clear of the ring and scale.
// Both ends must be labelled; the labels between go toward `middle`; shift moves the line right
// where a neighbour presses on its left end.
void scale_and_name(Canvas& c, const Knob& k, int n, const char* const* labels, const char* name,
                    float middle = kAlongTick, int shift = 0);

// Printed marks: a line of the given stroke radius, a filled rectangle with corners of the given
// radius.
void line(Canvas& c, const char* name, float x0, float y0, float x1, float y1, float stroke, Rgb colour);
void rectangle(Canvas& c, const char* name, float x, float y, float w, float h, Rgb colour, float corner = 0.0f);
// A rule across the panel; a section's strip of colour down its left edge.
void hline(Canvas& c, float x0, float x1, float y, Rgb colour);
void strip(Canvas& c, float y0, float y1, Rgb colour, float corner = 0.0f);

}  // namespace orvt::panelgen::art
