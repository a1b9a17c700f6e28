// Sample types of the engine building blocks.
#pragma once

namespace orvt::lx {

using xfade_t = float; // crossfader fields
using pl_t = float;    // polarity ramp fields
using gn_t = float;    // gain ramp fields

} // namespace orvt::lx
