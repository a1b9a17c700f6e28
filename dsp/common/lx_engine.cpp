// Compile-time checks of the building blocks' layout: the records stay plain and small so
// engines can embed them per channel.
#include "dsp/common/lx_biquad.h"
#include "dsp/common/lx_polarity.h"
#include "dsp/common/lx_ramps.h"
#include "dsp/common/lx_xfade.h"
#include <type_traits>

namespace orvt::lx {
static_assert(std::is_trivially_copyable_v<xfade> && sizeof(xfade) == 20);
static_assert(std::is_trivially_copyable_v<polarity> && sizeof(polarity) == 16);
static_assert(std::is_trivially_copyable_v<gain> && sizeof(gain) == 16);
static_assert(std::is_trivially_copyable_v<interp> && sizeof(interp) == 16);
static_assert(std::is_trivially_copyable_v<biquad> && sizeof(biquad) == 80);
} // namespace orvt::lx
