// A vertical scroll bar: the handle's length shows the visible share (span, percent), its
// position the value (percent); the handle drags and the tray beside it answers page clicks.
#pragma once
#include "ULX/ulx_engine/ULX_pixbuf.h"
#include "ULX/ulx_objects/flat/ULX_flat_scroll_track.h"

// Presents the shared scroll track along the vertical axis under the widget method names. A drag
// starts with begin_update, which tells whether the handle was hit and records where it stands;
// update_value then moves it and end_update drops the selection. Presses elsewhere in the tray are
// sorted by pageup and pagedown, which only answer and leave the paging to the caller.
class ULXEngine;

class ULXFlatScrollBarVertical {
public:
    explicit ULXFlatScrollBarVertical(ULXEngine* engine) : _mUIEngine(engine) {}

    void set_pos_x(int x) { _bar.box.x = x; }
    void set_pos_y(int y) { _bar.box.y = y; }
    void set_width(int w) { _bar.box.width = w; }
    void set_height(int h) { _bar.box.height = h; }
    void set_radius(int r) { _bar.radius = r; }
    void set_min_handle_size(int s) { _bar.handle_min_size = s; }
    void set_background_pixbuf(ulx_pixbuf* p) { _bar.box.background_pixbuf = p; }
    void set_background_colour(int r, int g, int b) { _bar.box.background = {r, g, b}; }
    void set_tray_colour(int r, int g, int b) { _bar.tray = {r, g, b}; }
    void set_handle_colour(int r, int g, int b) { _bar.handle = {r, g, b}; }
    void set_select_colour(int r, int g, int b) { _bar.selected = {r, g, b}; }
    // Sets the flag alone. Undraw does nothing once the bar is hidden, so erase it before hiding.
    void set_hidden(bool h) { _bar.box.hidden = h; }
    bool get_hidden() const { return _bar.box.hidden; }
    void set_value(float v) { _bar.set_value(v); }
    void set_span(float s) { _bar.set_span(s); }
    float get_value() const { return _bar.value; }
    // Chooses the handle's colour at the next draw. begin_update does not set it, so the owner
    // does.
    void set_select(bool s) { _bar.box.select = s; }
    bool get_select() const { return _bar.box.select; }
    void end_update() { _bar.box.select = false; }

    // Leaves the four outputs untouched while the bar is hidden, so initialise them first.
    void get_handle_rect(int* x, int* y, int* w, int* h) const { _bar.handle_rect(x, y, w, h); }
    bool focus(int x, int y) const { return _bar.box.hit(x, y); }
    bool begin_update(int x, int y) { return _bar.begin(x, y); }
    // The track counts along growing y, hence the sign change: a delta of 5 moves the handle 5
    // pixels up and lowers the value.
    void update_value(float delta) { _bar.drag(-delta); } // upward movement positive
    void update_value(int delta) { update_value(float(delta)); }
    bool pageup(int x, int y) const { return _bar.before(x, y); }
    bool pagedown(int x, int y) const { return _bar.after(x, y); }

    void draw(ulx_pixbuf* surf) { _bar.draw(surf); }
    void undraw(ulx_pixbuf* surf) { _bar.undraw(surf); }
    void redraw(ulx_pixbuf* surf) { undraw(surf); draw(surf); }
    void get_invalid_area(int* x, int* y, int* w, int* h) const { ulx_flat::put(_bar.invalid_area(), x, y, w, h); }

private:
    ulx_flat::ScrollTrack<ulx_flat::Axis::vertical> _bar;
    ULXEngine* _mUIEngine;
};
