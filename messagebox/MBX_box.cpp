// The boxes' shared chrome: its buttons' life cycle, the full draw and the partial redraw.
#include "messagebox/MBX_box.h"
#include "ULX/ulx_engine/ULX_engine.h"
#include "ULX/ulx_images/ULX_images.h"
#include "ULX/ulx_objects/flat/ULX_flat_button.h"
#include "ULX/ulx_objects/flat/ULX_flat_label.h"

// Builds the widgets common to the boxes and keeps track of what has to be repainted. Input
// changes a button's state and marks it dirty; redraw() repaints just the marked buttons and
// merges their areas into one rectangle, which get_invalid_area() hands out and empties. The first
// redraw, or a direct draw(), paints the whole page and reports all of it. Derived boxes supply
// the button list, the content and the button placement.
MBXBox::MBXBox()
{
    ULXEngine* e = ULXEngine::Instance(false);
    _mOKButton = new ULXFlatButton(e);
    mbx::style_button(*_mOKButton, _background, "Ok", true);
#ifndef ORVT_MBX_INSTALLER
    _close_button_pixbuf = ulx_builtin_image(ulx_window_close);
    _mCloseButton = new ULXFlatButton(e);
    mbx::style_close_cross(*_mCloseButton, _background, _close_button_pixbuf);
#endif
    _mVersionLabel = new ULXFlatLabel(e);
    mbx::style_version_label(*_mVersionLabel);
}

MBXBox::~MBXBox()
{
    delete _mOKButton;
    delete _mCloseButton;
    delete _mVersionLabel;
    // The cross's image goes after the button that was given it.
    ulx_pixbuf_destroy(_close_button_pixbuf);
}

void MBXBox::draw_title()
{
    mbx::draw_title(_mFontContext, _pixbuf, _width);
}

void MBXBox::draw_maker_line()
{
    mbx::draw_maker_line(_mFontContext, _pixbuf, _width, _height);
}

void MBXBox::draw()
{
    if (!_visible || !_pixbuf)
        return;
    if (_background)
        ulx_pixbuf_copy(_background, _pixbuf, 0, 0, 0, 0, _width, _height);
    // The title must come before the content, which continues from where the title left the font
    // context's pen.
    draw_title();
    draw_content();
    _mVersionLabel->set_pos_x(_width - 100);
    _mVersionLabel->set_pos_y(_height - 24);
    _mVersionLabel->draw(_pixbuf);
    draw_maker_line();
    draw_buttons();
    // Emptied first, so the page is recorded as exactly 0, 0, width, height and not joined to an
    // older rectangle.
    _invalid = {};
    merge_rects(0, 0, _width, _height);
    _drawn = true;
}

void MBXBox::redraw()
{
    if (!_visible || !_pixbuf)
        return;
    if (!_drawn) {
        draw();
        return;
    }
    for (ULXFlatButton* b : buttons()) {
        if (!b || !b->get_drty())
            continue;
        b->redraw(_pixbuf);
        int x, y, w, h;
        b->get_invalid_area(&x, &y, &w, &h);
        merge_rects(x, y, w, h);
        b->set_drty(false);
    }
}

bool MBXBox::mouse_moved(int x, int y, float, float)
{
    // Only a button held by an earlier press reacts. Dragging off it clears its pressed state, so
    // a release there gives no answer; dragging back sets it again.
    for (ULXFlatButton* b : buttons()) {
        if (!b || !b->get_select())
            continue;
        b->set_state(b->focus(x, y));
        b->set_drty(true);
        return true;
    }
    return false;
}

void MBXBox::end_updates()
{
    for (ULXFlatButton* b : buttons())
        if (b)
            b->end_update();
}

void MBXBox::get_invalid_area(int* x, int* y, int* w, int* h)
{
    _invalid.take(x, y, w, h);
}
