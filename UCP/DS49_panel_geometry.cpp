// The panel's scale law and placement.
#include "UCP/DS49_panel_geometry.h"
#include <algorithm>

namespace DS49 {

PanelGeometry panel_geometry(int sx, int sy, int sw, int sh, float dpi_scale)
{
    const int cw = std::min(sw, 1920), ch = std::min(sh, 1080);
    // The shorter side sets the base scale: 720 pixels give 1.0, each further 360 a quarter more.
    const int side = ch < cw ? ch : cw;
    const float base = 1.0f + float(side - 720) / 360.0f * 0.25f;
    PanelGeometry g{};
    g.scale = base * dpi_scale;
    g.width = int(640.0f * g.scale + 0.5f);
    g.height = int(480.0f * g.scale + 0.5f);
    g.x = sx + ((cw - g.width) >> 1);
    g.y = sy + ((ch - g.height) >> 1);
    // Within the real monitor; a window larger than it starts at its top-left corner.
    g.x = std::max(sx, std::min(g.x, sx + sw - g.width));
    g.y = std::max(sy, std::min(g.y, sy + sh - g.height));
    return g;
}

} // namespace DS49
