// Size and place of the pop-up panel on a monitor: a scale law on the monitor's shorter side.
#pragma once

namespace DS49 {

struct PanelGeometry {
    int x, y, width, height; // window pixels
    float scale;             // window pixels per logical pixel
};

// The monitor's rectangle (capped at 1920 x 1080 for the scale and the centring) and the
// toolkit's DPI scale give a 640 x 480 logical panel scaled and centred; the window is then kept
// inside the monitor, so a large scale never puts it off-screen.
PanelGeometry panel_geometry(int sx, int sy, int sw, int sh, float dpi_scale);

} // namespace DS49
