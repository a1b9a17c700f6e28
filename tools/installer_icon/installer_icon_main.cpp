// Draws the installers' application icon: a dark rounded face with a lit control knob, 64 x 64
// RGBA, written as PNG.   orvt_installer_icon OUT.png
#include "tools/imagegen/png_writer.h"
#include "ULX/ulx_engine/ULX_pixbuf.h"
#include "ULX/ulx_vectors/ULX_vector_context.h"
#include <cmath>
#include <cstdio>
#include <cstring>

int main(int argc, char** argv)
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: orvt_installer_icon OUT.png\n");
        return 2;
    }
    constexpr int kSize = 64;
    ulx_pixbuf* pb = ulx_pixbuf_new_with_allocation(kSize, kSize);
    // Pixels that no shape covers keep alpha 0, so the area outside the face stays transparent.
    std::memset(pb->pixbuf_data, 0, size_t((size_t(pb->x_size) * 4)) * kSize);
    ULXVectorContext vc;
    vc.init(pb);
    // For a filled rectangle the line width acts as the corner radius. The face spans 2 to 62,
    // leaving a two-pixel margin.
    vc.set_line_width(12.0f);
    vc.set_colour(36, 36, 40, 255);
    vc.draw_filled_rectangle(2.0f, 2.0f, 60.0f, 60.0f);
    vc.set_colour(127, 0, 127, 255);
    // The arc sweeps 1.5 pi. The pointer below stands at 1.75 pi, two thirds of the way along; as
    // y grows downwards, its tip lands at about (39.8, 24.2), upper right.
    vc.draw_truncated_ring(32.0f, 32.0f, 19.0f, 24.0f, 0.75f * float(M_PI), 2.25f * float(M_PI));
    vc.set_colour(72, 72, 78, 255);
    vc.draw_filled_circle(32.0f, 32.0f, 15.0f);
    vc.set_line_width(1.6f);
    vc.set_colour(240, 240, 240, 255);
    vc.draw_line(32.0f, 32.0f, 32.0f + 11.0f * std::cos(1.75f * float(M_PI)), 32.0f + 11.0f * std::sin(1.75f * float(M_PI)));

    orvt::imagegen::RgbaImage image;
    image.width = kSize;
    image.height = kSize;
    image.rgba.resize(size_t(kSize) * kSize * 4);
    // Rows are copied one by one because the source stride comes from x_size. The bytes are not
    // reordered, so both sides must use R, G, B, A.
    for (int y = 0; y < kSize; ++y)
        std::memcpy(image.rgba.data() + size_t(y) * kSize * 4, pb->pixbuf_data + size_t(y) * (size_t(pb->x_size) * 4), kSize * 4);
    ulx_pixbuf_destroy_with_allocation(pb);
    return orvt::imagegen::write_png(argv[1], image) ? 0 : 1;
}
