// The toolkit's built-in images (generated at build time by tools/ulx_imagegen): GdkP blobs,
// or on Windows the numbers of the module's "BINARY" resources that hold them. Link ulx_images.
#pragma once
#include "ULX/ulx_engine/ULX_pixbuf.h"
#include "ULX/ulx_fonts/ULX_glyph_map.h"

extern const unsigned char* const ulx_spinner;      // 32 x 256: eight 32 x 32 frames
extern const unsigned char* const ulx_window_close; // 24 x 48: normal above pressed
extern const unsigned char* const ulx_info;         // 64 x 64
extern const unsigned char* const ulx_warning;      // 64 x 64
extern const unsigned char* const ulx_error;        // 64 x 64
extern const unsigned char* const ulx_orvt_logo;    // 64 x 64; on Windows also icon resource 200
// Toolbar filmstrips shared by the editors, frames of 32 x 16 (off above on) unless noted.
extern const unsigned char* const pixmap_091;      // INFO
extern const unsigned char* const pixmap_092;      // LEFT
extern const unsigned char* const pixmap_093;      // RIGHT
extern const unsigned char* const pixmap_094;      // PHASE
extern const unsigned char* const pixmap_095;      // TRIM: five frames, -6, -3, 0, +3, +6 dB
extern const unsigned char* const pixmap_096;      // HPF
extern const unsigned char* const pixmap_098;      // LOGO, frames of 64 x 16
extern const unsigned char* const pixmap_098_wide; // LOGO, frames of 140 x 16

// Wraps a built-in image without copying (free the record with ulx_pixbuf_destroy); null when
// it is missing or not a GdkP image.
inline ulx_pixbuf* ulx_builtin_image(const unsigned char* image)
{
    const unsigned char* blob = ulx_glyph_map_blob(image);
    return blob ? ulx_pixbuf_new_from_inline(blob) : nullptr;
}
