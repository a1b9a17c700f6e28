// The panel image, copied opaquely.
#include "ULX/ulx_objects/flat/ULX_flat_front_panel.h"
#include "ULX/ulx_objects/flat/ULX_flat_common.h"

void ULXFlatFrontPanel::draw(ulx_pixbuf* surf)
{
    ulx_flat::copy(_pixbuf, surf, 0, 0, _offset_x, _offset_y, _width, _height);
}
