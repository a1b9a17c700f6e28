// Antialiased shapes drawn into a pixel buffer: each shape visits the pixels of its bounding
// region, takes a signed distance to its outline in 16.16 fixed point and blends the brush colour
// by the coverage that distance gives (full at -0.5 pixel, none at +0.5). Pixels are evaluated at
// their top-left corner. Angles of rings are degrees from straight down, clockwise on the screen.
// UI thread only; no locks, no allocation.
#pragma once
#include "ULX/ulx_engine/ULX_pixbuf.h"
#include "ULX/ulx_fonts/ULX_fixed_point.h"
#include <cstdint>

class ULXVectorContext {
public:
    struct Point {
        float x;
        float y;
    };

    ULXVectorContext();
    void init(ulx_pixbuf* p);
    void set_colour(int r, int g, int b, int a);
    void set_pixbuf(ulx_pixbuf* p);
    void set_clipping_rect(float x, float y, float w, float h);
    void clear_clipping_rect();
    void set_line_width(float t); // stroke radius of lines, corner radius of rectangles

    void draw_filled_circle(float cx, float cy, float r);
    void draw_filled_elipse(float cx, float cy, float rx, float ry);
    void draw_filled_rectangle(float x, float y, float w, float h);
    // Turned clockwise on the screen by th radians about the centre of the clip rectangle.
    void draw_filled_rectangle(float x, float y, float w, float h, float th);
    void draw_line(float ax, float ay, float bx, float by);
    void draw_polyline(const Point* path, int n);
    void draw_rectangle(float x, float y, float w, float h);
    void draw_circle(float cx, float cy, float r);
    void draw_truncated_ring(float cx, float cy, float r_in, float r_out, float a, float b);

    // Signed distances, negative inside. The 16.16 forms are the ones drawing uses.
    static int32_t SDFCircleShader(int32_t px, int32_t py, int32_t cx, int32_t cy, int32_t r);
    static float SDFCircleShader(float px, float py, float cx, float cy, float r);
    static int32_t SDFElipseShader(int32_t px, int32_t py, int32_t cx, int32_t cy, int32_t rx, int32_t ry);
    static float SDFElipseShader(float px, float py, float cx, float cy, float rx, float ry);
    static int32_t SDFBoxShader(int32_t px, int32_t py, int32_t bx, int32_t by, int32_t r);
    static float SDFBoxShader(float px, float py, float bx, float by, float r);
    static int32_t SDFLineShader(int32_t px, int32_t py, int32_t ax, int32_t ay, int32_t bx, int32_t by, int32_t r);
    static float SDFLineShader(float px, float py, float ax, float ay, float bx, float by, float r);
    static int32_t SDFTruncatedRingShader(int32_t px, int32_t py, int32_t cx, int32_t cy, int32_t r_in,
                                          int32_t r_out, int32_t a, int32_t b);
    static float SDFTruncatedRingShader(float px, float py, float cx, float cy, float r_in, float r_out,
                                        float a, float b);
    static float SDFAdd(float d1, float d2) { return d1 < d2 ? d1 : d2; }
    static float SDFIntersect(float d1, float d2) { return d1 > d2 ? d1 : d2; }
    static float SDFSubtract(float d1, float d2) { return d1 > -d2 ? d1 : -d2; }
    static int32_t SDFAdd16(int32_t d1, int32_t d2) { return d1 < d2 ? d1 : d2; }
    static int32_t SDFIntersect16(int32_t d1, int32_t d2) { return d1 > d2 ? d1 : d2; }
    static int32_t SDFSubtract16(int32_t d1, int32_t d2) { return d1 > -d2 ? d1 : -d2; }

    static int32_t fixedMul16(int32_t x, int32_t y) { return ulx_fixed::fixedMul16(x, y); }
    static int32_t fixedDiv16(int32_t x, int32_t y) { return ulx_fixed::fixedDiv16(x, y); }
    static int32_t fixedSqrt16(uint32_t x) { return ulx_fixed::fixedSqrt16(x); }
    static uint32_t fixedSqrt32(uint64_t x) { return ulx_fixed::fixedSqrt32(x); }
    static int32_t s32_nabs(int32_t j) { return j > 0 ? -j : j; } // -|j|, defined for INT32_MIN
    // Angle of (x, y) in 1/65536 turns, -0x2000 .. 0xE000, by a polynomial atan.
    static int32_t fixedAtan216(int32_t y, int32_t x);

    void drawPixel(ulx_pixbuf* p, int x, int y, int red, int green, int blue, int alpha) const;

private:
    void cover(int x, int y, int32_t d16); // the coverage rule for one pixel
    void line_brush(int cx, int cy, bool vertical, int half, const int32_t seg[4], int32_t r16);
    void intersect_clip_with_target();

    int _brushRed = 0, _brushGreen = 0, _brushBlue = 0, _brushAlpha = 255;
    int32_t _IntClipRectLeft = 0, _IntClipRectRight = 0, _IntClipRectTop = 0, _IntClipRectBottom = 0;
    float _mClipRectLeft = 0, _mClipRectRight = 0, _mClipRectTop = 0, _mClipRectBottom = 0;
    int32_t _IntLineWidth = 0;
    float _lineWidth = 0;
    ulx_pixbuf* _pixbuf = nullptr;
};
