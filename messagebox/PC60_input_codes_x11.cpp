// The boxes' input codes on X11: buttons are numbered from 1, and Shift and Control are ordinary
// keys that reach a box's keypress(code).
#include "messagebox/MBX_object.h"
#include "messagebox/PC60_key_routing.h"

const int kMBXLeftButton = 1;

namespace PC60 {

BoxKey modifier_key_of(unsigned int) { return BoxKey::other; }

} // namespace PC60
