// The console dynamics' panel: compressor and expander sections, two five-LED ladders of gain
// reduction, the effect button and the toolbar.
#pragma once

#include "editor/panel_table.h"

namespace orvt::editor::console_dynamics {

const PanelDef& panel();

}  // namespace orvt::editor::console_dynamics
