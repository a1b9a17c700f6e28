// The needle meter's face, needle and partial repaints.
#include "ULX/ulx_objects/flat/ULX_flat_needle_meter.h"
#include "ULX/ulx_fonts/ULX_font_builtin.h"
#include "ULX/ulx_objects/flat/ULX_flat_common.h"
#include <algorithm>
#include <cmath>

using ulx_flat::clamp;

ULXFlatNeedleMeter::ULXFlatNeedleMeter(ULXEngine* engine) : _UIEngine(engine)
{
    _mVectorContext.set_line_width(1.0f);
}

// The face belongs to the meter and is freed here; the background is left alone.
ULXFlatNeedleMeter::~ULXFlatNeedleMeter() { ulx_pixbuf_destroy_with_allocation(_pixbuf); }

// Takes ownership of p and frees the previous face. The comparison keeps a face that is passed in
// again from being freed while still in use.
void ULXFlatNeedleMeter::set_pixbuf(ulx_pixbuf* p)
{
    if (p != _pixbuf)
        ulx_pixbuf_destroy_with_allocation(_pixbuf);
    _pixbuf = p;
}

void ULXFlatNeedleMeter::set_value(float v) { _ctrl_val = clamp(v, 0.0f, 100.0f); }
void ULXFlatNeedleMeter::set_radius(float r) { _width = _height = int(2.0f * r); }

bool ULXFlatNeedleMeter::focus(int x, int y) const
{
    return ulx_flat::inside(x, y, _position_x + _focus_ofx - _width / 2, _position_y + _focus_ofy - _height / 2,
                            _focus_w, _focus_h);
}

// The limits are degrees clockwise from straight up; the result is in radians counterclockwise
// from the right, as cos and sin need. With limits of -45 and 45, a value of 0 gives 135 degrees
// and 50 gives 90, straight up. Values out of range rest at the ends.
float ULXFlatNeedleMeter::needle_angle(float v) const
{
    const float f = clamp(v / 100.0f, 0.0f, 1.0f);
    const float d = _meter_needle_min_deg + f * (_meter_needle_max_deg - _meter_needle_min_deg);
    return (90.0f - d) / 360.0f * 6.2831855f;
}

// Gives the direction of a mark as a unit vector: 8 on a scale of 0 to 20 is 40 percent. Its y
// points up, so callers subtract it from the surface's y.
void ULXFlatNeedleMeter::scale_from_dB(float dB, float lo, float hi, float* x, float* y) const
{
    // Equal bounds make an empty scale: the needle rests at its start.
    const float v = hi != lo ? (dB - lo) / (hi - lo) * 100.0f : 0.0f;
    const float th = needle_angle(v);
    *x = std::cos(th);
    *y = std::sin(th);
}

// Centres the text on x. The advance depends on the font and size, so both have to be set before.
void ULXFlatNeedleMeter::draw_scale_text(float x, float y, const char* text)
{
    _mFontContext.set_pos(x - _mFontContext.get_string_advance(text) / 2.0f, y);
    _mFontContext.draw_string(text);
}

// Paints everything but the needle into a face of its own, which draw and redraw then copy. Size,
// colours and needle limits are fixed into that picture, so a change to them shows on the face
// only after another init.
void ULXFlatNeedleMeter::init()
{
    const float W = float(_width), H = float(_height);
    ulx_pixbuf* face = ulx_pixbuf_new_with_allocation(_width, _height);
    if (!face)
        return;
    // The old face is given up only now, so a failed allocation leaves it in place.
    set_pixbuf(face);
    ulx_pixbuf_init(face, _background_red, _background_green, _background_blue, 255);
    ULXFontContext& fc = _mFontContext;
    fc.set_pixbuf(face);
    fc.set_font(ULXFont_Arial_Small);
    fc.set_size(8.0f);
    fc.set_line_height(8.0f);
    fc.set_weight(1.0f);
    fc.set_colour(_scale_text_red, _scale_text_green, _scale_text_blue, 255);
    ULXVectorContext& vc = _mVectorContext;
    vc.set_pixbuf(face);
    vc.set_line_width(1.0f);
    auto centred = [&](float w, float h) { vc.draw_filled_rectangle((W - w) / 2.0f, (H - h) / 2.0f, w, h); };
    vc.set_colour(_decal_red, _decal_green, _decal_blue, 255);
    centred(0.98f * W, 0.98f * H);
    vc.set_colour(24, 24, 24, 255);
    // The vertical margin is taken from the width too, so the border is equally thick on all sides
    // of a meter that is not square: 5 pixels at a width of 200.
    vc.draw_filled_rectangle(0.025f * W, 0.025f * W, 0.95f * W, H - 0.05f * W);
    vc.set_colour(_bezel_red, _bezel_green, _bezel_blue, 255);
    centred(0.92f * W, 0.92f * H);
    const float fx = 0.05f * W, fy = 0.05f * W, fw = 0.9f * W, fh = 0.5625f * H;
    vc.set_colour(24, 24, 24, 255);
    vc.draw_filled_rectangle(fx, fy, fw, fh);
    vc.set_colour(_scale_red, _scale_green, _scale_blue, 255);
    vc.draw_filled_rectangle(fx + 0.01f * fw, fy + 0.01f * fh, 0.98f * fw, 0.98f * fh);

    // The pivot. needle_tip and draw_needle use the same 0.8125 of the height, and all three have
    // to change together or the needle leaves the scale.
    const float cx = W / 2.0f, cy = 0.8125f * H;
    const float screw = W / 16.0f, inner = 0.9f * screw;
    vc.set_colour(_decal_red, _decal_green, _decal_blue, 255);
    vc.draw_filled_circle(cx, cy, screw);
    vc.set_colour(_zero_red, _zero_green, _zero_blue, 255);
    vc.draw_filled_circle(cx, cy, inner);
    vc.set_colour(_zero_red >> 1, _zero_green >> 1, _zero_blue >> 1, 255);
    vc.set_line_width(0.15f * inner);
    const float s = inner / 2.0f;
    vc.draw_line(cx + s, cy - s, cx - s, cy + s);

    // Dividing by the cosine keeps the first mark at the same height whatever the start angle. For
    // 200 by 200 and -45 degrees: 0.85 * (162.5 - 51.25) / 0.7071 is about 133.7. A start angle of
    // 90 degrees either way would divide by nearly zero.
    const float R = 0.85f * (0.8125f * H - (0.3125f * H - 0.05625f * W)) /
                    std::cos(_meter_needle_min_deg / 360.0f * 6.2831855f);
    static const char* const labels[] = {"0", "4", "8", "12", "16", "20"};
    vc.set_line_width(1.0f);
    vc.set_colour(_scale_normal_red, _scale_normal_green, _scale_normal_blue, 255);
    for (int i = 0; i < 6; ++i) {
        float c = 0.0f, sn = 0.0f;
        scale_from_dB(float(4 * i), 0.0f, 20.0f, &c, &sn);
        // With R at 133.7 the marks run from about 115 to 135 from the pivot, and the labels sit
        // at about 142.
        const float r0 = 1.5f + 0.85f * R, r1 = 1.0f + R;
        vc.draw_line(cx + r0 * c, cy - r0 * sn, cx + r1 * c, cy - r1 * sn);
        draw_scale_text(cx + 1.0625f * R * c, cy - 1.0625f * R * sn, labels[i]);
    }
    fc.set_size(8.0f);
    fc.set_line_height(8.0f);
    draw_scale_text(cx, 0.3125f * H + 0.1125f * W, "dB");
    draw_scale_text(cx, 0.3125f * H + 0.1125f * W + 9.0f, "COMPRESSION");
}

// The same end point that draw_needle computes, in whole pixels, so redraw can tell whether the
// needle would move without painting it.
void ULXFlatNeedleMeter::needle_tip(int* x, int* y) const
{
    const float th = needle_angle(_ctrl_val);
    const float px = float(_position_x) + float(_width) / 2.0f, py = float(_position_y) + 0.8125f * float(_height);
    const float L = float(_meter_needle_length);
    *x = int(px + L * std::cos(th));
    *y = int(py - L * std::sin(th));
}

void ULXFlatNeedleMeter::draw_needle(ulx_pixbuf* surf)
{
    const float X = float(_position_x), Y = float(_position_y), W = float(_width), H = float(_height);
    const float th = needle_angle(_ctrl_val);
    const float c = std::cos(th), s = std::sin(th);
    const float px = X + W / 2.0f, py = Y + 0.8125f * H;
    const float L = float(_meter_needle_length);
    _meter_needle_end_point_x = int(px + L * c);
    _meter_needle_end_point_y = int(py - L * s);
    // The visible needle starts an eighth of the width from the pivot, 25 pixels at 200, clear of
    // the screw, whose radius is a sixteenth.
    _meter_needle_start_point_x = int(px + 0.125f * W * c);
    _meter_needle_start_point_y = int(py - 0.125f * W * s);
    const float rx = float(_meter_needle_start_point_x), ry = float(_meter_needle_start_point_y);
    const float tx = float(_meter_needle_end_point_x), ty = float(_meter_needle_end_point_y);
    ULXVectorContext& vc = _mVectorContext;
    vc.set_pixbuf(surf);
    // Exactly the scale field that init paints: 0.05 + 0.01 * 0.9 = 0.059 of the width, and so on.
    // It keeps the needle and its shadow off the bezel.
    vc.set_clipping_rect(X + 0.059f * W, Y + 0.05f * W + 0.005625f * H, 0.882f * W, 0.55125f * H);
    vc.set_colour(0, 0, 0, 40);
    vc.set_line_width(2.0f);
    // The faint shadow goes first so that the needle lies over it.
    vc.draw_line(rx + 2.0f, ry + 4.0f, tx + 4.0f, ty + 4.0f);
    vc.set_colour(_meter_needle_red, _meter_needle_green, _meter_needle_blue, _meter_needle_alpha);
    vc.set_line_width(1.0f);
    vc.draw_line(rx + 0.5f, ry + 0.5f, tx + 0.5f, ty + 0.5f);
}

void ULXFlatNeedleMeter::draw(ulx_pixbuf* surf)
{
    ulx_flat::combine(_pixbuf, surf, 0, 0, _position_x, _position_y, _width, _height);
    draw_needle(surf);
    // The whole meter was painted, so both areas cover all of it.
    _update_area_left = _new_update_area_left = _position_x;
    _update_area_top = _new_update_area_top = _position_y;
    _update_area_right = _new_update_area_right = _position_x + _width;
    _update_area_bottom = _new_update_area_bottom = _position_y + _height;
}

bool ULXFlatNeedleMeter::redraw(ulx_pixbuf* surf)
{
    int mx = 0, my = 0;
    needle_tip(&mx, &my);
    // Value changes that leave the tip on the same pixel need no repaint.
    if (mx == _old_mx && my == _old_my)
        return false;
    // Wipes the old needle by copying the face back over the update area. The face starts at 0, 0,
    // hence the subtraction: an area from 110 on a meter at 100 reads from column 10.
    ulx_flat::copy(_pixbuf, surf, _update_area_left - _position_x, _update_area_top - _position_y,
                   _update_area_left, _update_area_top, _update_area_right - _update_area_left,
                   _update_area_bottom - _update_area_top);
    draw_needle(surf);
    _new_update_area_left = _position_x;
    _new_update_area_top = _position_y;
    _new_update_area_right = _position_x + _width;
    _new_update_area_bottom = _position_y + _height;
    // Joins the area just wiped with the new one, so that get_invalid_area reports both.
    _update_area_left = std::min(_update_area_left, _new_update_area_left);
    _update_area_top = std::min(_update_area_top, _new_update_area_top);
    _update_area_right = std::max(_update_area_right, _new_update_area_right);
    _update_area_bottom = std::max(_update_area_bottom, _new_update_area_bottom);
    _old_mx = mx;
    _old_my = my;
    return true;
}

void ULXFlatNeedleMeter::undraw(ulx_pixbuf* surf)
{
    // Source and target positions are the same, so the background has to be laid out like the
    // surface.
    ulx_flat::copy(_background_pixbuf, surf, _position_x, _position_y, _position_x, _position_y, _width, _height);
}

void ULXFlatNeedleMeter::get_invalid_area(int* x, int* y, int* w, int* h)
{
    *x = _update_area_left;
    *y = _update_area_top;
    *w = _update_area_right - _update_area_left;
    *h = _update_area_bottom - _update_area_top;
    // Reading the area also changes it: once the joined area is handed out, only the latest one
    // remains for the next repaint. Call this after painting, once per repaint.
    _update_area_left = _new_update_area_left;
    _update_area_top = _new_update_area_top;
    _update_area_right = _new_update_area_right;
    _update_area_bottom = _new_update_area_bottom;
}
