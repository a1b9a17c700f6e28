// Clipped blits, hit tests and the drag arithmetic shared by the flat widgets.
#include "ULX/ulx_objects/flat/ULX_flat_common.h"
#include <cmath>

namespace ulx_flat {

namespace {

// Shrinks a w x h rectangle at (dx, dy) of dst (read from (sx, sy) of src, when there is one)
// until it lies inside both buffers. False when nothing is left.
bool clip(const ulx_pixbuf* src, const ulx_pixbuf* dst, int& sx, int& sy, int& dx, int& dy, int& w, int& h)
{
    if (!dst || !dst->pixbuf_data || w <= 0 || h <= 0)
        return false;
    // Trims one axis, moving both starts together so that source and target pixels stay paired. A
    // run of 20 at d = -5 from s = 0 becomes s = 5, d = 0, len = 15.
    auto cut = [&](int& s, int& d, int& len, int slimit, int dlimit) {
        if (d < 0) {
            s -= d;
            len += d;
            d = 0;
        }
        // This can only raise d, so the test above still holds afterwards.
        if (s < 0) {
            d -= s;
            len += s;
            s = 0;
        }
        if (d + len > dlimit)
            len = dlimit - d;
        if (s + len > slimit)
            len = slimit - s;
    };
    const int sw = src ? int(src->x_size) : int(dst->x_size);
    const int shh = src ? int(src->y_size) : int(dst->y_size);
    cut(sx, dx, w, sw, int(dst->x_size));
    cut(sy, dy, h, shh, int(dst->y_size));
    return w > 0 && h > 0;
}

} // namespace

void copy(const ulx_pixbuf* src, ulx_pixbuf* dst, int sx, int sy, int dx, int dy, int w, int h)
{
    // A null source has to stop here, because clip would take it for a fill and measure against
    // the target alone.
    if (!src || !src->pixbuf_data || !clip(src, dst, sx, sy, dx, dy, w, h))
        return;
    ulx_pixbuf_copy(src, dst, sx, sy, dx, dy, w, h);
}

void combine(const ulx_pixbuf* src, ulx_pixbuf* dst, int sx, int sy, int dx, int dy, int w, int h)
{
    if (!src || !src->pixbuf_data || !clip(src, dst, sx, sy, dx, dy, w, h))
        return;
    ulx_pixbuf_combine(src, dst, sx, sy, dx, dy, w, h);
}

void fill(ulx_pixbuf* dst, int x, int y, int w, int h, int r, int g, int b)
{
    // The source start mirrors the target's, so both are cut alike and the source limits remove
    // nothing extra.
    int sx = x, sy = y;
    if (!clip(nullptr, dst, sx, sy, x, y, w, h))
        return;
    ulxline_block_fill_to_pixbuf(dst, x, y, w, h, r, g, b);
}

void hline(ulx_pixbuf* dst, int x0, int x1, int y, int r, int g, int b, int a)
{
    if (!dst || !dst->pixbuf_data || y < 0 || y >= int(dst->y_size))
        return;
    int lo = x0 < x1 ? x0 : x1, hi = x0 < x1 ? x1 : x0;
    lo = lo < 0 ? 0 : lo;
    // hi is the last column included, hence the - 1: on a width of 100, a line from 110 to 90
    // becomes 90 to 99.
    hi = hi >= int(dst->x_size) ? int(dst->x_size) - 1 : hi;
    if (lo <= hi)
        ulxline_draw_hline_to_pixbuf(dst, lo, y, hi, y, r, g, b, a);
}

void restore(const ulx_pixbuf* background, ulx_pixbuf* dst, int x, int y, int w, int h, int r, int g, int b)
{
    if (background)
        copy(background, dst, x, y, x, y, w, h);
    else
        fill(dst, x, y, w, h, r, g, b);
}

float smoothstep(float e0, float e1, float x)
{
    // Equal edges would divide by zero, so they act as a hard step.
    if (e1 == e0)
        return x < e0 ? 0.0f : 1.0f;
    const float t = clamp((x - e0) / (e1 - e0), 0.0f, 1.0f);
    return t * t * (3.0f - 2.0f * t);
}

float limit_angle180(float a)
{
    // fmod keeps the sign of its dividend, hence the correction below: -190 gives -10, then 350,
    // and returns 170.
    float r = float(std::fmod(double(a) + 180.0, 360.0));
    if (r < 0.0f)
        r += 360.0f;
    return r - 180.0f;
}

float limit_angle360(float a)
{
    float r = float(std::fmod(double(a), 360.0));
    if (r < 0.0f)
        r += 360.0f;
    return r;
}

int frame_of(float v, int nframes)
{
    const float f = v > 100.0f ? 1.0f : (v < 0.0f ? 0.0f : v / 100.0f);
    // Scaling by nframes - 1 puts 0 on the first frame and 100 on the last; 50 in 64 frames gives
    // 31.5 + 0.5, frame 32.
    return int(float(nframes - 1) * f + 0.5f);
}

constexpr float kDegrees = 57.2957763671875f;

float screen_angle(float vx, float vy)
{
    return std::atan2(-vx, vy) * kDegrees;
}

float angle_from_stop(float vx, float vy, float angle_acw)
{
    // Adding 180 makes straight up the zero of the end stops. With acw at -135, a press straight
    // up gives 135 whether atan2 yields 180 or -180.
    float g = float(std::fmod(double(screen_angle(vx, vy) + 180.0f - angle_acw), 360.0));
    if (g < 0.0f)
        g += 360.0f;
    return g;
}

bool near_centre(float vx, float vy, float r) { return std::sqrt(vx * vx + vy * vy) <= r; }

Press absolute_press(float vx, float vy, float acw, float cw, float centre_radius)
{
    const float d = std::sqrt(vx * vx + vy * vy);
    const float g = angle_from_stop(vx, vy, acw);
    const float range = cw - acw;
    if (g > range)
        return {false, false, g, 0.0f};
    // Close to the centre a tiny move swings the angle widely, so such a press sets no value. The
    // range test also guards the division. Stops at -135 and 135 span 270, so an angle of 135
    // gives 50 percent.
    if (d > centre_radius && range > 0.0f)
        return {true, true, g, clamp(g / range * 100.0f, 0.0f, 100.0f)};
    return {true, false, g, 0.0f};
}

float turn_step(float ax, float ay, float bx, float by, float radius)
{
    const float la = std::sqrt(ax * ax + ay * ay);
    const float lb = std::sqrt(bx * bx + by * by);
    if (la > 1.0f) {
        ax /= la;
        ay /= la;
    }
    if (lb > 1.0f) {
        bx /= lb;
        by /= lb;
    }
    // Wrapping keeps a drag across atan2's jump small: from 179 to -179 degrees the raw difference
    // is -358, which becomes 2.
    float s = float(std::fmod(double(kDegrees * (std::atan2(by, bx) - std::atan2(ay, ax)) + 180.0f), 360.0));
    if (s < 0.0f)
        s += 360.0f;
    s -= 180.0f;
    // lb is still the length before normalising, so at half the radius a turn of 10 counts as 5.
    if (lb < radius && radius > 0.0f)
        s *= lb / radius;
    return s;
}

bool ease_step(float& s, float& accel, float weight)
{
    if (s == 0.0f)
        return false;
    if ((s < 0.0f && accel > 0.0f) || (s > 0.0f && accel < 0.0f))
        accel = 0.0f;
    // With accel 2, weight 0.28 and a raw step of 10, the result is 2 + 8 * 0.28 = 4.24, and the
    // next step eases from there.
    if (std::fabs(s) > std::fabs(accel))
        s = accel + (s - accel) * weight;
    accel = s;
    return true;
}

float KnobDrag::step(float dx, float dy, float cx, float cy, float radius)
{
    const float px = pointer_x, py = pointer_y;
    pointer_x = px + dx;
    // Screen y grows downwards, so an upward dy is subtracted.
    pointer_y = py - dy;
    if (mode == 0 || mode == 1)
        return turn_step(px - cx, py - cy, pointer_x - cx, pointer_y - cy, radius);
    return dy;
}

bool KnobDrag::ease(float& s)
{
    if (inertial)
        return ease_step(s, accel, weight);
    accel = s;
    return true;
}

} // namespace ulx_flat

#include "ULX/ulx_diagnostic/ULX_diagnostic.h"

bool ulx_flat::strip_holds(const ulx_pixbuf* strip, int w, int h, int nframes)
{
    // Null passes so that a widget's image can be cleared through the same check.
    if (!strip)
        return true;
    if (w < 0 || h < 0 || nframes < 0)
        return false;
    return long(strip->x_size) >= long(w) && long(strip->y_size) >= long(h) * long(nframes);
}

bool ulx_flat::strip_accepted(const ulx_pixbuf* strip, int w, int h, int nframes)
{
    if (strip_holds(strip, w, h, nframes))
        return true;
    diagnostic_msg("VE15:ULX UI - Filmstrip of %u x %u refused: %d frames of %d x %d do not fit\n",
                   strip->x_size, strip->y_size, nframes, w, h);
    return false;
}
