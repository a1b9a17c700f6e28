// Panel artwork drawn into a design-size buffer by the build-time generator.
#pragma once
#include <span>
#include <string_view>

#include "ULX/ulx_engine/ULX_pixbuf.h"

namespace orvt::panelgen {

struct Rgb {
  int r, g, b;
};

namespace art {
class Canvas;
}

// The console EQ front panel (144 x 538); lf_cap is the variant's LF colour, code its product code.
void draw_console_eq(art::Canvas& c, Rgb lf_cap, const char* code);
void draw_bus_compressor(art::Canvas& c, const char* code);  // 288 x 538
void draw_console_dynamics(art::Canvas& c, const char* code);
void draw_channel_compressor(art::Canvas& c, const char* code);
void draw_channel_eq(art::Canvas& c, const char* code);
void draw_plate_reverb(art::Canvas& c, const char* code);

// One product's panel image: its code, the symbol of its built-in array, its size and its art.
struct PanelArt {
  const char* code;
  const char* symbol;
  int width, height;
  void (*draw)(art::Canvas&, const char* code);
};

// Every product's panel art.
std::span<const PanelArt> panel_arts();
// The product's panel art, or null for an unknown code.
const PanelArt* find_panel_art(std::string_view code);

}  // namespace orvt::panelgen
