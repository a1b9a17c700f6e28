/*
 * Draws panel artwork into a pixbuf and can keep a coverage mask of each legend and mark. Text,
 * ticks, lines and rectangles go through Canvas::put, which runs the same drawing function on the
 * panel and, when pieces are kept, again in white on a black sheet. Most placement rests on
 * measured ink: ink_box renders a text off-screen, and the legend functions derive the pen
 * position from the box. Text around a knob is moved outwards by walk_clear until on_knob finds no
 * collision. face repaints the whole panel, so it must run before anything else is drawn.
 */
#include "tools/panelgen/art_kit.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "ULX/ulx_fonts/ULX_font_builtin.h"
#include "ULX/ulx_fonts/ULX_font_context.h"
#include "ULX/ulx_vectors/ULX_vector_context.h"

namespace orvt::panelgen::art {

namespace {
constexpr float kPi = 3.14159265f;
// The knob's dark rim reaches 1/16 of its radius beyond the ring; the ticks start one pixel
// further out. Ticks are strokes of this radius, and any shape inks the pixels within half a
// pixel of its outline.
constexpr float kRim = 1.0625f;
constexpr float kLongTick = 4.0f, kShortTick = 2.5f;
constexpr float kLongStroke = 1.0f, kShortStroke = 0.75f;
constexpr float kInkSpread = 0.5f;

// The lit pixels of a white-on-black sheet.
Ink lit(const ulx_pixbuf* sheet) {
  const int W = int(sheet->x_size), H = int(sheet->y_size);
  // The bounds start inverted, so the first lit pixel sets all four; x1 still at -1 means nothing
  // was lit. They are inclusive, hence the + 1 in the sizes: columns 3 to 5 give width 3.
  int x0 = W, y0 = H, x1 = -1, y1 = -1;
  for (int y = 0; y < H; ++y)
    for (int x = 0; x < W; ++x)
      if (sheet->pixbuf_data[(size_t(y) * size_t(W) + size_t(x)) * 4] != 0) {
        x0 = std::min(x0, x), x1 = std::max(x1, x);
        y0 = std::min(y0, y), y1 = std::max(y1, y);
      }
  Ink ink;
  if (x1 < 0) return ink;
  ink.x = x0, ink.y = y0, ink.w = x1 - x0 + 1, ink.h = y1 - y0 + 1;
  ink.coverage.resize(size_t(ink.w) * size_t(ink.h));
  for (int y = 0; y < ink.h; ++y)
    for (int x = 0; x < ink.w; ++x)
      ink.coverage[size_t(y) * size_t(ink.w) + size_t(x)] =
          sheet->pixbuf_data[(size_t(y0 + y) * size_t(W) + size_t(x0 + x)) * 4];
  return ink;
}

// Returns null when allocation fails; otherwise the caller owns the sheet and must destroy it.
ulx_pixbuf* black_sheet(int w, int h) {
  ulx_pixbuf* s = ulx_pixbuf_new_with_allocation(w, h);
  if (s) ulxline_block_fill_to_pixbuf(s, 0, 0, w, h, 0, 0, 0);
  return s;
}

void draw_text(ulx_pixbuf* target, const char* s, int pen_x, int pen_y, float size, Rgb c, const ULXFont& font) {
  ULXFontContext f(target);
  f.set_font(font);
  f.set_size(size);
  f.set_colour(c.r, c.g, c.b, 255);
  f.set_pos(float(pen_x), float(pen_y));
  f.draw_string(s);
}

void put_text(Canvas& c, const char* s, int pen_x, int pen_y, float size, Rgb colour, const ULXFont& font) {
  // The drawing function must use the colour it is handed, k, and not the outer one, or the mask
  // pass would not be white.
  c.put(Piece::Kind::legend, s, colour,
        [&](ulx_pixbuf* target, Rgb k) { draw_text(target, s, pen_x, pen_y, size, k, font); });
}

// The font context needs a target even for measuring; nothing is drawn, so one pixel is enough.
float text_width(const char* s, float size, const ULXFont& font) {
  ulx_pixbuf* scratch = ulx_pixbuf_new_with_allocation(1, 1);
  ULXFontContext f(scratch);
  f.set_font(font);
  f.set_size(size);
  const float w = f.get_string_advance(s);
  ulx_pixbuf_destroy_with_allocation(scratch);
  return w;
}

// A mark drawn by the vector context with the given stroke (or corner) radius.
void vector_mark(Canvas& c, const std::string& name, Rgb colour, float width,
                 const std::function<void(ULXVectorContext&)>& draw) {
  c.put(Piece::Kind::mark, name, colour, [&](ulx_pixbuf* p, Rgb k) {
    ULXVectorContext v;
    v.init(p);
    v.set_colour(k.r, k.g, k.b, 255);
    v.set_line_width(width);
    draw(v);
  });
}

// Ticks of one knob share this name, which ties their separate pieces to the same scale.
std::string scale_name(const Knob& k) {
  char s[48];
  std::snprintf(s, sizeof s, "scale of the knob at %g, %g", double(k.cx), double(k.cy));
  return s;
}

// Whether the pixel at (x, y) may carry ink of the knob or its scale: inside the rim, or within a
// long tick's stroke of where ticks stand anywhere along the travel.
bool on_knob(const Knob& k, int x, int y) {
  const float dx = float(x) - k.cx, dy = float(y) - k.cy, d = std::sqrt(dx * dx + dy * dy);
  // For radius 16 the rim ends at 17 and ticks run from 18 to 22. With a reach of 1.5, pixels
  // within the travel are refused out to 23.5.
  if (d < kRim * k.radius + kInkSpread) return true;
  const float r0 = kRim * k.radius + 1.0f, r1 = r0 + kLongTick, reach = kLongStroke + kInkSpread;
  // Swapping the arguments and negating dy puts 0 degrees at the top, positive clockwise, matching
  // angle_deg. A point straight to the right gives 90.
  const float deg = std::atan2(dx, -dy) * 180.0f / kPi;
  if (std::fabs(deg) <= k.travel) return d > r0 - reach && d < r1 + reach;
  // Beyond the travel: the nearer end tick, a segment from r0 to r1.
  const float a = std::copysign(k.travel, deg) * kPi / 180.0f, ux = std::sin(a), uy = -std::cos(a);
  // Clamping the projection finds the nearest point of the tick segment, so its ends are treated
  // as round.
  const float along = std::clamp(dx * ux + dy * uy, r0, r1);
  const float ex = dx - ux * along, ey = dy - uy * along;
  return std::sqrt(ex * ex + ey * ey) < reach;
}

// A word of a line of legends: its ink relative to its pen, and the pen's offset in the line.
struct Word {
  const char* s;
  float size;
  const ULXFont* font;
  Box ink;
  int dx = 0;
};

// Sets the line with its ink's centre at (x, y), then moves it by (ux, uy) a quarter pixel at a
// time until every word's ink, grown by the clearance, is clear of the knob and its scale.
void walk_clear(Canvas& c, const Knob& k, const std::vector<Word>& line, float x, float y, float ux, float uy) {
  // The line must hold at least one word, as the bounds start from the first.
  int x0 = line[0].dx + line[0].ink.x0, x1 = x0, y0 = line[0].ink.y0, y1 = y0;
  for (const Word& w : line) {
    x0 = std::min(x0, w.dx + w.ink.x0), x1 = std::max(x1, w.dx + w.ink.x1);
    y0 = std::min(y0, w.ink.y0), y1 = std::max(y1, w.ink.y1);
  }
  const float bcx = float(x0 + x1) / 2.0f, bcy = float(y0 + y1) / 2.0f;
  // Tests each pixel of every word's box rather than its corners, since a knob can reach into the
  // middle of a long word.
  auto clear = [&](int pen_x, int pen_y) {
    for (const Word& w : line)
      for (int j = pen_y + w.ink.y0 - kClearance; j <= pen_y + w.ink.y1 + kClearance; ++j)
        for (int i = pen_x + w.dx + w.ink.x0 - kClearance; i <= pen_x + w.dx + w.ink.x1 + kClearance; ++i)
          if (on_knob(k, i, j)) return false;
    return true;
  };
  int pen_x = 0, pen_y = 0;
  // The walk is limited to four radii; if no place is clear, the text is drawn at the last
  // position tried. Pens are rounded to whole pixels, so several steps may test the same place.
  for (float t = 0.0f; t < 4.0f * k.radius; t += 0.25f) {
    pen_x = int(std::round(x + ux * t - bcx));
    pen_y = int(std::round(y + uy * t - bcy));
    if (clear(pen_x, pen_y)) break;
  }
  for (const Word& w : line) put_text(c, w.s, pen_x + w.dx, pen_y, w.size, kLegend, *w.font);
}

// Only the pointers to text and font are stored, so both must outlive the Word.
Word word(const char* s, float size, const ULXFont& font = ULXFont_DejaVuSans) {
  return {s, size, &font, ink_box(s, size, font)};
}

// The ticks, the labelled ones long, and the labels but the ends when they go in the name's line.
void labelled_ticks(Canvas& c, const Knob& k, int n, const char* const* labels, Toward toward, bool ends_in_line) {
  for (int i = 0; i < n; ++i) {
    // Five ticks give shares 0, 0.25, 0.5, 0.75 and 1. A single tick stands in the middle,
    // avoiding a division by zero.
    const float share = n > 1 ? float(i) / float(n - 1) : 0.5f;
    // A null array, a null entry or an empty string all mean an unlabelled tick, which is drawn
    // short and gets no numeral.
    const bool end = i == 0 || i == n - 1, labelled = labels && labels[i] && *labels[i];
    tick(c, k, share, labelled);
    const float d = i == 0 ? toward.low : i == n - 1 ? toward.high : toward.middle;
    // A label skipped here for its direction or for being an end still has its long tick, because
    // the tick is already drawn.
    if (!labelled || (end && ends_in_line) || d == kSetApart) continue;
    numeral(c, k, share, labels[i], d);
  }
}
}  // namespace

// The function runs up to twice, so it must draw the same shape each time and change no outside
// state. If the sheet cannot be allocated, the panel is still drawn but no piece is recorded.
void Canvas::put(Piece::Kind kind, std::string name, Rgb c, const std::function<void(ulx_pixbuf*, Rgb)>& draw) {
  draw(_panel, c);
  if (!_keep) return;
  ulx_pixbuf* sheet = black_sheet(int(_panel->x_size), int(_panel->y_size));
  if (!sheet) return;
  draw(sheet, {255, 255, 255});
  _keep->push_back({kind, std::move(name), lit(sheet)});
  ulx_pixbuf_destroy_with_allocation(sheet);
}

void face(Canvas& c, int well_x, int well_y, int well_w, int well_h) {
  ulx_pixbuf* p = c.panel();
  const int W = int(p->x_size), H = int(p->y_size);
  for (int y = 0; y < H; ++y)
    for (int x = 0; x < W; ++x) {
      // Grain is 0 to 4 and depends on x alone, giving vertical streaks. For x = 5: (35 + 12) % 5
      // = 2, so the pixel is 32, 32, 34.
      const int grain = int((x * 7 + (x * x) % 13) % 5);
      ulxline_copy_pixel_to_pixbuf(p, x, y, 30 + grain, 30 + grain, 32 + grain, 255);
    }
  ULXVectorContext v;
  v.init(p);
  v.set_colour(16, 16, 17, 255);
  v.draw_filled_rectangle(0.0f, 0.0f, float(W), 22.0f);
  v.draw_filled_rectangle(0.0f, float(H) - 22.0f, float(W), 22.0f);
  v.set_colour(70, 70, 72, 255);
  v.set_line_width(0.5f);
  v.draw_line(0.0f, 22.0f, float(W), 22.0f);
  v.draw_line(0.0f, float(H) - 22.0f, float(W), float(H) - 22.0f);
  // Grain, bands and edge lines are painted directly and never become pieces; the well goes
  // through rectangle and does. It extends two pixels beyond the given area on each side.
  rectangle(c, "info display well", float(well_x - 2), float(well_y - 2), float(well_w + 4), float(well_h + 4),
            {58, 58, 60}, 0.5f);
}

// Centres by advance width and cap height, not by ink as legend_at does, so texts of one size and
// cy share a baseline whatever their letters.
void text_at(Canvas& c, const char* s, float cx, float cy, float size, Rgb colour, const ULXFont& font) {
  ULXFontContext f(c.panel());
  f.set_font(font);
  f.set_size(size);
  const float w = f.get_string_advance(s);
  put_text(c, s, int(std::round(cx - w / 2.0f)), int(std::round(cy + f.get_cap_height() / 2.0f)), size, colour,
           font);
}

Box ink_box(const char* s, float size, const ULXFont& font) {
  // Room either side for side bearings, ascenders and descenders.
  const int pad = int(std::ceil(2.0f * size)) + 2;
  const int w = int(std::ceil(text_width(s, size, font))) + 2 * pad, h = 4 * pad;
  ulx_pixbuf* sheet = black_sheet(w, h);
  if (!sheet) return {0, 0, -1, -1};
  draw_text(sheet, s, pad, 2 * pad, size, {255, 255, 255}, font);
  const Ink ink = lit(sheet);
  ulx_pixbuf_destroy_with_allocation(sheet);
  if (ink.empty()) return {0, 0, -1, -1};
  // Subtracting the pen makes the box relative to it, with inclusive edges. Text without ink
  // returns x1 < x0 instead.
  return {ink.x - pad, ink.y - 2 * pad, ink.x + ink.w - 1 - pad, ink.y + ink.h - 1 - 2 * pad};
}

void legend_at(Canvas& c, const char* s, float cx, float cy, float size, Rgb colour, const ULXFont& font) {
  const Box k = ink_box(s, size, font);
  // Ink from 1 to 8 centred on 50 puts the pen at 50 - 4.5, rounded to 46.
  put_text(c, s, int(std::round(cx - float(k.x0 + k.x1) / 2.0f)), int(std::round(cy - float(k.y0 + k.y1) / 2.0f)),
           size, colour, font);
}

void legend_from(Canvas& c, const char* s, int left, int top, float size, Rgb colour, const ULXFont& font) {
  const Box k = ink_box(s, size, font);
  // Subtracting the ink's own offset puts its first lit column at left and its first lit row at
  // top, whatever the side bearing.
  put_text(c, s, left - k.x0, top - k.y0, size, colour, font);
}

void legend_by(Canvas& c, const char* s, Side side, Box b, float size, Rgb colour) {
  const Box k = ink_box(s, size, ULXFont_DejaVuSans);
  int pen_x = int(std::round(float(b.x0 + b.x1 - k.x0 - k.x1) / 2.0f));
  int pen_y = 0;
  // The lowest ink row lands at b.y0 - 1 - kClearance, leaving exactly kClearance free rows; the
  // other sides mirror this.
  if (side == Side::above) pen_y = b.y0 - 1 - kClearance - k.y1;
  if (side == Side::below) pen_y = b.y1 + 1 + kClearance - k.y0;
  if (side == Side::right) {
    pen_x = b.x1 + 1 + kClearance - k.x0;
    pen_y = int(std::round(float(b.y0 + b.y1 - k.y0 - k.y1) / 2.0f));
  }
  put_text(c, s, pen_x, pen_y, size, colour, ULXFont_DejaVuSans);
}

// With a travel of 135, shares 0, 0.5 and 1 give -135, 0 and 135 degrees, 0 being straight up.
float angle_deg(const Knob& k, float share) { return -k.travel + 2.0f * k.travel * share; }

void tick(Canvas& c, const Knob& k, float share, bool long_tick) {
  const float a = angle_deg(k, share) * kPi / 180.0f, sx = std::sin(a), sy = -std::cos(a);
  const float r0 = kRim * k.radius + 1.0f, r1 = r0 + (long_tick ? kLongTick : kShortTick);
  vector_mark(c, scale_name(k), kTick, long_tick ? kLongStroke : kShortStroke, [&](ULXVectorContext& v) {
    v.draw_line(k.cx + sx * r0, k.cy + sy * r0, k.cx + sx * r1, k.cy + sy * r1);
  });
}

void numeral(Canvas& c, const Knob& k, float share, const char* s, float toward) {
  const float a = angle_deg(k, share) * kPi / 180.0f;
  const float r1 = kRim * k.radius + 1.0f + kLongTick;
  // A NaN direction sends the numeral outwards along its own tick; otherwise toward is an angle in
  // degrees, measured as in angle_deg. The start is the long tick's end even where the tick is
  // short.
  const float d = (std::isnan(toward) ? angle_deg(k, share) : toward) * kPi / 180.0f;
  walk_clear(c, k, {word(s, k.numerals)}, k.cx + std::sin(a) * r1, k.cy - std::cos(a) * r1, std::sin(d),
             -std::cos(d));
}

void scale(Canvas& c, const Knob& k, int n, const char* const* labels, Toward toward) {
  labelled_ticks(c, k, n, labels, toward, false);
}

void name_under(Canvas& c, const Knob& k, const char* name) {
  // Starts on the rim, where the text still collides, and lets the walk find the nearest clear row
  // below.
  walk_clear(c, k, {word(name, kNameText)}, k.cx, k.cy + kRim * k.radius, 0.0f, 1.0f);
}

void name_over(Canvas& c, const Knob& k, const char* name) {
  walk_clear(c, k, {word(name, kNameText)}, k.cx, k.cy - kRim * k.radius, 0.0f, -1.0f);
}

void name_left(Canvas& c, const Knob& k, const char* name, float size, const ULXFont& font) {
  walk_clear(c, k, {word(name, size, font)}, k.cx - kRim * k.radius, k.cy, -1.0f, 0.0f);
}

void scale_and_name(Canvas& c, const Knob& k, int n, const char* const* labels, const char* name, float middle,
                    int shift) {
  labelled_ticks(c, k, n, labels, {.middle = middle}, true);
  // The first and last labels are read without a null check, so n must be at least 1 and both must
  // be real strings.
  Word l = word(labels[0], k.numerals), m = word(name, kNameText), h = word(labels[n - 1], k.numerals);
  constexpr int kSpace = kClearance + 1;
  // The label's last ink column ends kSpace free columns before the name's first; the high label
  // mirrors this on the right.
  l.dx = m.ink.x0 - kSpace - 1 - l.ink.x1;
  h.dx = m.ink.x1 + kSpace + 1 - h.ink.x0;
  // The name, not the line, is centred on the knob.
  const float line_centre = float(l.dx + l.ink.x0 + h.dx + h.ink.x1) / 2.0f;
  // walk_clear centres the whole line, so the difference is added back. Line ink from -30 to 40
  // has centre 5 and name ink from 0 to 20 has centre 10: the line moves 5 left and the name lands
  // on the knob's centre.
  const float name_centre = float(m.ink.x0 + m.ink.x1) / 2.0f;
  walk_clear(c, k, {l, m, h}, k.cx + float(shift) + line_centre - name_centre, k.cy + kRim * k.radius, 0.0f, 1.0f);
}

void line(Canvas& c, const char* name, float x0, float y0, float x1, float y1, float stroke, Rgb colour) {
  vector_mark(c, name, colour, stroke, [&](ULXVectorContext& v) { v.draw_line(x0, y0, x1, y1); });
}

void rectangle(Canvas& c, const char* name, float x, float y, float w, float h, Rgb colour, float corner) {
  // The corner radius travels in vector_mark's width argument, since filled rectangles take it
  // from the line width.
  vector_mark(c, name, colour, corner, [&](ULXVectorContext& v) { v.draw_filled_rectangle(x, y, w, h); });
}

void hline(Canvas& c, float x0, float x1, float y, Rgb colour) { line(c, "rule", x0, y, x1, y, 0.5f, colour); }

void strip(Canvas& c, float y0, float y1, Rgb colour, float corner) {
  // y1 is an end position, not a height: 22 to 100 gives a bar 78 high at a fixed x.
  rectangle(c, "strip", 3.0f, y0, 3.0f, y1 - y0, colour, corner);
}

}  // namespace orvt::panelgen::art
