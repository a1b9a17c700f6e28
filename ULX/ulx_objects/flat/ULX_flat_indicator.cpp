// The indicator shows one of its strip's two end frames.
#include "ULX/ulx_objects/flat/ULX_flat_indicator.h"

void ULXFlatIndicator::draw(ulx_pixbuf* surf)
{
    _strip.show(surf, _state && _strip.nframes > 0 ? _strip.nframes - 1 : 0);
}
