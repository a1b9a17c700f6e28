// The spinner's frame follows its value; stepping past either end wraps around.
#include "ULX/ulx_objects/flat/ULX_flat_spinner.h"
#include "ULX/ulx_objects/flat/ULX_flat_common.h"

using ulx_flat::clamp;

bool ULXFlatSpinner::set_pixbuf(ulx_pixbuf* p)
{
    if (!ulx_flat::strip_accepted(p, _width, _height, _nframes))
        return false;
    _pixbuf = p;
    return true;
}

void ULXFlatSpinner::set_value(float v) { _ctrl_val = clamp(v, 0.0f, 100.0f); }
float ULXFlatSpinner::get_value() const { return clamp(_ctrl_val, 0.0f, 100.0f); }

void ULXFlatSpinner::step_value(int delta)
{
    if (delta < -1 || delta > 1)
        return;
    const int k = ulx_flat::frame_of(_ctrl_val, _nframes) + delta;
    if (k >= _nframes)
        _ctrl_val = 0.0f;
    else if (k < 0)
        _ctrl_val = 100.0f;
    else if (_nframes > 1)
        _ctrl_val = float(k) / float(_nframes - 1) * 100.0f;
}

void ULXFlatSpinner::update_value(float delta)
{
    _ctrl_val += delta;
    if (_ctrl_val > 100.0f)
        _ctrl_val -= 100.0f;
    if (_ctrl_val < 0.0f)
        _ctrl_val += 100.0f;
}

void ULXFlatSpinner::draw(ulx_pixbuf* surf)
{
    const int row = ulx_flat::frame_of(_ctrl_val, _nframes) * _height;
    if (ulx_flat::strip_holds(_pixbuf, _width, _height, _nframes))
        ulx_flat::combine(_pixbuf, surf, 0, row, left(), top(), _width, _height);
    _old_frame_index = row;
}

void ULXFlatSpinner::undraw(ulx_pixbuf* surf)
{
    ulx_flat::copy(_background_pixbuf, surf, _position_x - _width / 2, _position_y - _height / 2, left(), top(),
                   _width, _height);
}

bool ULXFlatSpinner::redraw(ulx_pixbuf* surf)
{
    if (ulx_flat::frame_of(_ctrl_val, _nframes) * _height == _old_frame_index)
        return false;
    undraw(surf);
    draw(surf);
    return true;
}

void ULXFlatSpinner::queue(int window) { ulx_flat::queue(_mUIEngine, window, left(), top(), _width, _height); }

void ULXFlatSpinner::get_invalid_area(int* x, int* y, int* w, int* h) const
{
    *x = left();
    *y = top();
    *w = _width;
    *h = _height;
}
