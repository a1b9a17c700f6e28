#include "tools/panelgen/art_kit.h"

#include <cmath>
#include <cstring>

#include "ULX/ulx_fonts/ULX_font_builtin.h"
#include "ULX/ulx_fonts/ULX_font_context.h"
#include "ULX/ulx_vectors/ULX_vector_context.h"

namespace orvt::panelgen::art {

namespace {
constexpr float kPi = 3.14159265f;
}

void face(ulx_pixbuf* p, int well_x, int well_y, int well_w, int well_h) {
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

void text_at(ulx_pixbuf* p, const char* s, float cx, float cy, float size, Rgb c, const ULXFont& font) {
  ULXFontContext f(p);
  f.set_font(font);
  f.set_size(size);
  f.set_colour(c.r, c.g, c.b, 255);
  const float w = f.get_string_advance(s);
  f.set_pos(std::round(cx - w / 2.0f), std::round(cy + f.get_cap_height() / 2.0f));
  f.draw_string(s);
}

float angle_deg(const Knob& k, float share) { return -k.travel + 2.0f * k.travel * share; }

void tick(ulx_pixbuf* p, const Knob& k, float share, bool long_tick) {
  ULXVectorContext v;
  v.init(p);
  v.set_colour(kTick.r, kTick.g, kTick.b, 255);
  v.set_line_width(long_tick ? 1.0f : 0.75f);
  const float a = angle_deg(k, share) * kPi / 180.0f, sx = std::sin(a), sy = -std::cos(a);
  // The knob's dark rim reaches 1/16 of its radius beyond the ring.
  const float r0 = 1.0625f * k.radius + 1.0f, r1 = r0 + (long_tick ? 4.0f : 2.5f);
  v.draw_line(k.cx + sx * r0, k.cy + sy * r0, k.cx + sx * r1, k.cy + sy * r1);
}

// The label hangs off the long tick's end: straight above or below it on the upper and lower
// part of the ring, straight beside it on the sides, so that it stays within the knob's
// column and clear of the tick.
void numeral(ulx_pixbuf* p, const Knob& k, float share, const char* s) {
  const float a = angle_deg(k, share) * kPi / 180.0f, sx = std::sin(a), sy = -std::cos(a);
  const float half_w = text_width(s, kScaleText, ULXFont_DejaVuSans) / 2.0f, half_h = 0.36f * kScaleText;
  const float r = 1.0625f * k.radius + 5.0f;
  float x = k.cx + sx * r, y = k.cy + sy * r;
  if (std::fabs(sy) >= std::fabs(sx))
    y += (sy < 0.0f ? -1.0f : 1.0f) * (half_h + 1.5f);
  else
    x += (sx < 0.0f ? -1.0f : 1.0f) * (half_w + 1.5f);
  text_at(p, s, x, y, kScaleText, kLegend, ULXFont_DejaVuSans);
}

void scale(ulx_pixbuf* p, const Knob& k, int n, const char* const* labels) {
  for (int i = 0; i < n; ++i) {
    const float share = n > 1 ? float(i) / float(n - 1) : 0.5f;
    const bool labelled = labels && labels[i] && *labels[i];
    tick(p, k, share, labelled);
    if (labelled) numeral(p, k, share, labels[i]);
  }
}

void hline(ulx_pixbuf* p, float x0, float x1, float y, Rgb c) {
  ULXVectorContext v;
  v.init(p);
  v.set_colour(c.r, c.g, c.b, 255);
  v.set_line_width(0.5f);
  v.draw_line(x0, y, x1, y);
}

}  // namespace orvt::panelgen::art
