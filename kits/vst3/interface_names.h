// Names of the known interface IDs, so logs say "queryInterface(IMidiMapping): no" rather than hex.
#pragma once

#include "kits/vst3/ftypes.h"

namespace Steinberg {

// The published name of the interface iid names, or null when it is not one we know.
const char* interface_name(const TUID iid);

}  // namespace Steinberg
