// Protects the pop-up panel's scale law and placement: the size from the monitor's shorter side
// (capped at 1920 x 1080), centred, and kept on the monitor whatever the DPI scale.
#include "UCP/DS49_panel_geometry.h"
#include <gtest/gtest.h>

namespace {

TEST(PanelGeometry, ScaleLawPlacesThePanelOnTheMonitor)
{
    const struct {
        int sx, sy, sw, sh;
        float dpi, scale;
        int x, y, w, h;
    } rows[] = {
        {0, 0, 1920, 1080, 1.0f, 1.25f, 560, 240, 800, 600},
        {0, 0, 1280, 720, 1.0f, 1.0f, 320, 120, 640, 480},
        {0, 0, 1366, 768, 1.0f, 1.0333333f, 352, 136, 661, 496},
        {0, 0, 1080, 1920, 1.0f, 1.25f, 140, 240, 800, 600},   // portrait: the shorter side
        {0, 0, 800, 600, 1.0f, 0.9166667f, 106, 80, 587, 440},  // lower than 720: below 1
        {1920, 0, 2560, 1440, 1.0f, 1.25f, 2480, 240, 800, 600}, // capped, centred on the cap
        {0, 0, 1920, 1080, 1.5f, 1.875f, 360, 90, 1200, 900},
        // Larger than the monitor: kept on it from its top-left corner.
        {0, 0, 1920, 1080, 2.0f, 2.5f, 160, 0, 1600, 1200},
        {100, 50, 1280, 720, 2.0f, 2.0f, 100, 50, 1280, 960},
    };
    for (const auto& r : rows) {
        const DS49::PanelGeometry g = DS49::panel_geometry(r.sx, r.sy, r.sw, r.sh, r.dpi);
        SCOPED_TRACE(testing::Message() << r.sw << "x" << r.sh << "+" << r.sx << "+" << r.sy << " at DPI scale " << r.dpi);
        EXPECT_FLOAT_EQ(g.scale, r.scale);
        EXPECT_EQ(g.width, r.w);
        EXPECT_EQ(g.height, r.h);
        EXPECT_EQ(g.x, r.x);
        EXPECT_EQ(g.y, r.y);
    }
}

} // namespace
