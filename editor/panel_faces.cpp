#include "editor/panel_faces.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "ULX/ulx_engine/ULX_font_engine.h"
#include "ULX/ulx_fonts/ULX_font_builtin.h"
#include "ULX/ulx_fonts/ULX_font_context.h"
#include "ULX/ulx_vectors/ULX_vector_context.h"

namespace orvt::editor {

namespace {
constexpr int kShade = 2;  // switches and buttons: margin of their shading

void restore(ulx_pixbuf* surf, const ulx_pixbuf* bg, int x, int y, int w, int h) {
  const int W = int(surf->x_size), H = int(surf->y_size);
  const int x0 = std::max(0, x), y0 = std::max(0, y);
  const int x1 = std::min(W, x + w), y1 = std::min(H, y + h);
  if (x1 <= x0 || y1 <= y0) return;
  if (bg && int(bg->x_size) >= W && int(bg->y_size) >= H)
    ulx_pixbuf_copy(bg, surf, x0, y0, x0, y0, x1 - x0, y1 - y0);
  else
    ulxline_block_fill_to_pixbuf(surf, x0, y0, x1 - x0, y1 - y0, 0, 0, 0);
}

void text_centred(ulx_pixbuf* surf, const char* text, float cx, float cy, float size, Rgb c) {
  ULXFontContext f(surf);
  f.set_font(ULXFont_DejaVuSans);
  f.set_size(size);
  f.set_colour(c.r, c.g, c.b, 255);
  const float w = f.get_string_advance(text);
  f.set_pos(cx - w / 2.0f, cy + f.get_cap_height() / 2.0f);
  f.draw_string(text);
}

void draw_knob(const WidgetDef& d, const WidgetState& s, ulx_pixbuf* surf) {
  const float r = float(d.w), cx = float(d.x) + r, cy = float(d.y) + r;
  const Rgb bgc = d.colours[0], ind = d.colours[1], mark = d.colours[2], cap = d.colours[3];
  ULXVectorContext v;
  v.init(surf);
  // The track around the cap: the whole travel dark, the value's share lit.
  const float a = 45.0f, b = 315.0f, at = a + (b - a) * std::clamp(s.value, 0.0f, 100.0f) / 100.0f;
  v.set_colour(bgc.r, bgc.g, bgc.b, 255);
  v.draw_truncated_ring(cx, cy, r - 4.0f, r - 0.5f, a, b);
  v.set_colour(ind.r, ind.g, ind.b, 255);
  if (at > a + 0.5f) v.draw_truncated_ring(cx, cy, r - 3.5f, r - 1.0f, a, at);
  // Cap with a soft shadow, then the marker from the centre towards the value.
  v.set_colour(0, 0, 0, 110);
  v.draw_filled_circle(cx + 1.0f, cy + 1.5f, r - 5.0f);
  v.set_colour(cap.r, cap.g, cap.b, 255);
  v.draw_filled_circle(cx, cy, r - 6.0f);
  v.set_colour(std::min(255, cap.r + 40), std::min(255, cap.g + 40), std::min(255, cap.b + 40), 255);
  v.draw_circle(cx, cy, r - 6.5f);
  const float deg = (at - 180.0f) * 3.14159265f / 180.0f;  // from the top, clockwise
  const float sx = std::sin(deg), sy = -std::cos(deg);
  v.set_colour(mark.r, mark.g, mark.b, 255);
  v.set_line_width(1.2f);
  v.draw_line(cx + sx * (r * 0.2f), cy + sy * (r * 0.2f), cx + sx * (r - 8.0f), cy + sy * (r - 8.0f));
}

void draw_switch(const WidgetDef& d, const WidgetState& s, ulx_pixbuf* surf) {
  const Rgb bgc = d.colours[0], btn = d.colours[1], on = d.colours[2];
  const float x = float(d.x), y = float(d.y), w = float(d.w), h = float(d.h);
  ULXVectorContext v;
  v.init(surf);
  v.set_colour(bgc.r, bgc.g, bgc.b, 255);
  v.set_line_width(2.0f);
  v.draw_filled_rectangle(x, y, w, h);
  const Rgb face = s.state ? on : btn;
  v.set_colour(face.r, face.g, face.b, 255);
  const float kx = s.state ? x + w / 2.0f : x + 2.0f;  // the slider sits right when on
  v.set_line_width(2.0f);
  v.draw_filled_rectangle(kx, y + 2.0f, w / 2.0f - 2.0f, h - 4.0f);
  v.set_colour(20, 20, 20, 255);
  v.set_line_width(0.6f);
  v.draw_line(kx + w / 4.0f - 1.0f, y + 4.0f, kx + w / 4.0f - 1.0f, y + h - 4.0f);
}

void draw_push_button(const WidgetDef& d, const WidgetState& s, ulx_pixbuf* surf) {
  const Rgb bgc = d.colours[0], btn = d.colours[1], hl = d.colours[2], txt = d.colours[3], txth = d.colours[4];
  const float x = float(d.x), y = float(d.y), w = float(d.w), h = float(d.h);
  ULXVectorContext v;
  v.init(surf);
  v.set_colour(0, 0, 0, 120);
  v.set_line_width(2.0f);
  v.draw_filled_rectangle(x + 1.0f, y + 2.0f, w, h);
  v.set_colour(bgc.r, bgc.g, bgc.b, 255);
  v.set_line_width(2.0f);
  v.draw_filled_rectangle(x, y, w, h);
  const Rgb face = s.state ? hl : btn;
  v.set_colour(face.r, face.g, face.b, 255);
  v.set_line_width(2.0f);
  v.draw_filled_rectangle(x + 2.0f, y + 2.0f, w - 4.0f, h - 4.0f);
  text_centred(surf, d.label ? d.label : "", x + w / 2.0f, y + h / 2.0f, h / 2.0f, s.state ? txth : txt);
}

// Stand-in face of a toolbar widget whose filmstrip is not built in.
void draw_toolbar_stand_in(const WidgetDef& d, const WidgetState& s, ulx_pixbuf* surf) {
  const float x = float(d.x - d.w / 2), y = float(d.y - d.h / 2), w = float(d.w), h = float(d.h);
  ULXVectorContext v;
  v.init(surf);
  const int frame = filmstrip_frame(d, s.disp_value);
  const int lit = frame > 0 ? 70 : 42;
  v.set_colour(lit, lit, lit, 255);
  v.set_line_width(2.0f);
  v.draw_filled_rectangle(x + 1.0f, y + 2.0f, w - 2.0f, h - 4.0f);
  static constexpr const char* kNames[] = {"", "INFO", "<", ">", "ORVT", "\xF8", ""};
  char text[8];
  const char* name = kNames[size_t(d.action)];
  if (d.action == Action::phase) name = "PH";
  if (d.action == Action::trim) {
    static constexpr const char* kTrim[] = {"-6", "-3", "0", "+3", "+6"};
    name = kTrim[std::clamp(filmstrip_frame(d, s.value), 0, 4)];
  }
  std::strncpy(text, name, sizeof(text) - 1);
  text[sizeof(text) - 1] = 0;
  const Rgb c = frame > 0 && d.action != Action::trim ? Rgb{253, 125, 43} : Rgb{200, 200, 200};
  text_centred(surf, text, float(d.x), float(d.y), 9.0f, c);
}

void draw_filmstrip(const WidgetDef& d, const WidgetState& s, ulx_pixbuf* surf, const ulx_pixbuf* image) {
  const float shown = d.kind == Kind::toolbar_adjuster ? s.value : s.disp_value;
  const int frame = std::clamp(filmstrip_frame(d, shown), 0, std::max(0, d.frames - 1));
  const int fh = int(image->y_size) / std::max(1, d.frames);
  const int w = std::min(d.w, int(image->x_size)), h = std::min(d.h, fh);
  ulx_pixbuf_combine(image, surf, 0, frame * fh, d.x - d.w / 2, d.y - d.h / 2, w, h);
}
}  // namespace

void widget_invalid_area(const WidgetDef& d, int* x, int* y, int* w, int* h) {
  switch (d.kind) {
    case Kind::knob:
      *x = d.x - 1, *y = d.y - 1, *w = 2 * d.w + 2, *h = 2 * d.w + 2;
      return;
    case Kind::slide_switch:
    case Kind::push_button:
      *x = d.x - kShade - 1, *y = d.y - kShade - 1, *w = d.w + 2 * kShade + 2, *h = d.h + 2 * kShade + 2;
      return;
    case Kind::toolbar_button:
    case Kind::toolbar_adjuster:
      *x = d.x - d.w / 2, *y = d.y - d.h / 2, *w = d.w, *h = d.h;
      return;
    default:
      *x = d.x, *y = d.y, *w = d.w, *h = d.h;
      return;
  }
}

void draw_widget(const WidgetDef& d, const WidgetState& s, ulx_pixbuf* surf, const ulx_pixbuf* bg,
                 const ulx_pixbuf* image) {
  if (!surf) return;
  if (d.kind == Kind::front_panel) {
    restore(surf, bg, 0, 0, int(surf->x_size), int(surf->y_size));
    return;
  }
  int x, y, w, h;
  widget_invalid_area(d, &x, &y, &w, &h);
  restore(surf, bg, x, y, w, h);
  if (s.hidden) return;
  switch (d.kind) {
    case Kind::knob:
      draw_knob(d, s, surf);
      break;
    case Kind::slide_switch:
      draw_switch(d, s, surf);
      break;
    case Kind::push_button:
      draw_push_button(d, s, surf);
      break;
    case Kind::toolbar_button:
    case Kind::toolbar_adjuster:
      if (image)
        draw_filmstrip(d, s, surf, image);
      else
        draw_toolbar_stand_in(d, s, surf);
      break;
    default:
      break;
  }
}

void draw_info_display(const WidgetDef& d, ULXFontEngine* fonts, const char* text, ulx_pixbuf* surf,
                       const ulx_pixbuf* bg) {
  if (!surf) return;
  restore(surf, bg, d.x, d.y, d.w, d.h);
  const Rgb c = d.colours[0], back = d.colours[1];
  ulxline_block_fill_to_pixbuf(surf, d.x, d.y, d.w, d.h, back.r, back.g, back.b);
  if (!fonts || !text) return;
  fonts->set_foreground_rgb(c.r, c.g, c.b);
  const int base = d.y + (d.h + int(fonts->get_glyphs_top())) / 2 - 1;
  fonts->draw_clipped_string_to_pixbufL(surf, text, d.x + 8, base, d.y, d.y + d.h - 1, d.x, d.x + d.w - 1,
                                        fonts->gamma_to_lin(c.r), fonts->gamma_to_lin(c.g),
                                        fonts->gamma_to_lin(c.b), 63);
}

}  // namespace orvt::editor
