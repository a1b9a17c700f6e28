// Screen scale of the toolkit engine: the X server's or, on Windows, the system's logical DPI.
#include "plugin/toolkit_scale.h"

#include "ULX/ulx_engine/ULX_engine.h"

namespace orvt::plugin {
float toolkit_dpi_scale() {
  ULXEngine* engine = ULXEngine::Instance(false);
  return engine ? engine->get_dpi_scale() : 1.0f;
}
}  // namespace orvt::plugin
