// The indicator's two pictures and its hit rectangle.
#include "ULX/ulx_objects/flat/ULX_flat_indicator.h"
#include "ULX/ulx_objects/flat/ULX_flat_common.h"

bool ULXFlatIndicator::set_pixbuf(ulx_pixbuf* p)
{
    if (!ulx_flat::strip_accepted(p, _width, _height, _nframes))
        return false;
    _pixbuf = p;
    return true;
}

bool ULXFlatIndicator::focus(int x, int y) const
{
    return ulx_flat::inside(x, y, left() + _focus_ofx, top() + _focus_ofy, _focus_w, _focus_h);
}

void ULXFlatIndicator::draw(ulx_pixbuf* surf)
{
    if (!ulx_flat::strip_holds(_pixbuf, _width, _height, _nframes))
        return;
    const int frame = _state && _nframes > 0 ? _nframes - 1 : 0;
    ulx_flat::combine(_pixbuf, surf, 0, frame * _height, left(), top(), _width, _height);
}

void ULXFlatIndicator::undraw(ulx_pixbuf* surf)
{
    ulx_flat::copy(_background_pixbuf, surf, get_update_x(), get_update_y(), left(), top(), _width, _height);
}

void ULXFlatIndicator::redraw(ulx_pixbuf* surf)
{
    undraw(surf);
    draw(surf);
}

void ULXFlatIndicator::queue(int window) { ulx_flat::queue(_mUIEngine, window, left(), top(), _width, _height); }

void ULXFlatIndicator::get_invalid_area(int* x, int* y, int* w, int* h) const
{
    *x = left();
    *y = top();
    *w = _width;
    *h = _height;
}
