// The progress bar's track and fill.
#include "ULX/ulx_objects/flat/ULX_flat_progress_bar.h"
#include "ULX/ulx_objects/flat/ULX_flat_common.h"

void ULXFlatProgressBar::draw(ulx_pixbuf* surf)
{
    if (_hidden)
        return;
    const float x = float(_pos_x), y = float(_pos_y), w = float(_width), h = float(_height);
    ULXVectorContext& vc = _mVectorContext;
    vc.set_pixbuf(surf);
    vc.set_line_width(float(_line_width));
    vc.set_colour(_track_red, _track_green, _track_blue, 255);
    vc.draw_filled_rectangle(x, y, w, h);
    vc.set_colour(_bar_red, _bar_green, _bar_blue, 255);
    vc.draw_filled_rectangle(x, y, w * _value, h);
}

void ULXFlatProgressBar::undraw(ulx_pixbuf* surf)
{
    if (_hidden && !_dirty)
        return;
    _dirty = false;
    ulx_flat::restore(_background_pixbuf, surf, _pos_x, _pos_y, _width + 1, _height + 1, _background_red,
                      _background_green, _background_blue);
}

void ULXFlatProgressBar::redraw(ulx_pixbuf* surf)
{
    undraw(surf);
    if (!_hidden)
        draw(surf);
}

void ULXFlatProgressBar::queue(int window) { ulx_flat::queue(_mUIEngine, window, _pos_x, _pos_y, _width, _height); }

void ULXFlatProgressBar::get_invalid_area(int* x, int* y, int* w, int* h) const
{
    *x = _pos_x - _line_width - 1;
    *y = _pos_y - _line_width - 1;
    *w = _width + 2 * _line_width + 2;
    *h = _height + 2 * _line_width + 2;
}
