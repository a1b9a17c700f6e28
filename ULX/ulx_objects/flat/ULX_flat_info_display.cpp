// The plain info display: the text strip with soft corners or a frame.
#include "ULX/ulx_objects/flat/ULX_flat_info_display.h"

ULXFlatInfoDisplay::~ULXFlatInfoDisplay() = default;

void ULXFlatInfoDisplay::set_text(const char* text)
{
    if (!_strip.fill(text))
        return;
    if (_strip.frame)
        _strip.draw_frame(0);
    else
        _strip.soften_corners();
}

void ULXFlatInfoDisplay::set_value(float v)
{
    _strip.ctrl_val = v;
    _banner_value = int(v);
}
