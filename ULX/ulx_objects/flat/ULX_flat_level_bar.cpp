// The level bar's drawing and drag.
#include "ULX/ulx_objects/flat/ULX_flat_level_bar.h"
#include "ULX/ulx_objects/flat/ULX_flat_common.h"

void ULXFlatLevelBar::set_value(float v) { _value = ulx_flat::clamp(v, 0.0f, 100.0f); }
void ULXFlatLevelBar::update_value(float dy) { set_value(_value + dy * _sensitivity); }

bool ULXFlatLevelBar::begin_update(int x, int y) const
{
    return !_hidden && ulx_flat::inside(x, y, _pos_x, _pos_y, _width, _height);
}

void ULXFlatLevelBar::draw(ulx_pixbuf* surf)
{
    if (_hidden)
        return;
    const float x = float(_pos_x), y = float(_pos_y), w = float(_width), h = float(_height);
    ULXVectorContext& vc = _mVectorContext;
    vc.set_pixbuf(surf);
    vc.set_line_width(float(_line_width));
    vc.set_colour(_tray_red, _tray_green, _tray_blue, 255);
    vc.draw_filled_rectangle(x, y, w, h);
    const float top = float(int((100.0f - _value) / 100.0f * (h - 4.0f))) + y + 2.0f;
    vc.set_colour(_indicator_red, _indicator_green, _indicator_blue, 255);
    vc.draw_filled_rectangle(x + 2.0f, top, w - 4.0f, y + h - 2.0f - top);
}

void ULXFlatLevelBar::undraw(ulx_pixbuf* surf)
{
    if (_hidden)
        return;
    ulx_flat::fill(surf, _pos_x, _pos_y, _width + 1, _height + 1, _background_red, _background_green,
                   _background_blue);
}

void ULXFlatLevelBar::redraw(ulx_pixbuf* surf)
{
    if (_hidden)
        return;
    undraw(surf);
    draw(surf);
}

void ULXFlatLevelBar::get_invalid_area(int* x, int* y, int* w, int* h) const
{
    *x = _pos_x - 1;
    *y = _pos_y - 1;
    *w = _width + 2;
    *h = _height + 2;
}
