// The plate reverb's panel: seven knobs (both trims among them), the wet-only and mute switches,
// the effect button, a clip LED and a toolbar with a wide LOGO tab and no PHASE or TRIM.
#pragma once

#include "editor/panel_table.h"

namespace orvt::editor::plate_reverb {

const PanelDef& panel();

}  // namespace orvt::editor::plate_reverb
