// Protects the built-in images: every one loads (from the binary or, on Windows, its resource),
// is a GdkP image of its size, and its frames are distinct pictures.
#include "ULX/ulx_images/ULX_images.h"
#include <cstring>
#include <gtest/gtest.h>

namespace {

// Walks a table of built-in images and checks each one twice: first the raw blob for its GdkP
// magic, then the pixbuf made from it for size, frames and opacity. Frames are stacked from top to
// bottom, so height is that of the whole strip.
struct Expected {
    const char* name;
    const unsigned char* const* image;
    int width, height, frames;
};

// The table holds the addresses of the image variables, so their values are read only when the
// test runs.
const Expected kImages[] = {
    {"ulx_spinner", &ulx_spinner, 32, 256, 8},
    {"ulx_window_close", &ulx_window_close, 24, 48, 2},
    {"ulx_info", &ulx_info, 64, 64, 1},
    {"ulx_warning", &ulx_warning, 64, 64, 1},
    {"ulx_error", &ulx_error, 64, 64, 1},
    {"ulx_orvt_logo", &ulx_orvt_logo, 64, 64, 1},
    {"pixmap_091", &pixmap_091, 32, 32, 2},
    {"pixmap_092", &pixmap_092, 32, 32, 2},
    {"pixmap_093", &pixmap_093, 32, 32, 2},
    {"pixmap_094", &pixmap_094, 32, 32, 2},
    {"pixmap_095", &pixmap_095, 32, 80, 5},
    {"pixmap_096", &pixmap_096, 32, 32, 2},
    {"pixmap_098", &pixmap_098, 64, 32, 2},
    {"pixmap_098_wide", &pixmap_098_wide, 140, 32, 2},
};

TEST(BuiltinImages, LoadWithTheirSizesAndDistinctFrames)
{
    for (const Expected& e : kImages) {
        SCOPED_TRACE(e.name);
        const unsigned char* blob = ulx_glyph_map_blob(*e.image);
        ASSERT_NE(blob, nullptr);
        EXPECT_EQ(std::memcmp(blob, "GdkP", 4), 0);
        ulx_pixbuf* pb = ulx_builtin_image(*e.image);
        ASSERT_NE(pb, nullptr);
        EXPECT_EQ(int(pb->x_size), e.width);
        EXPECT_EQ(int(pb->y_size), e.height);
        EXPECT_EQ(int(pb->bytes_per_line), 4 * e.width);
        // An uneven division would put the frame boundaries in the wrong rows. The spinner has 256
        // / 8 = 32 rows a frame, or 32 * 32 * 4 = 4096 bytes; later frames are compared with the
        // first.
        ASSERT_EQ(e.height % e.frames, 0);
        const size_t frame_bytes = size_t(e.width) * (e.height / e.frames) * 4;
        for (int k = 1; k < e.frames; ++k)
            EXPECT_NE(std::memcmp(pb->pixbuf_data, pb->pixbuf_data + frame_bytes * k, frame_bytes), 0) << k;
        bool any_opaque = false;
        // Alpha is the fourth byte of a pixel, so the scan starts at 3.
        for (size_t i = 3; i < size_t(e.width) * e.height * 4; i += 4)
            any_opaque = any_opaque || pb->pixbuf_data[i] == 255;
        EXPECT_TRUE(any_opaque);
        ulx_pixbuf_destroy(pb);
    }
}

} // namespace
