// The channel compressor's panel: six knobs, the In button, the side-chain HPF toggle, a
// vertical gain-reduction bar meter and the standard toolbar.
#pragma once

#include "editor/panel_table.h"

namespace orvt::editor::channel_compressor {

const PanelDef& panel();

}  // namespace orvt::editor::channel_compressor
