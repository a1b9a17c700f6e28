// The shapes page: every drawing operation of the vector context at a few sizes, plus a knob
// built from them the way the rotary controls draw theirs.
#include "ULX/ulx_vectors/ULX_vector_context.h"
#include "tools/gallery/gallery_page.h"
#include <cmath>

namespace orvt::gallery {

bool write_shape_pages(const std::string& dir)
{
    Page page(900, 640, 236, 234, 228);
    ULXVectorContext vc;
    vc.init(page.get());

    // Row 1: discs, ellipses, filled and rounded rectangles.
    vc.set_colour(30, 90, 160, 255);
    for (int i = 0; i < 5; ++i)
        vc.draw_filled_circle(40.0f + i * 45.0f, 50.0f, 2.0f + i * 5.0f);
    vc.set_colour(170, 60, 40, 255);
    vc.draw_filled_elipse(300, 50, 40, 18);
    vc.draw_filled_elipse(380, 50, 12, 35);
    vc.set_colour(40, 40, 44, 255);
    for (int i = 0; i < 4; ++i) {
        vc.set_line_width(float(i * 4));
        vc.draw_filled_rectangle(430.0f + i * 110.0f, 20.0f, 90.0f, 60.0f);
    }

    // Row 2: lines of widths 0.5..4 in a fan, then translucent crossing strokes.
    vc.set_colour(20, 20, 20, 255);
    for (int i = 0; i < 16; ++i) {
        const float a = float(i) * 6.2831855f / 16.0f;
        vc.set_line_width(0.5f + float(i % 4));
        vc.draw_line(120, 200, 120 + 80 * std::cos(a), 200 + 80 * std::sin(a));
    }
    vc.set_colour(200, 30, 30, 128);
    vc.set_line_width(6);
    vc.draw_line(260, 130, 420, 270);
    vc.set_colour(30, 30, 200, 128);
    vc.draw_line(260, 270, 420, 130);

    // Polyline, outlines, circles.
    vc.set_colour(20, 110, 60, 255);
    vc.set_line_width(1.5f);
    ULXVectorContext::Point wave[40];
    for (int i = 0; i < 40; ++i)
        wave[i] = {460.0f + i * 10.0f, 200.0f + 50.0f * std::sin(float(i) * 0.4f)};
    vc.draw_polyline(wave, 40);
    vc.set_colour(40, 40, 44, 255);
    vc.set_line_width(1);
    vc.draw_rectangle(450, 130, 420, 140);
    for (int i = 0; i < 5; ++i)
        vc.draw_circle(60.0f + i * 60.0f, 350.0f, 5.0f + i * 5.0f);

    // Rotated bars about the centre of their clip rectangle.
    vc.set_colour(120, 60, 150, 255);
    vc.set_line_width(3);
    for (int i = 0; i < 4; ++i) {
        vc.set_clipping_rect(340.0f + i * 100.0f, 300.0f, 100.0f, 100.0f);
        vc.draw_filled_rectangle(360.0f + i * 100.0f, 343.0f, 60.0f, 14.0f, float(i) * 0.5236f);
    }
    vc.clear_clipping_rect();

    // Rings and a knob: track, value arc, cap, pointer.
    vc.set_colour(60, 60, 64, 255);
    vc.draw_truncated_ring(110, 520, 40, 50, 45, 315);
    vc.set_colour(255, 150, 20, 255);
    vc.draw_truncated_ring(110, 520, 40, 50, 45, 200);
    vc.set_colour(50, 52, 56, 255);
    vc.draw_filled_circle(110, 520, 32);
    vc.set_colour(240, 240, 240, 255);
    vc.set_line_width(2.5f);
    const float ang = 200.0f * 3.1415927f / 180.0f;
    vc.draw_line(110, 520, 110 - 26 * std::sin(ang), 520 + 26 * std::cos(ang));
    for (int i = 0; i < 6; ++i) {
        vc.set_colour(30 + i * 35, 90, 200 - i * 30, 255);
        vc.draw_truncated_ring(300.0f + i * 100.0f, 520.0f, 20.0f + i * 2.0f, 45.0f, float(i * 45), float(i * 45 + 90));
    }
    return imagegen::write_png(dir + "/shapes.png", page.image);
}

} // namespace orvt::gallery
