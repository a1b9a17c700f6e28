// A filmstrip knob: absolute or relative circular drags or linear ones, inertia, a detent frame
// and frame-wise steps. Values in percent.
#pragma once
#include "ULX/ulx_engine/ULX_pixbuf.h"
#include "ULX/ulx_objects/flat/ULX_flat_common.h"
#include "ULX/ulx_objects/flat/ULX_flat_parts.h"

// Turns presses, drags and steps into a control value and a display value and shows the strip
// frame of the latter. begin_update takes the hit and hands the press to _drag, update_value
// applies each movement, and end_update drops selection and focus. User moves write both values
// together, while the owner can set either alone. redraw looks only at the display value's frame,
// so a new control value alone does not change the picture.
class ULXEngine;

class ULXFlatMultiModeAdjuster {
public:
    explicit ULXFlatMultiModeAdjuster(ULXEngine* engine) : _mUIEngine(engine) {}

    void set_width(int w) { _strip.width = w; }
    void set_height(int h) { _strip.height = h; }
    void set_pos_x(int x) { _strip.x = x; }
    void set_pos_y(int y) { _strip.y = y; }
    void set_offset_x(int x) { _strip.offset_x = x; }
    void set_offset_y(int y) { _strip.offset_y = y; }
    // Set this before set_pixbuf, which checks the strip's length against it. Steps and the
    // value-to-frame mapping use it too.
    void set_nframes(int n) { _strip.nframes = n; }
    bool set_pixbuf(ulx_pixbuf* p) { return _strip.set_pixbuf(p); } // a strip too short for the frames is refused
    void set_background_pixbuf(ulx_pixbuf* p) { _strip.background_pixbuf = p; }
    void set_drty(bool d) { _strip.dirty = d; }
    void set_select(bool s) { _strip.select = s; }
    void set_focus(bool f) { _focus = f; }
    void set_focus_width(int w) { _strip.focus_w = w; }
    void set_focus_height(int h) { _strip.focus_h = h; }
    void set_focus_ofx(int x) { _strip.focus_ofx = x; }
    void set_focus_ofy(int y) { _strip.focus_ofy = y; }
    void set_deg_acw(float a) { _drag.angle_acw = a; }
    void set_deg_cw(float a) { _drag.angle_cw = a; }
    void set_center_radius(float r) { _drag.centre_radius = r; }
    void set_mode(int m) { _drag.mode = m; }
    void set_inertial(bool on) { _drag.inertial = on; }
    // Stored without limiting. At 0 drags are not slowed near the detent, though get_detent_flag
    // still compares with it.
    void set_detent_value(float v) { _detent_val = v; }
    int get_pos_x() const { return _strip.x; }
    int get_pos_y() const { return _strip.y; }
    int get_width() const { return _strip.width; }
    int get_height() const { return _strip.height; }
    bool get_drty() const { return _strip.dirty; }
    bool get_select() const { return _strip.select; }
    bool get_focus() const { return _focus; }
    int get_mode() const { return _drag.mode; }
    int get_update_x() const { return _strip.update_x(); }
    int get_update_y() const { return _strip.update_y(); }
    float get_angle() const { return _Th; }

    void set_value(float v);
    void set_ctrl_value(float v);
    void set_disp_value(float v);
    float get_value() const;
    float get_ctrl_value() const { return get_value(); }
    float get_disp_value() const;
    bool get_detent_flag() const;

    // Also stores the result, so a miss clears an earlier focus.
    bool focus(int x, int y) { return _focus = _strip.hit(x, y); }
    bool focus_center() const;
    bool begin_update(int x, int y);
    void update_value(float dx, float dy);
    void update_value(int dx, int dy) { update_value(float(dx), float(dy)); }
    void step_value(int delta);
    void end_update() { _strip.select = _focus = false; }

    static float limit_angle180(float a);
    static float limit_angle360(float a);

    void draw(ulx_pixbuf* surf);
    void undraw(ulx_pixbuf* surf) { _strip.restore(surf); }
    bool redraw(ulx_pixbuf* surf);
    void queue(int window) { _strip.queue(_mUIEngine, window); }
    void get_invalid_area(int* x, int* y, int* w, int* h) const { ulx_flat::put(_strip.rect(), x, y, w, h); }

private:
    // The centre of the focus area, not of the picture: a left edge of 100, an offset of 8 and a
    // width of 48 give 132. Angles and drags are measured from here.
    float centre_x() const { return float(_strip.left() + _strip.focus_ofx) + float(_strip.focus_w) * 0.5f; }
    float centre_y() const { return float(_strip.top() + _strip.focus_ofy) + float(_strip.focus_h) * 0.5f; }
    int frame(float v) const;

    ulx_flat::Filmstrip _strip;

    float _ctrl_val = 0.0f, _disp_val = 0.0f, _detent_val = 0.0f;
    // Mode 1 unless the owner changes it, so a press does not make the knob jump.
    ulx_flat::KnobDrag _drag{.mode = 1};
    float _Th = 0.0f;
    // No frame of a strip has a negative offset, so the first redraw paints.
    int _old_frame_index = -1;
    bool _focus = false;
    ULXEngine* _mUIEngine;
};
