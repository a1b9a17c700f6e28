// The vertical bar's handle geometry, drag and page clicks.
#include "ULX/ulx_objects/flat/ULX_flat_scroll_bar_vertical.h"
#include "ULX/ulx_objects/flat/ULX_flat_common.h"
#include <algorithm>

using ulx_flat::clamp;

void ULXFlatScrollBarVertical::set_value(float v) { _value = clamp(v, 0.0f, 100.0f); }
void ULXFlatScrollBarVertical::set_span(float s) { _span = clamp(s, 0.0f, 100.0f); }

int ULXFlatScrollBarVertical::handle_length() const
{
    const float min = float(_handle_min_size);
    return int((float(_height) - 4.0f - min) * (0.01f * _span) + min + 0.5f);
}

float ULXFlatScrollBarVertical::travel_top() const { return float(_pos_y + (handle_length() >> 1) + 2); }
float ULXFlatScrollBarVertical::travel_bottom() const
{
    return float(_pos_y + _height - (handle_length() >> 1) - 2);
}

void ULXFlatScrollBarVertical::get_handle_rect(int* x, int* y, int* w, int* h) const
{
    if (_hidden)
        return;
    const float top = travel_top(), bottom = travel_bottom();
    *y = int((bottom - top) * (0.01f * _value) + top + 0.5f) - (handle_length() >> 1);
    *h = handle_length();
    *x = _pos_x + 2;
    *w = _width - 4;
}

bool ULXFlatScrollBarVertical::focus(int x, int y) const
{
    return !_hidden && ulx_flat::inside(x, y, _pos_x, _pos_y, _width, _height);
}

bool ULXFlatScrollBarVertical::begin_update(int x, int y)
{
    if (_hidden)
        return false;
    int hx = 0, hy = 0, hw = 0, hh = 0;
    get_handle_rect(&hx, &hy, &hw, &hh);
    if (!ulx_flat::inside(x, y, hx, hy, hw, hh))
        return false;
    _fHpos = (travel_bottom() - travel_top()) * (0.01f * _value) + travel_top();
    return true;
}

// The tracked position keeps any excess beyond the travel, so dragging back undoes it first.
void ULXFlatScrollBarVertical::update_value(float delta)
{
    _fHpos -= delta;
    const float top = travel_top(), bottom = travel_bottom();
    const float p = clamp(_fHpos, top, bottom);
    _value = top == bottom ? 0.0f : (p - top) / (bottom - top) * 100.0f;
}

bool ULXFlatScrollBarVertical::pageup(int x, int y) const
{
    if (!focus(x, y))
        return false;
    int hx = 0, hy = 0, hw = 0, hh = 0;
    get_handle_rect(&hx, &hy, &hw, &hh);
    return y < hy;
}

bool ULXFlatScrollBarVertical::pagedown(int x, int y) const
{
    if (!focus(x, y))
        return false;
    int hx = 0, hy = 0, hw = 0, hh = 0;
    get_handle_rect(&hx, &hy, &hw, &hh);
    return y > hy + hh;
}

void ULXFlatScrollBarVertical::draw(ulx_pixbuf* surf)
{
    if (_hidden)
        return;
    _mVectorContext.set_pixbuf(surf);
    _mVectorContext.set_line_width(float(_radius));
    _mVectorContext.set_colour(_tray_red, _tray_green, _tray_blue, 255);
    _mVectorContext.draw_filled_rectangle(float(_pos_x), float(_pos_y), float(_width), float(_height));
    int hx = 0, hy = 0, hw = 0, hh = 0;
    get_handle_rect(&hx, &hy, &hw, &hh);
    if (_select)
        _mVectorContext.set_colour(_select_red, _select_green, _select_blue, 255);
    else
        _mVectorContext.set_colour(_handle_red, _handle_green, _handle_blue, 255);
    _mVectorContext.draw_filled_rectangle(float(hx), float(hy), float(hw), float(hh));
}

void ULXFlatScrollBarVertical::undraw(ulx_pixbuf* surf)
{
    if (_hidden)
        return;
    ulx_flat::restore(_background_pixbuf, surf, _pos_x, _pos_y, _width + 1, _height + 1, _background_red,
                      _background_green, _background_blue);
}

void ULXFlatScrollBarVertical::redraw(ulx_pixbuf* surf)
{
    undraw(surf);
    draw(surf);
}

void ULXFlatScrollBarVertical::get_invalid_area(int* x, int* y, int* w, int* h) const
{
    *x = std::max(_pos_x - 1, 0);
    *y = std::max(_pos_y - 1, 0);
    *w = _pos_x + _width + 1 - *x;
    *h = _pos_y + _height + 1 - *y;
}
