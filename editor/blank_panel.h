// The panel of a product whose own panel is not drawn yet: its window sizes and version line,
// a black face and no widgets.
#pragma once

#include "editor/panel_table.h"

namespace orvt::editor {

// width: the smallest window width in design pixels (the panel is 40 narrower); height: the
// panel's height; default_width: the window's default width; host_bypass: where the formats
// announce "Host Bypass", so that a bypassed blank panel still greys.
constexpr PanelDef blank_panel(int width, int height, int default_width, int presets, const char* code,
                               const char* version_format, FormatIds host_bypass = {97, kNoTag, kNoTag}) {
  return PanelDef{{width - 40, height, width, default_width, presets, version_format},
                  nullptr, 0, nullptr, 0, kNoImage, nullptr, 0, nullptr, 0, nullptr, 0,
                  host_bypass, kNoIds, presets - 1, code, nullptr, nullptr};
}

}  // namespace orvt::editor
