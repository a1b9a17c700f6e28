/*
 * Paints a widget into a surface in design coordinates. draw_widget asks widget_invalid_area for
 * the rectangle, puts the panel image back there, then hands over to the painter of the widget's
 * kind. Knob and switch painters build a ULX widget on the stack, load it from the WidgetDef and
 * WidgetState and draw it, so nothing of it outlives the call; what a knob keeps between redraws
 * sits in the caller's KnobFace. Toolbar widgets blend a filmstrip frame or, without an image, get
 * a labelled box. The info line is painted separately by draw_info_display.
 */
#include "editor/panel_faces.h"

#include "editor/panel_button_face.h"

#include "editor/panel_meters.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "ULX/ulx_engine/ULX_font_engine.h"
#include "ULX/ulx_fonts/ULX_font_builtin.h"
#include "ULX/ulx_fonts/ULX_font_context.h"
#include "ULX/ulx_objects/flat/ULX_flat_push_button.h"
#include "ULX/ulx_objects/flat/ULX_flat_rotary_control.h"
#include "ULX/ulx_objects/flat/ULX_flat_toggle.h"
#include "ULX/ulx_vectors/ULX_vector_context.h"

namespace orvt::editor {

namespace {
constexpr int kShade = 2;  // switches and buttons: margin of their shading

// Clips the rectangle to the surface first: x = -1 with w = 43 becomes columns 0 to 41. An area
// wholly outside is left alone.
void restore(ulx_pixbuf* surf, const ulx_pixbuf* bg, int x, int y, int w, int h) {
  const int W = int(surf->x_size), H = int(surf->y_size);
  const int x0 = std::max(0, x), y0 = std::max(0, y);
  const int x1 = std::min(W, x + w), y1 = std::min(H, y + h);
  if (x1 <= x0 || y1 <= y0) return;
  // The same coordinates are read from bg and written to surf, so a panel image smaller than the
  // surface can't be used; the area then turns black, as it does without an image.
  if (bg && int(bg->x_size) >= W && int(bg->y_size) >= H)
    ulx_pixbuf_copy(bg, surf, x0, y0, x0, y0, x1 - x0, y1 - y0);
  else
    ulxline_block_fill_to_pixbuf(surf, x0, y0, x1 - x0, y1 - y0, 0, 0, 0);
}

// Starts half the text's advance left of cx and sets the baseline half a capital's height below
// cy, so that capitals sit centred on the point.
void text_centred(ulx_pixbuf* surf, const char* text, float cx, float cy, float size, Rgb c) {
  ULXFontContext f(surf);
  f.set_font(ULXFont_DejaVuSans);
  f.set_size(size);
  f.set_colour(c.r, c.g, c.b, 255);
  const float w = f.get_string_advance(text);
  f.set_pos(cx - w / 2.0f, cy + f.get_cap_height() / 2.0f);
  f.draw_string(text);
}

ulx_pixbuf* mut(const ulx_pixbuf* p) { return const_cast<ulx_pixbuf*>(p); }  // widgets only read it

// area: the knob's restored invalid area, inside the surface.
void draw_knob(const WidgetDef& d, const WidgetState& s, ulx_pixbuf* surf, const ulx_pixbuf* bg, KnobFace* face,
               int x, int y, int w, int h) {
  ULXFlatRotaryControl k(nullptr);
  k.set_pos_x(d.x);
  k.set_pos_y(d.y);
  k.set_radius(d.w);
  k.set_center_radius(float(d.h));
  k.set_background_colour(d.colours[0].r, d.colours[0].g, d.colours[0].b);
  k.set_indicator_colour(d.colours[1].r, d.colours[1].g, d.colours[1].b);
  k.set_marker_colour(d.colours[2].r, d.colours[2].g, d.colours[2].b);
  k.set_cap_colour(d.colours[3].r, d.colours[3].g, d.colours[3].b);
  k.set_background_pixbuf(mut(bg));
  k.set_detent_value(float(d.detent));
  k.set_shading(true);
  k.set_inertial(d.inertial);
  k.set_npositions(d.positions);
  // A travel of 0 keeps the widget's own sweep; otherwise the knob turns equally far both ways.
  if (d.travel_deg > 0.0f) {
    k.set_deg_acw(-d.travel_deg);
    k.set_deg_cw(d.travel_deg);
  }
  k.set_mode(s.mode);
  k.set_value(s.value);
  if (!face) {
    k.draw(surf);
    return;
  }
  // The cache is matched by the address of the panel image. After a change of the image's content
  // or of the knob's colours at the same address, the owner must call reset() or the old face
  // stays.
  if (!face->pixels || face->bg != bg) {
    face->reset();
    k.draw_face(surf);
    face->pixels = ulx_pixbuf_new_with_allocation(w, h);
    face->bg = bg;
    // Copied before the pointer is drawn, so that the cache holds none. If the allocation failed,
    // pixels stays null: this drawing is still complete, and the next one tries again.
    if (face->pixels) ulx_pixbuf_copy(surf, face->pixels, x, y, 0, 0, w, h);
  } else {
    ulx_pixbuf_copy(face->pixels, surf, 0, 0, x, y, w, h);
  }
  k.draw_pointer(surf);
}

void draw_switch(const WidgetDef& d, const WidgetState& s, ulx_pixbuf* surf, const ulx_pixbuf* bg) {
  ULXFlatToggle t(nullptr);
  t.set_pos_x(d.x);
  t.set_pos_y(d.y);
  t.set_width(d.w);
  t.set_height(d.h);
  t.set_radius(2);
  t.set_justify(1);
  t.set_shading(true);
  t.set_background_colour(d.colours[0].r, d.colours[0].g, d.colours[0].b);
  t.set_button_colour(d.colours[1].r, d.colours[1].g, d.colours[1].b);
  t.set_on_colour(d.colours[2].r, d.colours[2].g, d.colours[2].b);
  t.set_background_pixbuf(mut(bg));
  t.set_state(s.state);
  t.draw(surf);
}

void draw_push_button(const WidgetDef& d, const WidgetState& s, ulx_pixbuf* surf, const ulx_pixbuf* bg) {
  draw_button_face<ULXFlatPushButton>(d, s, surf, bg);
}

// Stand-in face of a toolbar widget whose filmstrip is not built in.
void draw_toolbar_stand_in(const WidgetDef& d, const WidgetState& s, ulx_pixbuf* surf) {
  // Toolbar widgets are placed by their centre, so half the size is taken off to reach the top
  // left corner.
  const float x = float(d.x - d.w / 2), y = float(d.y - d.h / 2), w = float(d.w), h = float(d.h);
  ULXVectorContext v;
  v.init(surf);
  const int frame = filmstrip_frame(d, s.disp_value);
  const int lit = frame > 0 ? 70 : 42;
  v.set_colour(lit, lit, lit, 255);
  v.set_line_width(2.0f);
  v.draw_filled_rectangle(x + 1.0f, y + 2.0f, w - 2.0f, h - 4.0f);
  static constexpr const char* kNames[] = {"", "INFO", "<", ">", "ORVT", "\xF8", "", "HPF"};
  char text[8];
  // The table is indexed by the number of the Action, so its order must follow the enum, and a new
  // action needs an entry here. Phase and trim replace theirs below.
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

// The frames lie one below the other in the image: with 5 frames in 100 rows, fh is 20 and frame 3
// starts at row 60. The adjuster shows value, which a drag changes directly; a button shows
// disp_value, which differs from value while it is held.
void draw_filmstrip(const WidgetDef& d, const WidgetState& s, ulx_pixbuf* surf, const ulx_pixbuf* image) {
  const float shown = d.kind == Kind::toolbar_adjuster ? s.value : s.disp_value;
  // The inner max keeps the clamp's upper bound from falling below 0 when a definition has no
  // frames; the max in the next line avoids a division by zero for the same case.
  const int frame = std::clamp(filmstrip_frame(d, shown), 0, std::max(0, d.frames - 1));
  const int fh = int(image->y_size) / std::max(1, d.frames);
  const int w = std::min(d.w, int(image->x_size)), h = std::min(d.h, fh);
  ulx_pixbuf_combine(image, surf, 0, frame * fh, d.x - d.w / 2, d.y - d.h / 2, w, h);
}
}  // namespace

// Must cover each pixel the painter touches, or a redraw leaves traces behind. For knobs and LEDs
// d.w is a radius and d.x, d.y the top left corner: a knob of radius 20 gives 43 pixels from d.x -
// 1. Toolbar widgets are given by their centre instead.
void widget_invalid_area(const WidgetDef& d, int* x, int* y, int* w, int* h) {
  switch (d.kind) {
    case Kind::knob:  // the decal's rim reaches one pixel past the radius on the right and below
      *x = d.x - 1, *y = d.y - 1, *w = 2 * d.w + 3, *h = 2 * d.w + 3;
      return;
    case Kind::led:
      *x = d.x - 1, *y = d.y - 1, *w = 2 * d.w + 2, *h = 2 * d.w + 2;
      return;
    case Kind::bar_meter:
      *x = d.x - 1, *y = d.y - 1, *w = d.w + 2, *h = d.h + 2;
      return;
    // Three pixels are added on each side, two for the shading and one to spare: a width of 40
    // becomes 46.
    case Kind::slide_switch:
    case Kind::push_button:
    case Kind::illuminated_switch:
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

KnobFace::~KnobFace() { reset(); }

// Frees the copied pixels; bg is merely remembered for comparison and belongs to someone else.
// Afterwards the next drawing fills the face anew.
void KnobFace::reset() {
  ulx_pixbuf_destroy_with_allocation(pixels);
  pixels = nullptr;
  bg = nullptr;
}

void draw_widget(const WidgetDef& d, const WidgetState& s, ulx_pixbuf* surf, const ulx_pixbuf* bg,
                 const ulx_pixbuf* image, KnobFace* face) {
  if (!surf) return;
  if (d.kind == Kind::front_panel) {
    restore(surf, bg, 0, 0, int(surf->x_size), int(surf->y_size));
    return;
  }
  int x, y, w, h;
  widget_invalid_area(d, &x, &y, &w, &h);
  restore(surf, bg, x, y, w, h);
  // Checked after the restore, so that a widget that has just been hidden is wiped from the
  // surface.
  if (s.hidden) return;
  switch (d.kind) {
    case Kind::knob: {
      // The face is cached only for an area wholly inside the surface, as the panels place them.
      const bool inside = x >= 0 && y >= 0 && x + w <= int(surf->x_size) && y + h <= int(surf->y_size);
      // Without a face the knob is drawn whole, because the copies to and from the cache use the
      // unclipped rectangle.
      draw_knob(d, s, surf, bg, inside ? face : nullptr, x, y, w, h);
      break;
    }
    case Kind::slide_switch:
      draw_switch(d, s, surf, bg);
      break;
    case Kind::push_button:
      draw_push_button(d, s, surf, bg);
      break;
    case Kind::illuminated_switch:
      draw_illuminated_switch(d, s, surf, bg);
      break;
    case Kind::led:
      draw_led(d, s, surf, bg);
      break;
    case Kind::bar_meter:
      draw_bar_meter(d, s, surf, bg);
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
  // Without fonts or text the field stays an empty box in its back colour.
  if (!fonts || !text) return;
  fonts->set_foreground_rgb(c.r, c.g, c.b);
  // Centres the glyphs vertically by their top: with d.h = 20 and a top of 11 the baseline is d.y
  // + 31 / 2 - 1 = d.y + 14.
  const int base = d.y + (d.h + int(fonts->get_glyphs_top())) / 2 - 1;
  // The text starts 8 pixels in and is clipped to the display's rectangle, so a long message can't
  // run over the panel.
  fonts->draw_clipped_string_to_pixbufL(surf, text, d.x + 8, base, d.y, d.y + d.h - 1, d.x, d.x + d.w - 1,
                                        fonts->gamma_to_lin(c.r), fonts->gamma_to_lin(c.g),
                                        fonts->gamma_to_lin(c.b), 63);
}

}  // namespace orvt::editor
