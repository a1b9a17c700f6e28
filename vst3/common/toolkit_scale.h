// The toolkit scale as the VST3 views and controller name it; the core holds it.
#pragma once

#include "plugin/toolkit_scale.h"

namespace orvt::vst3 {
using plugin::toolkit_dpi_scale;
}
