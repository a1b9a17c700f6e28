// The panel's placement.
#include "UCP/DS49_panel_geometry.h"
#include <algorithm>

namespace DS49 {

PanelGeometry panel_geometry(int sx, int sy, int sw, int sh, float dpi_scale)
{
    PanelGeometry g{PC60::box_window_size(PC60::box_window_base_scale(sw, sh) * dpi_scale), 0, 0};
    const int cw = std::min(sw, PC60::kBoxScreenMaxWidth), ch = std::min(sh, PC60::kBoxScreenMaxHeight);
    g.x = sx + ((cw - g.width) >> 1);
    g.y = sy + ((ch - g.height) >> 1);
    // Within the real monitor; a window larger than it starts at its top-left corner.
    g.x = std::max(sx, std::min(g.x, sx + sw - g.width));
    g.y = std::max(sy, std::min(g.y, sy + sh - g.height));
    return g;
}

} // namespace DS49
