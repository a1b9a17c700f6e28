// Hit tests of the invisible area.
#include "ULX/ulx_objects/flat/ULX_flat_clickable_area.h"
#include "ULX/ulx_objects/flat/ULX_flat_common.h"

bool ULXFlatClickableArea::focus(int x, int y) const
{
    return !_hidden && ulx_flat::inside(x, y, _pos_x, _pos_y, _width, _height);
}

void ULXFlatClickableArea::queue(int window) { ulx_flat::queue(_mUIEngine, window, _pos_x, _pos_y, _width, _height); }

void ULXFlatClickableArea::get_invalid_area(int* x, int* y, int* w, int* h) const
{
    *x = _pos_x;
    *y = _pos_y;
    *w = _width;
    *h = _height;
}
