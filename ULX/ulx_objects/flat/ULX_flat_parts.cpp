// The shared rules of boxed, round and filmstrip widgets.
#include "ULX/ulx_objects/flat/ULX_flat_parts.h"
#include "ULX/ulx_objects/flat/ULX_flat_common.h"

namespace ulx_flat {

bool Box::hit(int px, int py) const { return !hidden && inside(px, py, x, y, width, height); }

// The extra column and row go on the right and bottom only, since the corner stays at x, y. A 100
// by 20 box with extra_rows 2 restores 101 by 23 pixels.
void Box::restore(ulx_pixbuf* surf, int extra_rows) const
{
    ulx_flat::restore(background_pixbuf, surf, x, y, width + 1, height + extra_rows + 1, background.red,
                      background.green, background.blue);
}

void Box::fill(ulx_pixbuf* surf) const
{
    ulx_flat::fill(surf, x, y, width + 1, height + 1, background.red, background.green, background.blue);
}

void Box::queue(ULXEngine* engine, int window) const { ulx_flat::queue(engine, window, x, y, width, height); }

// Leaves vc aimed at surf with the line width set, so callers such as the progress bar and the
// scroll track go straight on to their next shape.
void fill_box(ULXVectorContext& vc, ulx_pixbuf* surf, const Box& b, float line_width, const Colour& c)
{
    vc.set_pixbuf(surf);
    vc.set_line_width(line_width);
    set_colour(vc, c);
    vc.draw_filled_rectangle(float(b.x), float(b.y), float(b.width), float(b.height));
}

// Tests the whole square, not the circle: with r 20 a press in the corner of the 40 pixel square
// counts as a hit.
bool round_hit(const Box& b, int r, int px, int py) { return inside(px, py, b.x, b.y, 2 * r, 2 * r); }

void round_restore(const Box& b, int r, ulx_pixbuf* surf)
{
    if (b.background_pixbuf) {
        const Rect a = round_area(b, r);
        copy(b.background_pixbuf, surf, a.x, a.y, a.x, a.y, a.w, a.h);
    } else {
        ulx_flat::fill(surf, b.x, b.y, 2 * r + 1, 2 * r + 1, b.background.red, b.background.green,
                       b.background.blue);
    }
}

void round_queue(const Box& b, int r, ULXEngine* engine, int window)
{
    const Rect a = round_area(b, r);
    ulx_flat::queue(engine, window, a.x, a.y, a.w, a.h);
}

// The check uses the width, height and nframes held now, so set those before handing over a strip.
// Only the pointer is stored, and the image it replaces is not freed here.
bool Filmstrip::set_pixbuf(ulx_pixbuf* p)
{
    if (!strip_accepted(p, width, height, nframes))
        return false;
    pixbuf = p;
    return true;
}

bool Filmstrip::hit(int px, int py) const
{
    // The hit rectangle starts from the frame's corner, so it follows offset_x and offset_y. With
    // x 100, width 40, no offset, focus_ofx 5 and focus_w 30 it spans 85 to 115.
    return inside(px, py, left() + focus_ofx, top() + focus_ofy, focus_w, focus_h);
}

void Filmstrip::show(ulx_pixbuf* surf, int k) const
{
    // Checked again at each draw because the sizes and nframes are public and may change after
    // set_pixbuf. Frame 3 of a strip 40 high starts at row 120; k itself is not range-checked, so
    // callers keep it below nframes.
    if (strip_holds(pixbuf, width, height, nframes))
        combine(pixbuf, surf, 0, k * height, left(), top(), width, height);
}

void Filmstrip::restore(ulx_pixbuf* surf) const
{
    copy(background_pixbuf, surf, update_x(), update_y(), left(), top(), width, height);
}

void Filmstrip::queue(ULXEngine* engine, int window) const
{
    ulx_flat::queue(engine, window, left(), top(), width, height);
}

void ButtonFace::paint(ULXVectorContext& vc, float x, float y, float w, float h) const
{
    set_colour(vc, face());
    vc.draw_filled_rectangle(x, y, w, h);
}

// Call after paint, whose opaque fill would cover the shading.
void ButtonFace::shade(ULXVectorContext& vc, float x, float y, float w, float h) const
{
    if (shading) {
        set_colour(vc, shading_colour);
        vc.draw_filled_rectangle(x + 2.0f, y + 2.0f, w - 4.0f, h - 4.0f);
    }
}

} // namespace ulx_flat
