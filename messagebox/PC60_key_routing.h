// Which box operation a key goes to: X keysyms on Linux, Win32 virtual-key codes on Windows.
#pragma once

class MBXObject;

namespace PC60 {

enum class BoxKey { backspace, tab, enter, escape, home, left, up, right, down, pageup, pagedown, end, shift,
                    control, other };

BoxKey box_key_of(unsigned int code);
// Shift and Control, where the back end reports them as keys of their own (Windows); other
// otherwise (PC60_input_codes_<platform>.cpp).
BoxKey modifier_key_of(unsigned int code);

// The top box's press or release operation of the key; true when the box changed. The box may
// delete itself inside the call.
bool route_key_press(MBXObject* box, unsigned int code);
bool route_key_release(MBXObject* box, unsigned int code);

} // namespace PC60
