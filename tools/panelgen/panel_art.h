// Panel artwork drawn into a design-size buffer by the build-time generator.
#pragma once
#include "ULX/ulx_engine/ULX_pixbuf.h"

namespace orvt::panelgen {

struct Rgb {
  int r, g, b;
};

// The console EQ front panel (144 x 538); lf_cap is the variant's LF colour, code its product code.
void draw_console_eq(ulx_pixbuf* p, Rgb lf_cap, const char* code);
void draw_bus_compressor(ulx_pixbuf* p, const char* code);  // 288 x 538
void draw_console_dynamics(ulx_pixbuf* p, const char* code);
void draw_channel_compressor(ulx_pixbuf* p, const char* code);
void draw_channel_eq(ulx_pixbuf* p, const char* code);
void draw_plate_reverb(ulx_pixbuf* p, const char* code);

}  // namespace orvt::panelgen
