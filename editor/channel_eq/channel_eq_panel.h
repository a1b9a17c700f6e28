// The channel EQ's panel: seven knobs in three bands, the HPF toggle, the In button and the
// standard toolbar.
#pragma once

#include "editor/panel_table.h"

namespace orvt::editor::channel_eq {

const PanelDef& panel();

}  // namespace orvt::editor::channel_eq
