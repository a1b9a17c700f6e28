// A stepped switch or toolbar button: a control value the owner sends, and a display value
// whose frame is shown.
#pragma once
#include "ULX/ulx_engine/ULX_pixbuf.h"
#include "ULX/ulx_objects/flat/ULX_flat_parts.h"

// Separates what the switch sends from what it shows. A press goes through begin_update, which
// only records the hit; the owner then calls update_value to toggle, and that writes both values.
// The owner can also set one value alone, for instance to leave the shown position untouched while
// the control value changes. The setters limit both to 0 to 100, so the getters return them as
// stored.
class ULXEngine;

class ULXFlatMultiModeSwitch {
public:
    explicit ULXFlatMultiModeSwitch(ULXEngine* engine) : _mUIEngine(engine) {}

    void set_width(int w) { _strip.width = w; }
    void set_height(int h) { _strip.height = h; }
    void set_pos_x(int x) { _strip.x = x; }
    void set_pos_y(int y) { _strip.y = y; }
    void set_offset_x(int x) { _strip.offset_x = x; }
    void set_offset_y(int y) { _strip.offset_y = y; }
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
    int get_pos_x() const { return _strip.x; }
    int get_pos_y() const { return _strip.y; }
    int get_width() const { return _strip.width; }
    int get_height() const { return _strip.height; }
    bool get_drty() const { return _strip.dirty; }
    bool get_select() const { return _strip.select; }
    bool get_focus() const { return _focus; }
    int get_update_x() const { return _strip.update_x(); }
    int get_update_y() const { return _strip.update_y(); }

    void set_value(float v);
    void set_ctrl_value(float v);
    void set_disp_value(float v);
    float get_value() const { return _ctrl_val; }
    float get_ctrl_value() const { return _ctrl_val; }
    float get_disp_value() const { return _disp_val; }

    // Stores the result as well, so a miss clears an earlier focus.
    bool focus(int x, int y) { return _focus = _strip.hit(x, y); }
    bool begin_update(int x, int y) { return focus(x, y); }
    void end_update() { _strip.select = _focus = false; }
    // Decided by the control value's frame: any frame but the first goes back to 0, so a middle
    // position returns to the first frame instead of moving on.
    void update_value(); // toggles between the first frame and the last

    void draw(ulx_pixbuf* surf);
    void undraw(ulx_pixbuf* surf) { _strip.restore(surf); }
    // Repaints on every call without comparing frames, so the owner decides when it is needed.
    void redraw(ulx_pixbuf* surf) { undraw(surf); draw(surf); }
    void queue(int window) { _strip.queue(_mUIEngine, window); }
    void get_invalid_area(int* x, int* y, int* w, int* h) const { ulx_flat::put(_strip.rect(), x, y, w, h); }

private:
    ulx_flat::Filmstrip _strip;
    float _ctrl_val = 0.0f, _disp_val = 0.0f;
    bool _focus = false;
    ULXEngine* _mUIEngine;
};
