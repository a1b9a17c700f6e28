// The boxes' input codes on Windows: buttons are numbered from 0, and Shift and Control arrive as
// virtual-key codes of their own, for the boxes' Shift and Control operations.
#include "ULX/ulx_engine/ULX_keyboard_map.h"
#include "messagebox/MBX_object.h"
#include "messagebox/PC60_key_routing.h"

const int kMBXLeftButton = 0;

namespace PC60 {

BoxKey modifier_key_of(unsigned int code)
{
    if (code == ULX_KSYM_SHIFT)
        return BoxKey::shift;
    if (code == ULX_KSYM_CONTROL)
        return BoxKey::control;
    return BoxKey::other;
}

} // namespace PC60
