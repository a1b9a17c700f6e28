// The switch shows the frame of its display value and toggles its control value.
#include "ULX/ulx_objects/flat/ULX_flat_multi_mode_switch.h"
#include "ULX/ulx_objects/flat/ULX_flat_common.h"

using ulx_flat::clamp;

bool ULXFlatMultiModeSwitch::set_pixbuf(ulx_pixbuf* p)
{
    if (!ulx_flat::strip_accepted(p, _width, _height, _nframes))
        return false;
    _pixbuf = p;
    return true;
}

void ULXFlatMultiModeSwitch::set_value(float v) { _ctrl_val = _disp_val = clamp(v, 0.0f, 100.0f); }
void ULXFlatMultiModeSwitch::set_ctrl_value(float v) { _ctrl_val = clamp(v, 0.0f, 100.0f); }
void ULXFlatMultiModeSwitch::set_disp_value(float v) { _disp_val = clamp(v, 0.0f, 100.0f); }

bool ULXFlatMultiModeSwitch::focus(int x, int y)
{
    _focus = ulx_flat::inside(x, y, left() + _focus_ofx, top() + _focus_ofy, _focus_w, _focus_h);
    return _focus;
}

void ULXFlatMultiModeSwitch::update_value()
{
    _ctrl_val = _disp_val = ulx_flat::frame_of(_ctrl_val, _nframes) != 0 ? 0.0f : 100.0f;
}

void ULXFlatMultiModeSwitch::draw(ulx_pixbuf* surf)
{
    if (!ulx_flat::strip_holds(_pixbuf, _width, _height, _nframes))
        return;
    ulx_flat::combine(_pixbuf, surf, 0, ulx_flat::frame_of(_disp_val, _nframes) * _height, left(), top(), _width,
                      _height);
}

void ULXFlatMultiModeSwitch::undraw(ulx_pixbuf* surf)
{
    ulx_flat::copy(_background_pixbuf, surf, get_update_x(), get_update_y(), left(), top(), _width, _height);
}

void ULXFlatMultiModeSwitch::redraw(ulx_pixbuf* surf)
{
    undraw(surf);
    draw(surf);
}

void ULXFlatMultiModeSwitch::queue(int window)
{
    ulx_flat::queue(_mUIEngine, window, left(), top(), _width, _height);
}

void ULXFlatMultiModeSwitch::get_invalid_area(int* x, int* y, int* w, int* h) const
{
    *x = left();
    *y = top();
    *w = _width;
    *h = _height;
}
