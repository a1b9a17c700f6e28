// Dark hardware look: toolbar buttons are dark caps with light legends that light up amber when
// pressed; icons and the spinner are drawn on transparency.
#include "tools/ulx_imagegen/image_painters.h"
#include "ULX/ulx_engine/ULX_pixbuf.h"
#include "ULX/ulx_fonts/ULX_font_builtin.h"
#include "ULX/ulx_fonts/ULX_font_context.h"
#include "ULX/ulx_vectors/ULX_vector_context.h"
#include <cmath>
#include <cstring>
#include <functional>
#include <string>

using orvt::imagegen::RgbaImage;

namespace {

struct Canvas {
    Canvas(int w, int h, int r, int g, int b) : pb(ulx_pixbuf_new_with_allocation(w, h))
    {
        ulx_pixbuf_init(pb, r, g, b, 255);
        vc.set_pixbuf(pb);
        fc.set_pixbuf(pb);
    }
    ~Canvas() { ulx_pixbuf_destroy_with_allocation(pb); }
    Canvas(const Canvas&) = delete;
    Canvas& operator=(const Canvas&) = delete;

    void rect(float x, float y, float w, float h, float corner, int r, int g, int b, int a = 255)
    {
        vc.clear_clipping_rect();
        vc.set_line_width(corner);
        vc.set_colour(r, g, b, a);
        vc.draw_filled_rectangle(x, y, w, h);
    }
    void line(float ax, float ay, float bx, float by, float width, int r, int g, int b)
    {
        vc.set_line_width(width);
        vc.set_colour(r, g, b, 255);
        vc.draw_line(ax, ay, bx, by);
    }
    void disc(float cx, float cy, float rad, int r, int g, int b, int a = 255)
    {
        vc.set_colour(r, g, b, a);
        vc.draw_filled_circle(cx, cy, rad);
    }
    // Text centred on cx in the band (top, h), its cap height centred vertically.
    void text(const char* s, float cx, float top, float h, float size, int r, int g, int b,
              const ULXFont& font = ULXFont_DejaVuSans)
    {
        fc.set_font(font);
        fc.set_size(size);
        fc.set_line_height(h);
        fc.set_colour(r, g, b, 255);
        fc.set_pixbuf(pb);
        const float a = fc.get_string_advance(s);
        fc.set_pos(std::floor(cx - a / 2.0f + 0.5f), top + h - std::ceil(h - fc.get_baseline()));
        fc.draw_string(s);
    }

    ulx_pixbuf* pb;
    ULXVectorContext vc;
    ULXFontContext fc;
};

RgbaImage image_of(const ulx_pixbuf* pb)
{
    RgbaImage im;
    im.width = int(pb->x_size);
    im.height = int(pb->y_size);
    im.rgba.resize(size_t(im.width) * im.height * 4);
    std::memcpy(im.rgba.data(), pb->pixbuf_data, im.rgba.size());
    return im;
}

// Paints twice, on black and on white, and recovers colour and coverage: shapes drawn by the
// vector and text code blend into their background, so the difference is their transparency.
RgbaImage transparent(int w, int h, const std::function<void(Canvas&)>& paint)
{
    Canvas black(w, h, 0, 0, 0), white(w, h, 255, 255, 255);
    paint(black);
    paint(white);
    RgbaImage im = image_of(black.pb);
    for (size_t i = 0; i < size_t(w) * h; ++i) {
        const uint8_t* k = black.pb->pixbuf_data + i * 4;
        const uint8_t* wh = white.pb->pixbuf_data + i * 4;
        int a = 255 - (int(wh[0]) - int(k[0]) + int(wh[1]) - int(k[1]) + int(wh[2]) - int(k[2])) / 3;
        if (a >= 253)
            a = 255; // an opaque blend leaves up to a level of the background on either side
        uint8_t* o = &im.rgba[i * 4];
        for (int c = 0; c < 3; ++c)
            o[c] = a > 0 ? uint8_t(std::min(255, int(k[c]) * 255 / a)) : 0;
        o[3] = uint8_t(a < 0 ? 0 : (a > 255 ? 255 : a));
    }
    return im;
}

// Legends of a few pixels: the atlas made for small sizes keeps their edges crisp.
const ULXFont& kSmallText = ULXFont_DejaVuSans_Small;

// Toolbar colours: the panel behind, the cap, its legend, and the lit cap with its legend.
constexpr int kPanel[3] = {28, 28, 30};
constexpr int kCap[3] = {52, 52, 56};
constexpr int kLegend[3] = {200, 200, 204};
constexpr int kLit[3] = {230, 140, 40};
constexpr int kLitLegend[3] = {24, 20, 16};

// A strip of frames of w x h, each a cap; frame k is lit when lit(k); legend(k) draws on it.
RgbaImage toolbar(int w, int h, int frames, const std::function<bool(int)>& lit,
                  const std::function<void(Canvas&, int, float, const int*)>& legend)
{
    Canvas c(w, h * frames, kPanel[0], kPanel[1], kPanel[2]);
    for (int k = 0; k < frames; ++k) {
        const float top = float(k * h);
        const int* cap = lit(k) ? kLit : kCap;
        const int* ink = lit(k) ? kLitLegend : kLegend;
        c.rect(1.0f, top + 1.0f, float(w) - 2.0f, float(h) - 2.0f, 2.0f, 12, 12, 12);
        c.rect(2.0f, top + 2.0f, float(w) - 4.0f, float(h) - 4.0f, 2.0f, cap[0], cap[1], cap[2]);
        c.rect(2.0f, top + 2.0f, float(w) - 4.0f, 1.0f, 0.0f, 255, 255, 255, lit(k) ? 90 : 28); // top light
        legend(c, k, top, ink);
    }
    return image_of(c.pb);
}

RgbaImage labelled_toolbar(const char* legend)
{
    return toolbar(32, 16, 2, [](int k) { return k == 1; },
                   [legend](Canvas& c, int, float top, const int* ink) {
                       c.text(legend, 16.0f, top + 2.0f, 12.0f, 7.5f, ink[0], ink[1], ink[2], kSmallText);
                   });
}

// An arrow head of two strokes pointing left (dir -1) or right (+1).
RgbaImage arrow_toolbar(int dir)
{
    return toolbar(32, 16, 2, [](int k) { return k == 1; }, [dir](Canvas& c, int, float top, const int* ink) {
        const float cx = 16.0f, cy = top + 8.0f, s = 3.5f;
        c.line(cx - dir * s, cy - s, cx + dir * s, cy, 0.9f, ink[0], ink[1], ink[2]);
        c.line(cx + dir * s, cy, cx - dir * s, cy + s, 0.9f, ink[0], ink[1], ink[2]);
    });
}

RgbaImage logo_strip(int w)
{
    return toolbar(w, 16, 2, [](int k) { return k == 1; }, [w](Canvas& c, int, float top, const int* ink) {
        c.text(w > 64 ? "ORVT  AUDIO" : "ORVT", float(w) / 2.0f, top + 2.0f, 12.0f, 8.0f, ink[0], ink[1], ink[2],
               kSmallText);
    });
}

// A round badge with a symbol, on transparency.
RgbaImage badge(int r, int g, int b, const std::function<void(Canvas&)>& symbol)
{
    return transparent(64, 64, [&](Canvas& c) {
        c.disc(32.0f, 32.0f, 29.0f, 16, 16, 16);
        c.disc(32.0f, 32.0f, 27.0f, r, g, b);
        symbol(c);
    });
}

} // namespace

RgbaImage paint_spinner()
{
    return transparent(32, 256, [](Canvas& c) {
        for (int f = 0; f < 8; ++f)
            for (int d = 0; d < 8; ++d) {
                const float th = float(d) * 3.14159265f / 4.0f;
                const float cx = 16.0f + 10.0f * std::sin(th), cy = float(f * 32) + 16.0f - 10.0f * std::cos(th);
                // The bright dot walks clockwise, trailed by dimmer ones.
                const int age = (f - d + 8) % 8;
                const int level = age < 4 ? 230 - 50 * age : 60;
                c.disc(cx, cy, age == 0 ? 3.5f : 3.0f, level, level, level);
            }
    });
}

RgbaImage paint_window_close()
{
    return transparent(24, 48, [](Canvas& c) {
        for (int f = 0; f < 2; ++f) {
            const float top = float(f * 24);
            if (f == 1)
                c.rect(2.0f, top + 2.0f, 20.0f, 20.0f, 4.0f, 196, 48, 40);
            else
                c.rect(2.0f, top + 2.0f, 20.0f, 20.0f, 4.0f, 56, 56, 60);
            const int ink = f == 1 ? 255 : 200;
            c.line(8.0f, top + 8.0f, 16.0f, top + 16.0f, 1.1f, ink, ink, ink);
            c.line(16.0f, top + 8.0f, 8.0f, top + 16.0f, 1.1f, ink, ink, ink);
        }
    });
}

RgbaImage paint_info()
{
    return badge(40, 104, 196, [](Canvas& c) {
        c.disc(32.0f, 19.0f, 3.5f, 255, 255, 255);
        c.rect(28.5f, 26.0f, 7.0f, 22.0f, 1.5f, 255, 255, 255);
    });
}

RgbaImage paint_warning()
{
    return transparent(64, 64, [](Canvas& c) {
        const float top = 7.0f, bottom = 56.0f, left = 5.0f, right = 59.0f;
        // The triangle as a fan of strokes from its apex: the vector context has no polygons.
        for (float x = left; x <= right; x += 0.5f)
            c.line(32.0f, top, x, bottom, 1.0f, 236, 168, 32);
        c.line(32.0f, top, left, bottom, 2.0f, 40, 28, 8);
        c.line(32.0f, top, right, bottom, 2.0f, 40, 28, 8);
        c.line(left, bottom, right, bottom, 2.0f, 40, 28, 8);
        c.rect(29.0f, 22.0f, 6.0f, 20.0f, 1.5f, 24, 20, 16);
        c.disc(32.0f, 48.0f, 3.2f, 24, 20, 16);
    });
}

RgbaImage paint_error()
{
    return badge(196, 44, 40, [](Canvas& c) {
        c.line(22.0f, 22.0f, 42.0f, 42.0f, 3.0f, 255, 255, 255);
        c.line(42.0f, 22.0f, 22.0f, 42.0f, 3.0f, 255, 255, 255);
    });
}

RgbaImage paint_logo()
{
    return transparent(64, 64, [](Canvas& c) {
        c.rect(2.0f, 2.0f, 60.0f, 60.0f, 10.0f, 24, 24, 26);
        c.vc.set_colour(230, 140, 40, 255);
        c.vc.draw_truncated_ring(32.0f, 27.0f, 13.0f, 17.0f, 45.0f, 315.0f);
        c.disc(32.0f, 27.0f, 10.0f, 70, 70, 74);
        c.line(32.0f, 27.0f, 32.0f, 19.0f, 1.2f, 240, 240, 240);
        c.text("ORVT", 32.0f, 46.0f, 12.0f, 10.0f, 220, 220, 224, kSmallText);
    });
}

RgbaImage paint_toolbar_info() { return labelled_toolbar("INFO"); }
RgbaImage paint_toolbar_left() { return arrow_toolbar(-1); }
RgbaImage paint_toolbar_right() { return arrow_toolbar(+1); }
RgbaImage paint_toolbar_hpf() { return labelled_toolbar("HPF"); }

// The polarity sign: a circle crossed by a slash.
RgbaImage paint_toolbar_phase()
{
    return toolbar(32, 16, 2, [](int k) { return k == 1; }, [](Canvas& c, int, float top, const int* ink) {
        c.vc.set_colour(ink[0], ink[1], ink[2], 255);
        c.vc.draw_truncated_ring(16.0f, top + 8.0f, 3.2f, 4.6f, 0.0f, 360.0f);
        c.line(12.0f, top + 12.5f, 20.0f, top + 3.5f, 0.7f, ink[0], ink[1], ink[2]);
    });
}

// Five settings of the output trim, each a caption and a marker along a short scale.
RgbaImage paint_toolbar_trim()
{
    static const char* const labels[] = {"-6", "-3", "0", "+3", "+6"};
    return toolbar(32, 16, 5, [](int k) { return k == 2; }, [](Canvas& c, int k, float top, const int* ink) {
        c.text(labels[k], 16.0f, top + 0.0f, 11.0f, 7.0f, ink[0], ink[1], ink[2], kSmallText);
        c.rect(6.0f, top + 12.5f, 20.0f, 1.0f, 0.0f, 90, 90, 96);
        c.rect(5.0f + 5.0f * float(k), top + 11.0f, 2.0f, 3.0f, 0.0f, ink[0], ink[1], ink[2]);
    });
}

RgbaImage paint_toolbar_logo() { return logo_strip(64); }
RgbaImage paint_toolbar_logo_wide() { return logo_strip(140); }
