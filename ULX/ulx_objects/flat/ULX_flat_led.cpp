// The LED's ring and core, and its change-only repaint.
#include "ULX/ulx_objects/flat/ULX_flat_led.h"
#include "ULX/ulx_objects/flat/ULX_flat_common.h"

// Paints the LED as two filled circles on one centre and keeps the state it last painted. redraw
// compares that with the current state, so a new colour, radius or position alone needs a direct
// draw.
void ULXFlatLed::draw(ulx_pixbuf* surf)
{
    if (_box.hidden)
        return;
    const float r = float(_radius), cx = float(_box.x + _radius), cy = float(_box.y + _radius);
    ULXVectorContext& vc = _mVectorContext;
    vc.set_pixbuf(surf);
    ulx_flat::set_colour(vc, _decal);
    // With a radius of 16 the ring reaches 17 and the core 12, so the ring goes slightly beyond
    // _radius.
    vc.draw_filled_circle(cx, cy, 1.0625f * r);
    _old_state = _state;
    if (_state)
        ulx_flat::set_colour(vc, _led);
    else
        vc.set_colour(_led.red >> 1, _led.green >> 1, _led.blue >> 1, 255);
    vc.draw_filled_circle(cx, cy, 0.75f * r);
}

void ULXFlatLed::undraw(ulx_pixbuf* surf)
{
    if (_box.undraw_due())
        ulx_flat::round_restore(_box, _radius, surf);
}

bool ULXFlatLed::redraw(ulx_pixbuf* surf)
{
    if (_state == _old_state)
        return false;
    // Nothing is painted here, yet the state change is still reported.
    if (_box.hidden && !_box.dirty)
        return true;
    undraw(surf);
    draw(surf);
    return true;
}

void ULXFlatLed::queue(int window) { ulx_flat::round_queue(_box, _radius, _mUIEngine, window); }

void ULXFlatLed::get_invalid_area(int* x, int* y, int* w, int* h) const
{
    ulx_flat::put(ulx_flat::round_area(_box, _radius), x, y, w, h);
}
