// The LED's ring and core, and its change-only repaint.
#include "ULX/ulx_objects/flat/ULX_flat_led.h"
#include "ULX/ulx_objects/flat/ULX_flat_common.h"

void ULXFlatLed::draw(ulx_pixbuf* surf)
{
    if (_hidden)
        return;
    const float r = float(_radius), cx = float(_pos_x + _radius), cy = float(_pos_y + _radius);
    ULXVectorContext& vc = _mVectorContext;
    vc.set_pixbuf(surf);
    vc.set_colour(_decal_red, _decal_green, _decal_blue, 255);
    vc.draw_filled_circle(cx, cy, 1.0625f * r);
    _old_state = _state;
    if (_state)
        vc.set_colour(_led_red, _led_green, _led_blue, 255);
    else
        vc.set_colour(_led_red >> 1, _led_green >> 1, _led_blue >> 1, 255);
    vc.draw_filled_circle(cx, cy, 0.75f * r);
}

void ULXFlatLed::undraw(ulx_pixbuf* surf)
{
    if (_hidden && !_dirty)
        return;
    _dirty = false;
    if (_background_pixbuf)
        ulx_flat::copy(_background_pixbuf, surf, _pos_x - 1, _pos_y - 1, _pos_x - 1, _pos_y - 1, 2 * _radius + 2,
                       2 * _radius + 2);
    else
        ulx_flat::fill(surf, _pos_x, _pos_y, 2 * _radius + 1, 2 * _radius + 1, _background_red, _background_green,
                       _background_blue);
}

bool ULXFlatLed::redraw(ulx_pixbuf* surf)
{
    if (_state == _old_state)
        return false;
    if (_hidden && !_dirty)
        return true;
    undraw(surf);
    draw(surf);
    return true;
}

void ULXFlatLed::queue(int window)
{
    ulx_flat::queue(_mUIEngine, window, _pos_x - 1, _pos_y - 1, 2 * _radius + 2, 2 * _radius + 2);
}

void ULXFlatLed::get_invalid_area(int* x, int* y, int* w, int* h) const
{
    *x = _pos_x - 1;
    *y = _pos_y - 1;
    *w = 2 * _radius + 2;
    *h = 2 * _radius + 2;
}

bool ULXFlatLed::focus(int x, int y) const
{
    return !_hidden && ulx_flat::inside(x, y, _pos_x, _pos_y, 2 * _radius, 2 * _radius);
}
