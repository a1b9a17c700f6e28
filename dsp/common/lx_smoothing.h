// The control smoothing step: a value covers 10 % of its remaining distance per run.
#pragma once
#include <cmath>

namespace orvt::lx {

// Returns the next current value. `active` counts the values of a group that moved, so the
// group's filters are redesigned only when it is non-zero after the group. A NaN on either
// side counts as a move.
inline float parameter_interp(float new_value, float old_value, int* active)
{
    if (old_value == new_value)
        return new_value;
    *active += 1;
    const float delta = (new_value - old_value) * 0.1f;
    // Snap once the step is tiny: lands exactly on the target within 0.01 of it.
    if (std::fabs(static_cast<double>(delta)) < 0.001)
        return new_value;
    return old_value + delta;
}

} // namespace orvt::lx
