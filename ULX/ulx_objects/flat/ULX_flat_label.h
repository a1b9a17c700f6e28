// A filled rectangle with one line of text.
#pragma once
#include "ULX/ulx_engine/ULX_pixbuf.h"
#include "ULX/ulx_objects/flat/ULX_flat_caption.h"
#include "ULX/ulx_vectors/ULX_vector_context.h"

// Holds the box, caption and colours of a text label and paints them on request. The setters only
// store values and paint nothing, so a change shows after the owner's next draw or redraw. A width
// or height change also refits the caption to the box, so that both stay in step. Pointer handling
// is split: begin_update only tests for a hit, and the owner marks the selection with set_select
// until end_update clears it.
class ULXEngine;

class ULXFlatLabel {
public:
    explicit ULXFlatLabel(ULXEngine* engine) : _mUIEngine(engine) {}
    ~ULXFlatLabel();
    ULXFlatLabel(const ULXFlatLabel&) = delete;
    ULXFlatLabel& operator=(const ULXFlatLabel&) = delete;

    void set_pos_x(int x) { _box.x = x; }
    void set_pos_y(int y) { _box.y = y; }
    void set_width(int w) { _box.width = w; _caption.fit(_box); }
    void set_height(int h) { _box.height = h; _caption.fit(_box); }
    int get_width() const { return _box.width; }
    int get_height() const { return _box.height; }
    void set_radius(int r) { _radius = r; }
    void set_justify(int j) { _caption.justify = j; }
    void set_background_colour(int r, int g, int b) { _box.background = {r, g, b}; }
    void set_colour(int r, int g, int b) { _colour = {r, g, b}; }
    void set_text_colour(int r, int g, int b) { _text_colour = {r, g, b}; }
    void set_text(const char* text) { _caption.text.set(text); }
    void set_select(bool s) { _box.select = s; }
    bool get_select() const { return _box.select; }
    void end_update() { _box.select = false; }
    void set_hidden(bool h) { _box.hidden = h; }
    bool get_hidden() const { return _box.hidden; }
    void set_drty(bool d) { _box.dirty = d; }
    bool get_drty() const { return _box.dirty; }
    float get_text_size() const { return _caption.size; }

    bool begin_update(int x, int y) const { return _box.hit(x, y); }

    void draw(ulx_pixbuf* surf);
    void undraw(ulx_pixbuf* surf);
    // Repaints without testing for a change. While hidden, both halves do nothing.
    void redraw(ulx_pixbuf* surf) { undraw(surf); draw(surf); }
    void queue(int window) { _box.queue(_mUIEngine, window); }
    void get_invalid_area(int* x, int* y, int* w, int* h) const;

private:
    ULXVectorContext _mVectorContext;
    ulx_flat::Box _box;
    ulx_flat::Caption _caption;
    ulx_flat::Colour _colour, _text_colour;
    int _radius = 1;
    // Passed on when queueing; the label does not own it.
    ULXEngine* _mUIEngine;
};
