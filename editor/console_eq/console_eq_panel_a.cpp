// The console EQ A's panel: the shared table with its own LF caps, image and version line.
#include "editor/console_eq/console_eq_panel.h"
#include "editor/console_eq/console_eq_table.h"

// Generated at build time (editor/console_eq/CMakeLists.txt): this variant's front panel only.
extern const unsigned char orvt_console_eq_a_pixmap_001[];

namespace orvt::editor::console_eq {

namespace {
constexpr std::array<WidgetDef, 21> kWidgets = widgets(kLfCapA);
const std::array<ImageDef, 7> kImages = images(orvt_console_eq_a_pixmap_001);
const PanelDef kPanelA = variant_panel(kWidgets, kImages, "ORV731EA", "ORV731EA  V%s");
}  // namespace

const PanelDef& panel_a() { return kPanelA; }

}  // namespace orvt::editor::console_eq
