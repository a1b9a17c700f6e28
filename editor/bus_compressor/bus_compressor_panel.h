// The bus compressor's panel: a double-width face with a needle meter, two knobs, three stepped
// switches, the illuminated In switch and a toolbar with a side-chain HPF switch.
#pragma once

#include "editor/panel_table.h"

namespace orvt::editor::bus_compressor {

const PanelDef& panel();

}  // namespace orvt::editor::bus_compressor
