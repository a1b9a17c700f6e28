// The channel EQ's panel: seven knobs in three bands, the HPF toggle, the In button and the
// standard toolbar.
#pragma once

#include "editor/panel_table.h"

// Built at build time (editor/CMakeLists.txt): the front panel.
extern const unsigned char orvt_channel_eq_pixmap_001[];

namespace orvt::editor::channel_eq {

const PanelDef& panel();

}  // namespace orvt::editor::channel_eq
