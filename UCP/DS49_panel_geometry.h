// Size and place of the pop-up panel on a monitor: the box windows' scale law, centred.
#pragma once
#include "messagebox/PC60_box_window.h"

namespace DS49 {

struct PanelGeometry : PC60::BoxWindowSize {
    int x, y; // window pixels
};

// The monitor's rectangle (capped at 1920 x 1080 for the scale and the centring) and the
// toolkit's DPI scale give a 640 x 480 logical panel scaled and centred; the window is then kept
// inside the monitor, so a large scale never puts it off-screen.
PanelGeometry panel_geometry(int sx, int sy, int sw, int sh, float dpi_scale);

} // namespace DS49
