// The editors' one-line info display: text rendered once with the bitmap font into a private
// strip and shown through a window of the widget's size; a long text can scroll sideways.
#pragma once
#include "ULX/ulx_engine/ULX_pixbuf.h"
#include "ULX/ulx_objects/flat/ULX_flat_info_strip.h"

// Keeps a text rendered in a strip and shows it through a window that starts at the scroll offset
// _txpos. InfoStrip holds the geometry, flags, colours and the running float value, while this
// class adds the offset, the text length and the auto-scroll. set_text resets the offset and
// decides from the strip's width at that moment whether to scroll, so the width has to be set
// first. Each draw shows the current offset and only then advances it.
class ULXEngine;
class ULXFontEngine;

class ULXFlatScrollableInfoDisplay {
public:
    ULXFlatScrollableInfoDisplay(ULXEngine* engine, ULXFontEngine* font_engine)
        : _mUIEngine(engine), _strip(font_engine)
    {
    }
    ~ULXFlatScrollableInfoDisplay();
    ULXFlatScrollableInfoDisplay(const ULXFlatScrollableInfoDisplay&) = delete;
    ULXFlatScrollableInfoDisplay& operator=(const ULXFlatScrollableInfoDisplay&) = delete;

    void init(int /*window*/) { _strip.init(); }
    void set_text(const char* text);
    void draw(ulx_pixbuf* surf);
    void undraw(ulx_pixbuf* surf) { _strip.restore(surf); }
    void queue(int window) { _strip.queue(_mUIEngine, window); }
    void get_invalid_area(int* x, int* y, int* w, int* h) const { ulx_flat::put(_strip.window(), x, y, w, h); }

    bool focus(int x, int y) const { return _strip.hit(x, y); }
    bool begin_update(int x, int y) const { return focus(x, y); }
    void end_update() { _strip.select = false; }
    // The offset is v truncated toward zero, so 7.9 gives 7; a running auto-scroll is not stopped.
    void set_value(float v);
    float get_value() const { return _strip.ctrl_val; }
    void step_value(int delta) { _txpos = _strip.step(delta, view_limit()); }
    void update_value(float delta) { _txpos = _strip.drag(delta, view_limit()); }
    // Accumulates the speed in a float and rounds it, so speeds below one pixel still add up: at
    // 0.25 per draw the offset becomes 1 on the second draw. Reaching either end clears _scrl.
    void scroll_text();

    void set_colour(int r, int g, int b) { _strip.set_colour(r, g, b); }
    void set_frame_colour(int r, int g, int b) { _strip.frame_colour = {r, g, b}; }
    void set_background_colour(int r, int g, int b) { _strip.bgnd = {r, g, b}; }
    void set_frame(bool on) { _strip.frame = on; }
    void set_bold(bool on) { _strip.bold = on; }
    void set_scroll_speed(float s) { _scrl_speed = s; }
    bool get_scrl() const { return _scrl; }
    // A running auto-scroll counts as dirty whatever set_drty was given, until scroll_text ends
    // it.
    bool get_drty() const { return _strip.dirty || _scrl; }
    void set_drty(bool d) { _strip.dirty = d; }
    void set_width(int w) { _strip.width = w; }
    void set_height(int h) { _strip.height = h; }
    void set_x_pos(int x) { _strip.x = x; }
    void set_y_pos(int y) { _strip.y = y; }
    void set_offset_x(int x) { _strip.offset_x = x; }
    void set_offset_y(int y) { _strip.offset_y = y; }
    void set_max_chars(int n) { _strip.max_chars = n; }
    void set_background_pixbuf(ulx_pixbuf* p) { _strip.background_pixbuf = p; }
    void set_select(bool s) { _strip.select = s; }
    bool get_select() const { return _strip.select; }
    int get_view() const { return _txpos; }
    int get_text_length() const { return _txlen; }

private:
    // A text 200 pixels long can be scrolled to offset 208.
    int view_limit() const { return _txlen + 8; }

    ULXEngine* _mUIEngine;
    ulx_flat::InfoStrip _strip;
    int _txpos = 0;
    int _txlen = 0;
    float _scrl_speed = 0.0f;
    // True once set_text finds the text over 8 pixels longer than the strip: a width of 100
    // scrolls from length 109.
    bool _scrl = false;
};
