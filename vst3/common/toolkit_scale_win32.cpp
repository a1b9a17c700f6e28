// Screen scale of the Win32 toolkit engine (the system's logical DPI).
#include "ULX/ulx_engine/ULX_engine.h"
#include "vst3/common/toolkit_scale.h"

namespace orvt::vst3 {
float toolkit_dpi_scale() {
  ULXEngine* engine = ULXEngine::Instance(false);
  return engine ? engine->get_dpi_scale() : 1.0f;
}
}  // namespace orvt::vst3
