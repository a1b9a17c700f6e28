// Text strips of the info displays, drawn with the bitmap font engine, and the window on them.
#include "ULX/ulx_objects/flat/ULX_flat_info_strip.h"
#include "ULX/ulx_engine/ULX_font_engine.h"
#include "ULX/ulx_objects/flat/ULX_flat_common.h"
#include <algorithm>

namespace ulx_flat {

InfoStrip::~InfoStrip() { ulx_pixbuf_destroy_with_allocation(backing); }

void InfoStrip::init()
{
    if (!font_engine)
        return;
    const int gw = int(font_engine->get_glyph_max_width()), gh = int(font_engine->get_glyph_max_height());
    const int gt = int(font_engine->get_glyphs_top());
    // Leaves at least one glyph of width beyond the window. With gw 10 and 20 characters, a width
    // of 150 gives 200 and a width of 240 gives 250.
    full_size = gw * max_chars > width ? gw * max_chars : width + gw;
    if (inited)
        return;
    if (!backing)
        backing = ulx_pixbuf_new_with_allocation(full_size, 2 * gh);
    // inited stays false here, so a later call tries the allocation again.
    if (!backing)
        return;
    baseline = gh;
    // The window starts gt rows above the baseline: with gh 16 and gt 12, at row 4.
    pixbuf_top = gh - gt;
    ulx_pixbuf_init(backing, 0, 0, 0, 255);
    inited = true;
}

bool InfoStrip::fill(const char* t)
{
    if (!backing || !font_engine || !t)
        return false;
    // This also wipes any frame or softened corners, so they have to be drawn again after each
    // fill.
    ulx_pixbuf_init(backing, bgnd.red, bgnd.green, bgnd.blue, 255);
    // Bold puts a darker copy one pixel to the right underneath, at 40 percent of the colour: 200
    // becomes 80.
    if (bold) {
        font_engine->set_foreground_rgb(int(text.red / 2.5 + 0.5), int(text.green / 2.5 + 0.5),
                                        int(text.blue / 2.5 + 0.5));
        font_engine->draw_string(backing, t, 9, baseline, max_chars);
        // The plain draw below relies on the engine's current colour, so it has to be put back.
        font_engine->set_foreground_rgb(text.red, text.green, text.blue);
    }
    font_engine->draw_string(backing, t, 8, baseline, max_chars);
    return true;
}

void InfoStrip::pixel(int px, int py, int r, int g, int b, int a)
{
    if (backing && px >= 0 && py >= 0 && px < int(backing->x_size) && py < int(backing->y_size))
        ulxline_copy_pixel_to_pixbuf(backing, px, py, r, g, b, a);
}

void InfoStrip::draw_frame(int x0)
{
    if (!backing)
        return;
    const int t = pixbuf_top, w = width, h = height;
    const Colour& c = frame_colour;
    // The edges stop short of the corners, which are then blended once at about half strength to
    // look rounded.
    for (int i = 1; i <= w - 2; ++i) {
        pixel(x0 + i, t, c.red, c.green, c.blue, 255);
        pixel(x0 + i, t + h - 1, c.red, c.green, c.blue, 255);
    }
    for (int j = t + 1; j <= t + h - 2; ++j) {
        pixel(x0, j, c.red, c.green, c.blue, 255);
        pixel(x0 + w - 1, j, c.red, c.green, c.blue, 255);
    }
    pixel(x0, t, c.red, c.green, c.blue, 127);
    pixel(x0 + w - 1, t, c.red, c.green, c.blue, 127);
    pixel(x0, t + h - 1, c.red, c.green, c.blue, 127);
    pixel(x0 + w - 1, t + h - 1, c.red, c.green, c.blue, 127);
}

void InfoStrip::soften_corners()
{
    const int t = pixbuf_top;
    pixel(0, t, bgnd.red, bgnd.green, bgnd.blue, 127);
    pixel(width - 1, t, bgnd.red, bgnd.green, bgnd.blue, 127);
    pixel(0, t + height - 1, bgnd.red, bgnd.green, bgnd.blue, 127);
    pixel(width - 1, t + height - 1, bgnd.red, bgnd.green, bgnd.blue, 127);
}

void InfoStrip::set_colour(int r, int g, int b)
{
    text = {r, g, b};
    if (font_engine)
        font_engine->set_foreground_rgb(r, g, b);
}

bool InfoStrip::hit(int px, int py) const
{
    const Rect r = window();
    return inside(px, py, r.x, r.y, r.w, r.h);
}

void InfoStrip::show(ulx_pixbuf* surf, int column) const
{
    combine(backing, surf, column, pixbuf_top, x + offset_x, y + offset_y, width, height);
}

void InfoStrip::restore(ulx_pixbuf* surf) const
{
    // The background is read without the offset, which only shifts where the strip lands on the
    // surface.
    copy(background_pixbuf, surf, x, y, x + offset_x, y + offset_y, width, height);
}

void InfoStrip::queue(ULXEngine* engine, int window) const
{
    ulx_flat::queue(engine, window, x + offset_x, y + offset_y, width, height);
}

int InfoStrip::step(int delta, int limit)
{
    // The old position is rounded before delta is added: 3.4 with a delta of 2 gives 5. A negative
    // limit counts as 0, because clamp needs its bounds in order.
    const int p = std::clamp(delta + int(0.5f + ctrl_val), 0, std::max(limit, 0));
    ctrl_val = float(p);
    return p;
}

int InfoStrip::drag(float delta, int limit)
{
    // The fraction is kept, so slow drags add up: three moves of 0.2 from 0 return 0, 0 and 1.
    // Only the returned position is limited.
    ctrl_val += delta;
    return std::clamp(int(ctrl_val + 0.5f), 0, std::max(limit, 0));
}

} // namespace ulx_flat
