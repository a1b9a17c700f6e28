// The console EQ front panel: dark brushed face, band strips in the cap colours, printed scales
// around every knob (frequency ticks from the readout tables, +-15 dB gain scales), the
// switch legends and the product code.
#include <cmath>
#include <cstdio>
#include <cstring>

#include "dsp/console_eq/ctrl_readout.h"
#include "tools/panelgen/panel_art.h"
#include "ULX/ulx_fonts/ULX_font_builtin.h"
#include "ULX/ulx_fonts/ULX_font_context.h"
#include "ULX/ulx_vectors/ULX_vector_context.h"

namespace orvt::panelgen {

namespace {
constexpr float kPi = 3.14159265f;
constexpr Rgb kLegend{205, 205, 200};
constexpr Rgb kTick{150, 150, 146};

struct Knob {
  float cx, cy;  // centre
};

void text_at(ulx_pixbuf* p, const char* s, float cx, float cy, float size, Rgb c, const ULXFont& font) {
  ULXFontContext f(p);
  f.set_font(font);
  f.set_size(size);
  f.set_colour(c.r, c.g, c.b, 255);
  const float w = f.get_string_advance(s);
  f.set_pos(cx - w / 2.0f, cy + f.get_cap_height() / 2.0f);
  f.draw_string(s);
}

// Degrees from the top, clockwise, of a knob share 0..1.
float angle_of(float share) { return (-135.0f + 270.0f * share) * kPi / 180.0f; }

void tick(ULXVectorContext& v, Knob k, float share, float r0, float r1) {
  const float a = angle_of(share), sx = std::sin(a), sy = -std::cos(a);
  v.draw_line(k.cx + sx * r0, k.cy + sy * r0, k.cx + sx * r1, k.cy + sy * r1);
}

void label(ulx_pixbuf* p, Knob k, float share, const char* s) {
  const float a = angle_of(share), r = 30.0f;
  text_at(p, s, k.cx + std::sin(a) * r, k.cy - std::cos(a) * r, 6.5f, kLegend, ULXFont_DejaVuSans);
}

// Eleven ticks (one per readout table point, the middle one longer) and three legends.
void scale(ulx_pixbuf* p, Knob k, const char* lo, const char* mid, const char* hi) {
  ULXVectorContext v;
  v.init(p);
  v.set_colour(kTick.r, kTick.g, kTick.b, 255);
  v.set_line_width(0.5f);
  for (int i = 0; i <= 10; ++i) tick(v, k, float(i) / 10.0f, 23.5f, i == 0 || i == 5 || i == 10 ? 27.0f : 25.5f);
  label(p, k, 0.0f, lo);
  label(p, k, 0.5f, mid);
  label(p, k, 1.0f, hi);
}

void gain_scale(ulx_pixbuf* p, Knob k) { scale(p, k, "-15", "0", "+15"); }

void khz(char* out, size_t n, float hz) {
  if (hz >= 1000.0f)
    std::snprintf(out, n, hz == std::floor(hz / 1000.0f) * 1000.0f ? "%.0fk" : "%.1fk", double(hz / 1000.0f));
  else
    std::snprintf(out, n, "%.0f", double(hz));
}

template <class F>
void freq_scale(ulx_pixbuf* p, Knob k, F readout) {
  char lo[16], mid[16], hi[16];
  khz(lo, sizeof lo, readout(0.0f));
  khz(mid, sizeof mid, readout(0.5f));
  khz(hi, sizeof hi, readout(1.0f));
  scale(p, k, lo, mid, hi);
}

void band(ulx_pixbuf* p, float y0, float y1, Rgb cap, const char* name) {
  ULXVectorContext v;
  v.init(p);
  v.set_colour(cap.r, cap.g, cap.b, 255);
  v.set_line_width(1.0f);
  v.draw_filled_rectangle(3.0f, y0, 3.0f, y1 - y0);
  v.set_colour(60, 60, 62, 255);
  v.set_line_width(0.5f);
  v.draw_line(8.0f, y1, 140.0f, y1);
  text_at(p, name, 14.0f + 3.0f * float(std::strlen(name) - 2), y0 + 6.0f, 7.0f, {cap.r / 2 + 120, cap.g / 2 + 120, cap.b / 2 + 120}, ULXFont_Michroma);
}
}  // namespace

void draw_console_eq(ulx_pixbuf* p, Rgb lf_cap, const char* code) {
  const int W = int(p->x_size), H = int(p->y_size);
  // Face: a faint vertical grain over a dark grey.
  for (int y = 0; y < H; ++y)
    for (int x = 0; x < W; ++x) {
      const int grain = int((x * 7 + (x * x) % 13) % 5);
      ulxline_copy_pixel_to_pixbuf(p, x, y, 30 + grain, 30 + grain, 32 + grain, 255);
    }
  ULXVectorContext v;
  v.init(p);
  // Toolbar strips top and bottom, and the rim.
  v.set_colour(16, 16, 17, 255);
  v.draw_filled_rectangle(0.0f, 0.0f, float(W), 22.0f);
  v.draw_filled_rectangle(0.0f, float(H) - 22.0f, float(W), 22.0f);
  v.set_colour(70, 70, 72, 255);
  v.set_line_width(0.5f);
  v.draw_line(0.0f, 22.0f, float(W), 22.0f);
  v.draw_line(0.0f, float(H) - 22.0f, float(W), float(H) - 22.0f);
  // Product code and the well of the info display.
  text_at(p, code, float(W) / 2.0f, 40.0f, 13.0f, {225, 225, 220}, ULXFont_Michroma);
  v.set_colour(58, 58, 60, 255);
  v.set_line_width(2.0f);
  v.draw_filled_rectangle(16.0f, 62.0f, 112.0f, 20.0f);

  const Rgb hf{129, 4, 0}, hmf{0, 79, 39}, lmf{0, 84, 109};
  band(p, 90.0f, 156.0f, hf, "HF");
  band(p, 158.0f, 282.0f, hmf, "HMF");
  band(p, 286.0f, 410.0f, lmf, "LMF");
  band(p, 412.0f, 512.0f, lf_cap, "LF");

  const lx::console_eq::ORV731ACtrlReadout r;
  gain_scale(p, {43, 121});
  freq_scale(p, {100, 153}, [&](float x) { return r.HFgetFreq(x); });
  gain_scale(p, {43, 185});
  freq_scale(p, {100, 217}, [&](float x) { return r.HMFgetFreq(x); });
  scale(p, {43, 249}, "3.5", "1.5", "0.5");
  gain_scale(p, {43, 313});
  freq_scale(p, {100, 345}, [&](float x) { return r.LMFgetFreq(x); });
  scale(p, {43, 377}, "3.5", "1.5", "0.5");
  gain_scale(p, {43, 441});
  freq_scale(p, {100, 409}, [&](float x) { return r.LFgetFreq(x); });

  // Legends of the switches and the effect button.
  text_at(p, "BELL", 100.0f, 94.0f, 6.5f, kLegend, ULXFont_DejaVuSans);
  text_at(p, "BELL", 100.0f, 471.0f, 6.5f, kLegend, ULXFont_DejaVuSans);
  text_at(p, "EQ", 102.0f, 261.0f, 6.5f, kLegend, ULXFont_DejaVuSans);
  text_at(p, "Q", 20.0f, 231.0f, 6.5f, kLegend, ULXFont_DejaVuSans);
  text_at(p, "Q", 20.0f, 359.0f, 6.5f, kLegend, ULXFont_DejaVuSans);
}

}  // namespace orvt::panelgen
