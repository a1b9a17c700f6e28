// The message boxes' button: a face in the state's colour with a caption, or one frame of a
// two-frame image (off above on).
#pragma once
#include "ULX/ulx_engine/ULX_pixbuf.h"
#include "ULX/ulx_objects/flat/ULX_flat_caption.h"
#include "ULX/ulx_vectors/ULX_vector_context.h"

// Keeps a push button's geometry, colours, flags and caption, and paints them on request. The
// setters only store values, so a new look reaches the surface through a later draw or redraw. A
// press is tested with begin_update, held with set_select and released with end_update, while the
// on/off state changes separately. Width and height also drive the text size, and they have to be
// set before an image is offered.
class ULXEngine;

class ULXFlatButton {
public:
    explicit ULXFlatButton(ULXEngine* engine) : _mUIEngine(engine) {}
    ~ULXFlatButton();
    ULXFlatButton(const ULXFlatButton&) = delete;
    ULXFlatButton& operator=(const ULXFlatButton&) = delete;

    void set_pos_x(int x) { _box.x = x; }
    void set_pos_y(int y) { _box.y = y; }
    // The text follows the smaller side: at the default share of 0.5, a 60 x 20 button gets size
    // 10.
    void set_width(int w) { _box.width = w; _caption.fit(_box); }
    void set_height(int h) { _box.height = h; _caption.fit(_box); }
    void set_radius(int r) { _radius = r; }
    void set_justify(int j) { _caption.justify = j; }
    void set_background_colour(int r, int g, int b) { _box.background = {r, g, b}; }
    void set_button_colour(int r, int g, int b) { _face.button = {r, g, b}; }
    void set_highlight_colour(int r, int g, int b) { _face.highlight = {r, g, b}; }
    void set_default_colour(int r, int g, int b) { _face.preset = {r, g, b}; }
    void set_text_colour(int r, int g, int b) { _face.text = {r, g, b}; }
    void set_text_highlight_colour(int r, int g, int b) { _face.text_highlight = {r, g, b}; }
    void set_shading_colour(int r, int g, int b, int a) { _face.shading_colour = {r, g, b, a}; }
    void set_background_pixbuf(ulx_pixbuf* p) { _box.background_pixbuf = p; }
    // Two frames of width x height, off above on; a shorter image is refused (false).
    bool set_pixbuf(ulx_pixbuf* p);
    void set_text(const char* text) { _caption.text.set(text); }
    void set_state(bool s) { _face.state = s; }
    bool get_state() const { return _face.state; }
    // Touches neither the dirty flag nor the surface, so the caller has to arrange the repaint.
    void update_state() { _face.state = !_face.state; }
    void set_default(bool d) { _face.preset_on = d; }
    bool get_default() const { return _face.preset_on; }
    void set_shading(bool s) { _face.shading = s; }
    void set_select(bool s) { _box.select = s; }
    bool get_select() const { return _box.select; }
    void end_update() { _box.select = false; }
    void set_hidden(bool h) { _box.set_hidden(h); }
    bool get_hidden() const { return _box.hidden; }
    void set_drty(bool d) { _box.set_drty(d); }
    bool get_drty() const { return _box.dirty; }
    float get_text_size() const { return _caption.size; }

    bool focus(int x, int y) const { return _box.hit(x, y); }
    bool begin_update(int x, int y) const { return focus(x, y); }

    void draw(ulx_pixbuf* surf);
    void undraw(ulx_pixbuf* surf) { _box.undraw(surf); }
    // The background goes back first because an image is blended over the pixels already there.
    void redraw(ulx_pixbuf* surf) { undraw(surf); draw(surf); }
    void queue(int window) { _box.queue(_mUIEngine, window); }
    void get_invalid_area(int* x, int* y, int* w, int* h) const;

private:
    ULXVectorContext _mVectorContext;
    ulx_flat::Box _box;
    ulx_flat::ButtonFace _face;
    ulx_flat::Caption _caption;
    int _radius = 1;
    ULXEngine* _mUIEngine;
    // Borrowed: the button never frees it, so the image must stay alive while it is set here.
    ulx_pixbuf* _pixbuf = nullptr;
};
