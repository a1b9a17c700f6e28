// A one-line box showing a path; a press selects the path up to the "/" after the name under
// the pointer (a parent folder), shown while pressed and handed to the owner.
#pragma once
#include "ULX/ulx_engine/ULX_pixbuf.h"
#include "ULX/ulx_objects/flat/ULX_flat_caption.h"
#include "ULX/ulx_vectors/ULX_vector_context.h"

// Shows a path in a box and lets a press pick one of its parent folders. The owner tests the press
// with begin_update, then calls set_select and select_path, redraws, and reads get_selected_path
// before end_update drops the selection. Box carries the geometry and state flags, Caption the
// text and its font.
class ULXEngine;

class ULXFlatTextBox {
public:
    explicit ULXFlatTextBox(ULXEngine* engine) : _mUIEngine(engine) {}
    ~ULXFlatTextBox();
    ULXFlatTextBox(const ULXFlatTextBox&) = delete;
    ULXFlatTextBox& operator=(const ULXFlatTextBox&) = delete;

    void set_pos_x(int x) { _box.x = x; }
    void set_pos_y(int y) { _box.y = y; }
    // The caption is fitted after the new width is stored, since fit works from the box.
    void set_width(int w) { _box.width = w; _caption.fit(_box); }
    void set_height(int h) { _box.height = h; _caption.fit(_box); }
    void set_radius(int r) { _radius = r; }
    void set_justify(int j) { _caption.justify = j; } // 0 left, 1 centred, 2 right (the end stays in view)
    void set_background_pixbuf(ulx_pixbuf* p) { _box.background_pixbuf = p; }
    void set_background_colour(int r, int g, int b) { _box.background = {r, g, b}; }
    void set_colour(int r, int g, int b) { _colour = {r, g, b}; }
    void set_text_colour(int r, int g, int b) { _text_colour = {r, g, b}; }
    void set_text_highlight_colour(int r, int g, int b) { _text_highlight_colour = {r, g, b}; }
    void set_hidden(bool h) { _box.hidden = h; }
    bool get_hidden() const { return _box.hidden; }
    void set_drty(bool d) { _box.dirty = d; }
    bool get_drty() const { return _box.dirty; }
    bool get_select() const { return _box.select; }
    float get_text_size() const { return _caption.size; }

    void set_text(const char* text) { _caption.text.set(text); }
    void set_select(bool on);
    void end_update();
    // Only tests the position; it neither sets the select flag nor chooses a path.
    bool begin_update(int x, int y) const { return _box.hit(x, y); }
    void select_path(int x, int y);
    // Null while nothing is selected. The pointer refers to the box's own buffer, which the next
    // select_path replaces, so it should not be kept.
    const char* get_selected_path() const { return _selection.s; }

    void draw(ulx_pixbuf* surf);
    void undraw(ulx_pixbuf* surf);
    void redraw(ulx_pixbuf* surf) { undraw(surf); draw(surf); }
    void queue(int window) { _box.queue(_mUIEngine, window); }
    void get_invalid_area(int* x, int* y, int* w, int* h) const;

private:
    // Measures with the font's current size, so the size has to be set before the call, as
    // select_path does.
    float pen_start();

    ULXVectorContext _mVectorContext;
    ulx_flat::Box _box;
    ulx_flat::Caption _caption{.share = 0.6f};
    ulx_flat::Colour _colour, _text_colour, _text_highlight_colour;
    ulx_flat::OwnedText _selection;
    int _radius = 1;
    ULXEngine* _mUIEngine;
};
