// The toolkit engine's screen scale when the engine exists (1 otherwise), without creating it.
#pragma once

namespace orvt::plugin {
float toolkit_dpi_scale();
}
