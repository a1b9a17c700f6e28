// The abstract message box: a full-window page of the manager's 640 x 480 composition with an
// id, a visible flag and a drawn flag. Boxes push themselves onto the manager's stack when they
// are made and leave it when they are deleted; only the top box is drawn and gets input.
#pragma once
#include "ULX/ulx_engine/ULX_pixbuf.h"

// The toolkit's left pointer button as the back end numbers it (PC60_input_codes_<platform>.cpp).
extern const int kMBXLeftButton;

class MBXObject {
public:
    MBXObject();
    virtual ~MBXObject();
    MBXObject(const MBXObject&) = delete;
    MBXObject& operator=(const MBXObject&) = delete;

    // Every input operation answers true when the box changed and the owner should redraw.
    virtual void set_visible(bool v) { _visible = v; }
    virtual bool get_visible() { return _visible; }
    virtual bool paste(char*) { return false; }
    virtual bool mouse_down(int, int, int) { return false; }
    virtual bool mouse_up(int, int, int) { return false; }
    virtual bool mouse_double_click(int, int, int) { return false; }
    virtual bool mouse_moved(int, int, float, float) { return false; }
    virtual bool keypress_tab() { return false; }
    virtual bool keypress_enter() { return false; }
    virtual bool keypress_escape() { return false; }
    virtual bool keypress_pageup() { return false; }
    virtual bool keypress_pagedown() { return false; }
    virtual bool keypress_cursorup() { return false; }
    virtual bool keypress_cursordown() { return false; }
    virtual bool keypress_cursor_left() { return false; }
    virtual bool keypress_cursor_right() { return false; }
    virtual bool keypress_home() { return false; }
    virtual bool keypress_end() { return false; }
    virtual bool keypress_backspace() { return false; }
    // Shift and Control: only a back end that reports them as keys of their own calls these.
    virtual bool keypress_shift() { return false; }
    virtual bool keypress_control() { return false; }
    virtual bool keypress(unsigned int) { return false; }
    virtual bool keyrelease_tab() { return false; }
    virtual bool keyrelease_enter() { return false; }
    virtual bool keyrelease_escape() { return false; }
    virtual bool keyrelease_pageup() { return false; }
    virtual bool keyrelease_pagedown() { return false; }
    virtual bool keyrelease_cursorup() { return false; }
    virtual bool keyrelease_cursordown() { return false; }
    virtual bool keyrelease_cursor_left() { return false; }
    virtual bool keyrelease_cursor_right() { return false; }
    virtual bool keyrelease_home() { return false; }
    virtual bool keyrelease_end() { return false; }
    virtual bool keyrelease_backspace() { return false; }
    virtual bool keyrelease_shift() { return false; }
    virtual bool keyrelease_control() { return false; }
    virtual bool keyrelease(unsigned int) { return false; }
    virtual void set_default() {}
    virtual void set_default(int) {}
    virtual void redraw() {}
    virtual void draw() { _drawn = true; }
    // The next redraw is a full draw (a box above went away, or the busy overlay ended).
    virtual void expose_notify() { _drawn = false; }
    virtual bool joystick_button_pressed(int) { return false; }
    virtual bool joystick_button_released() { return false; }
    virtual bool joystick_stick_moved(int) { return false; }
    virtual bool joystick_stick_centered() { return false; }
    // The area changed since the last call (the whole box here).
    virtual void get_invalid_area(int* x, int* y, int* w, int* h);

    void set_id(int id) { _mObjectID = id; }
    int get_id() const { return _mObjectID; }
    bool is_drawn() const { return _drawn; }

protected:
    // Hands the user's answer to the manager's answer routine; true when the routine asked the
    // box to go and it has deleted itself: the caller must not touch the box any more.
    bool answer(int action);

    int _mObjectID = -1;
    int _width = 0, _height = 0;
    bool _visible = true;
    bool _drawn = false;
    bool _drty = false;
    ulx_pixbuf* _background = nullptr; // the manager's, not owned
    ulx_pixbuf* _pixbuf = nullptr;     // the manager's composition, not owned
};
