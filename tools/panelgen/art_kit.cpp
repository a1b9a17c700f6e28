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
  c.put(Piece::Kind::legend, s, colour,
        [&](ulx_pixbuf* target, Rgb k) { draw_text(target, s, pen_x, pen_y, size, k, font); });
}

}  // namespace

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
  v.set_colour(58, 58, 60, 255);
  v.draw_filled_rectangle(float(well_x - 2), float(well_y - 2), float(well_w + 4), float(well_h + 4));
}

float text_width(const char* s, float size, const ULXFont& font) {
  ulx_pixbuf* scratch = ulx_pixbuf_new_with_allocation(1, 1);
  ULXFontContext f(scratch);
  f.set_font(font);
  f.set_size(size);
  const float w = f.get_string_advance(s);
  ulx_pixbuf_destroy_with_allocation(scratch);
  return w;
}

void text_at(Canvas& c, const char* s, float cx, float cy, float size, Rgb colour, const ULXFont& font) {
  ULXFontContext f(c.panel());
  f.set_font(font);
  f.set_size(size);
  const float w = f.get_string_advance(s);
  put_text(c, s, int(std::round(cx - w / 2.0f)), int(std::round(cy + f.get_cap_height() / 2.0f)), size, colour,
           font);
}

float angle_deg(const Knob& k, float share) { return -k.travel + 2.0f * k.travel * share; }

float scale_reach(const Knob& k) { return kRim * k.radius + 1.0f + kLongTick + kLongStroke + kInkSpread; }

namespace {
void draw_tick(ulx_pixbuf* p, Rgb c, const Knob& k, float share, bool long_tick) {
  ULXVectorContext v;
  v.init(p);
  v.set_colour(c.r, c.g, c.b, 255);
  v.set_line_width(long_tick ? kLongStroke : kShortStroke);
  const float a = angle_deg(k, share) * kPi / 180.0f, sx = std::sin(a), sy = -std::cos(a);
  const float r0 = kRim * k.radius + 1.0f, r1 = r0 + (long_tick ? kLongTick : kShortTick);
  v.draw_line(k.cx + sx * r0, k.cy + sy * r0, k.cx + sx * r1, k.cy + sy * r1);
}

std::string scale_name(const Knob& k) {
  char s[48];
  std::snprintf(s, sizeof s, "scale of the knob at %g, %g", double(k.cx), double(k.cy));
  return s;
}
}  // namespace

void tick(Canvas& c, const Knob& k, float share, bool long_tick) {
  c.put(Piece::Kind::mark, scale_name(k), kTick,
        [&](ulx_pixbuf* p, Rgb colour) { draw_tick(p, colour, k, share, long_tick); });
}

// The label hangs off the long tick's end: straight above or below it on the upper and lower
// part of the ring, straight beside it on the sides, so that it stays within the knob's
// column and clear of the tick.
void numeral(Canvas& c, const Knob& k, float share, const char* s) {
  const float a = angle_deg(k, share) * kPi / 180.0f, sx = std::sin(a), sy = -std::cos(a);
  const float half_w = text_width(s, kScaleText, ULXFont_DejaVuSans) / 2.0f, half_h = 0.36f * kScaleText;
  const float r = 1.0625f * k.radius + 5.0f;
  float x = k.cx + sx * r, y = k.cy + sy * r;
  if (std::fabs(sy) >= std::fabs(sx))
    y += (sy < 0.0f ? -1.0f : 1.0f) * (half_h + 1.5f);
  else
    x += (sx < 0.0f ? -1.0f : 1.0f) * (half_w + 1.5f);
  text_at(c, s, x, y, kScaleText, kLegend, ULXFont_DejaVuSans);
}

void scale(Canvas& c, const Knob& k, int n, const char* const* labels) {
  for (int i = 0; i < n; ++i) {
    const float share = n > 1 ? float(i) / float(n - 1) : 0.5f;
    const bool labelled = labels && labels[i] && *labels[i];
    tick(c, k, share, labelled);
    if (labelled) numeral(c, k, share, labels[i]);
  }
}

void hline(Canvas& c, float x0, float x1, float y, Rgb colour) {
  c.put(Piece::Kind::mark, "rule", colour, [&](ulx_pixbuf* p, Rgb k) {
    ULXVectorContext v;
    v.init(p);
    v.set_colour(k.r, k.g, k.b, 255);
    v.set_line_width(0.5f);
    v.draw_line(x0, y, x1, y);
  });
}

void strip(Canvas& c, float y0, float y1, Rgb colour, float corner) {
  c.put(Piece::Kind::mark, "strip", colour, [&](ulx_pixbuf* p, Rgb k) {
    ULXVectorContext v;
    v.init(p);
    v.set_colour(k.r, k.g, k.b, 255);
    v.set_line_width(corner);
    v.draw_filled_rectangle(3.0f, y0, 3.0f, y1 - y0);
  });
}

}  // namespace orvt::panelgen::art
