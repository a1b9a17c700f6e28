// The console EQ's panel (variants A and B): design constants, images and widget table.
#pragma once

#include "editor/panel_table.h"

// Built at build time (editor/CMakeLists.txt): the front panels of the two variants.
extern const unsigned char orvt_console_eq_a_pixmap_001[];
extern const unsigned char orvt_console_eq_b_pixmap_001[];

namespace orvt::editor::console_eq {

// Variant B differs in the LF caps, its panel image and its version line.
const PanelDef& panel(bool variant_b);

}  // namespace orvt::editor::console_eq
