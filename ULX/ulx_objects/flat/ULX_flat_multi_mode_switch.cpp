// The switch shows the frame of its display value and toggles its control value.
#include "ULX/ulx_objects/flat/ULX_flat_multi_mode_switch.h"
#include "ULX/ulx_objects/flat/ULX_flat_common.h"

using ulx_flat::clamp;

void ULXFlatMultiModeSwitch::set_value(float v) { _ctrl_val = _disp_val = clamp(v, 0.0f, 100.0f); }
void ULXFlatMultiModeSwitch::set_ctrl_value(float v) { _ctrl_val = clamp(v, 0.0f, 100.0f); }
void ULXFlatMultiModeSwitch::set_disp_value(float v) { _disp_val = clamp(v, 0.0f, 100.0f); }

void ULXFlatMultiModeSwitch::update_value()
{
    _ctrl_val = _disp_val = ulx_flat::frame_of(_ctrl_val, _strip.nframes) != 0 ? 0.0f : 100.0f;
}

void ULXFlatMultiModeSwitch::draw(ulx_pixbuf* surf)
{
    _strip.show(surf, ulx_flat::frame_of(_disp_val, _strip.nframes));
}
