// Text strips of the info displays, drawn with the bitmap font engine.
#include "ULX/ulx_objects/flat/ULX_flat_info_strip.h"
#include "ULX/ulx_engine/ULX_font_engine.h"
#include "ULX/ulx_objects/flat/ULX_flat_common.h"

namespace ulx_flat {

void info_strip_init(ULXFontEngine* fe, ulx_pixbuf*& backing, InfoStrip& s, int width, int max_chars, bool& inited)
{
    if (!fe)
        return;
    const int gw = int(fe->get_glyph_max_width()), gh = int(fe->get_glyph_max_height());
    const int gt = int(fe->get_glyphs_top());
    s.full_size = gw * max_chars > width ? gw * max_chars : width + gw;
    if (inited)
        return;
    if (!backing)
        backing = ulx_pixbuf_new_with_allocation(s.full_size, 2 * gh);
    if (!backing)
        return;
    s.baseline = gh;
    s.pixbuf_top = gh - gt;
    ulx_pixbuf_init(backing, 0, 0, 0, 255);
    inited = true;
}

void info_strip_text(ULXFontEngine* fe, ulx_pixbuf* backing, const InfoStrip& s, const char* text, int max_chars,
                     bool bold, const int text_rgb[3], const int bgnd_rgb[3])
{
    if (!fe || !backing || !text)
        return;
    ulx_pixbuf_init(backing, bgnd_rgb[0], bgnd_rgb[1], bgnd_rgb[2], 255);
    if (bold) {
        fe->set_foreground_rgb(int(text_rgb[0] / 2.5 + 0.5), int(text_rgb[1] / 2.5 + 0.5),
                               int(text_rgb[2] / 2.5 + 0.5));
        fe->draw_string(backing, text, 9, s.baseline, max_chars);
        fe->set_foreground_rgb(text_rgb[0], text_rgb[1], text_rgb[2]);
    }
    fe->draw_string(backing, text, 8, s.baseline, max_chars);
}

void info_strip_pixel(ulx_pixbuf* backing, int x, int y, int r, int g, int b, int a)
{
    if (backing && x >= 0 && y >= 0 && x < int(backing->x_size) && y < int(backing->y_size))
        ulxline_copy_pixel_to_pixbuf(backing, x, y, r, g, b, a);
}

void info_strip_frame(ulx_pixbuf* backing, const InfoStrip& s, int x0, int w, int h, const int c[3])
{
    if (!backing)
        return;
    const int t = s.pixbuf_top;
    for (int x = 1; x <= w - 2; ++x) {
        info_strip_pixel(backing, x0 + x, t, c[0], c[1], c[2], 255);
        info_strip_pixel(backing, x0 + x, t + h - 1, c[0], c[1], c[2], 255);
    }
    for (int y = t + 1; y <= t + h - 2; ++y) {
        info_strip_pixel(backing, x0, y, c[0], c[1], c[2], 255);
        info_strip_pixel(backing, x0 + w - 1, y, c[0], c[1], c[2], 255);
    }
    info_strip_pixel(backing, x0, t, c[0], c[1], c[2], 127);
    info_strip_pixel(backing, x0 + w - 1, t, c[0], c[1], c[2], 127);
    info_strip_pixel(backing, x0, t + h - 1, c[0], c[1], c[2], 127);
    info_strip_pixel(backing, x0 + w - 1, t + h - 1, c[0], c[1], c[2], 127);
}

} // namespace ulx_flat
