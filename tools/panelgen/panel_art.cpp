// Which art draws which product's panel image.
#include "tools/panelgen/panel_art.h"

#include <iterator>

namespace orvt::panelgen {

namespace {
// A table entry's draw function takes just a canvas and a code, so these two wrappers bind the LF
// cap colour that draw_console_eq also needs.
void draw_console_eq_a(art::Canvas& c, const char* code) { draw_console_eq(c, {94, 45, 34}, code); }
void draw_console_eq_b(art::Canvas& c, const char* code) { draw_console_eq(c, {50, 50, 50}, code); }

// Draw functions receive no width or height as arguments, so a size changed here must still hold
// their fixed coordinates: the bus compressor's rule runs to x 280 of 288.
const PanelArt kPanels[] = {
    {"ORV731EA", "orvt_console_eq_a_pixmap_001", 144, 538, draw_console_eq_a},
    {"ORV731EB", "orvt_console_eq_b_pixmap_001", 144, 538, draw_console_eq_b},
    {"ORV753C1", "orvt_bus_compressor_pixmap_001", 288, 538, draw_bus_compressor},
    {"ORV742DA", "orvt_console_dynamics_pixmap_001", 144, 538, draw_console_dynamics},
    {"ORV742D1", "orvt_channel_compressor_pixmap_001", 144, 538, draw_channel_compressor},
    {"ORV731E1", "orvt_channel_eq_pixmap_001", 144, 538, draw_channel_eq},
    {"ORV764R1", "orvt_plate_reverb_pixmap_001", 144, 538, draw_plate_reverb},
};
}  // namespace

std::span<const PanelArt> panel_arts() { return kPanels; }

// Exact, case-sensitive match; the result points into the static table, or is null for an unknown
// code.
const PanelArt* find_panel_art(std::string_view code) {
  // By reference, since the address returned must be the table entry's, not a loop copy's.
  for (const PanelArt& a : kPanels)
    if (code == a.code) return &a;
  return nullptr;
}

}  // namespace orvt::panelgen
