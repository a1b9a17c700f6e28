// Screen scale on Windows: the Win32 back end does not report one yet, so editors stay at 1.
#include "vst3/common/toolkit_scale.h"

namespace orvt::vst3 {
float toolkit_dpi_scale() { return 1.0f; }
}  // namespace orvt::vst3
