// The bar meter: a tray, a dim channel and the lit part from the bottom.
#include "ULX/ulx_objects/flat/ULX_flat_meter.h"
#include "ULX/ulx_objects/flat/ULX_flat_common.h"

void ULXFlatMeter::set_value(float v) { _value = ulx_flat::clamp(v, 0.0f, 100.0f); }

int ULXFlatMeter::lit_height() const { return int(float(_height - 4) * _value * 0.01f); }

void ULXFlatMeter::draw(ulx_pixbuf* surf)
{
    if (_hidden)
        return;
    const float x = float(_pos_x), y = float(_pos_y), w = float(_width), h = float(_height);
    const int lit = lit_height();
    ULXVectorContext& vc = _mVectorContext;
    vc.set_pixbuf(surf);
    vc.set_line_width(float(_line_width));
    vc.set_colour(_tray_red, _tray_green, _tray_blue, 255);
    vc.draw_filled_rectangle(x, y, w - 1.0f, h - 1.0f);
    vc.set_colour(_indicator_red, _indicator_green, _indicator_blue, 26);
    vc.draw_filled_rectangle(x + 2.0f, y + 2.0f, w - 5.0f, h - 4.0f);
    if (lit > 0) {
        vc.set_colour(_indicator_red, _indicator_green, _indicator_blue, 255);
        vc.draw_filled_rectangle(x + 2.0f, y + h - float(lit) - 2.0f, w - 5.0f, float(lit) - 1.0f);
    }
    _old_lit = lit;
}

bool ULXFlatMeter::redraw(ulx_pixbuf* surf)
{
    if (_hidden || lit_height() == _old_lit)
        return false;
    undraw(surf);
    draw(surf);
    return true;
}

void ULXFlatMeter::undraw(ulx_pixbuf* surf)
{
    if (_hidden)
        return;
    ulx_flat::restore(_background_pixbuf, surf, _pos_x, _pos_y, _width + 1, _height + 1, _background_red,
                      _background_green, _background_blue);
}

void ULXFlatMeter::get_invalid_area(int* x, int* y, int* w, int* h) const
{
    *x = _pos_x - 1;
    *y = _pos_y - 1;
    *w = _width + 2;
    *h = _height + 2;
}

bool ULXFlatMeter::begin_update(int x, int y) const
{
    return !_hidden && ulx_flat::inside(x, y, _pos_x, _pos_y, _width, _height);
}
