// A busy indicator: one frame of a filmstrip, advanced with wrap-around.
#pragma once
#include "ULX/ulx_engine/ULX_pixbuf.h"
#include "ULX/ulx_objects/flat/ULX_flat_parts.h"

// Holds a filmstrip and a value from 0 to 100 that selects the frame to show. Changing the value
// paints nothing: the owner follows it with draw, or with redraw to paint only when another frame
// is due.
class ULXEngine;

class ULXFlatSpinner {
public:
    explicit ULXFlatSpinner(ULXEngine* engine) : _mUIEngine(engine) {}

    void set_width(int w) { _strip.width = w; }
    void set_height(int h) { _strip.height = h; }
    void set_pos_x(int x) { _strip.x = x; }
    void set_pos_y(int y) { _strip.y = y; }
    void set_offset_x(int x) { _strip.offset_x = x; }
    void set_offset_y(int y) { _strip.offset_y = y; }
    void set_nframes(int n) { _strip.nframes = n; }
    // A strip too short for the frames is refused (false) and the old one kept.
    bool set_pixbuf(ulx_pixbuf* p) { return _strip.set_pixbuf(p); }
    void set_background_pixbuf(ulx_pixbuf* p) { _strip.background_pixbuf = p; }
    void set_drty(bool d) { _strip.dirty = d; }
    void set_select(bool s) { _strip.select = s; }
    int get_pos_x() const { return _strip.x; }
    int get_pos_y() const { return _strip.y; }
    int get_width() const { return _strip.width; }
    int get_height() const { return _strip.height; }
    bool get_drty() const { return _strip.dirty; }
    bool get_select() const { return _strip.select; }

    void set_value(float v);
    float get_value() const;
    // Accepts -1, 0 or 1 and ignores other deltas.
    void step_value(int delta);
    void update_value(float delta);
    void update_value(int delta) { update_value(float(delta)); }

    void draw(ulx_pixbuf* surf);
    void undraw(ulx_pixbuf* surf) { _strip.restore(surf); }
    // Returns false and leaves surf untouched while the row is the one last drawn; otherwise it
    // restores the background before drawing.
    bool redraw(ulx_pixbuf* surf);
    void queue(int window) { _strip.queue(_mUIEngine, window); }
    void get_invalid_area(int* x, int* y, int* w, int* h) const { ulx_flat::put(_strip.rect(), x, y, w, h); }

private:
    // With a height of 40, frame 3 starts at row 120.
    int row() const;

    ulx_flat::Filmstrip _strip;
    float _ctrl_val = 0.0f;
    // Holds a pixel row as row() returns it, not a frame number. The -1 differs from the rows of
    // real frames, so the first redraw paints.
    int _old_frame_index = -1;
    ULXEngine* _mUIEngine;
};
