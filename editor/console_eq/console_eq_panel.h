// The console EQ's panels (variants A and B): design constants, images and widget tables. Each
// variant's table sits in a file of its own beside its generated image, so a module links only
// its own variant's pictures.
#pragma once

#include "editor/panel_table.h"

namespace orvt::editor::console_eq {

// Variant B differs in the LF caps, its panel image and its version line.
const PanelDef& panel_a();
const PanelDef& panel_b();

template <bool VariantB>
const PanelDef& panel() {
  if constexpr (VariantB)
    return panel_b();
  else
    return panel_a();
}

}  // namespace orvt::editor::console_eq
