// The one-button box: drawing and the input table (a press selects, the release answers).
#include "messagebox/MBX_message.h"
#include "messagebox/PC60_messagebox_manager.h"
#include "ULX/ulx_engine/ULX_engine.h"
#include "ULX/ulx_images/ULX_images.h"
#include "ULX/ulx_objects/flat/ULX_flat_button.h"
#include "ULX/ulx_objects/flat/ULX_flat_label.h"

MBXMessage::MBXMessage()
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

MBXMessage::~MBXMessage()
{
    delete _mOKButton;
    delete _mCloseButton;
    delete _mVersionLabel;
    ulx_pixbuf_destroy(_close_button_pixbuf);
}

void MBXMessage::draw_title()
{
    mbx::draw_title(_mFontContext, _pixbuf, _width);
}

void MBXMessage::draw_maker_line()
{
    mbx::draw_maker_line(_mFontContext, _pixbuf, _width, _height);
}

void MBXMessage::draw_ok_button()
{
    mbx::place_and_draw(*_mOKButton, _pixbuf, (_width - mbx::kButtonWidth) / 2, mbx::kButtonY);
}

void MBXMessage::draw_close_button()
{
    if (_mCloseButton)
        mbx::place_and_draw(*_mCloseButton, _pixbuf, 0, 0);
}

void MBXMessage::draw()
{
    if (!_visible || !_pixbuf)
        return;
    if (_background)
        ulx_pixbuf_copy(_background, _pixbuf, 0, 0, 0, 0, _width, _height);
    draw_title();
    draw_content();
    _mVersionLabel->set_pos_x(_width - 100);
    _mVersionLabel->set_pos_y(_height - 24);
    _mVersionLabel->draw(_pixbuf);
    draw_maker_line();
    draw_ok_button();
    draw_close_button();
    _invalid = {};
    merge_rects(0, 0, _width, _height);
    _drawn = true;
}

void MBXMessage::redraw()
{
    if (!_visible || !_pixbuf)
        return;
    if (!_drawn) {
        draw();
        return;
    }
    for (ULXFlatButton* b : {_mOKButton, _mCloseButton}) {
        if (!b || !b->get_drty())
            continue;
        b->redraw(_pixbuf);
        int x, y, w, h;
        b->get_invalid_area(&x, &y, &w, &h);
        merge_rects(x, y, w, h);
        b->set_drty(false);
    }
}

void MBXMessage::get_invalid_area(int* x, int* y, int* w, int* h)
{
    _invalid.take(x, y, w, h);
}

bool MBXMessage::mouse_down(int x, int y, int button)
{
    if (button != kMBXLeftButton)
        return false;
    if (_mOKButton->focus(x, y)) {
        _mOKButton->set_select(true);
        _mOKButton->set_state(true);
        _mOKButton->set_default(true);
        _mOKButton->set_drty(true);
        return true;
    }
    if (_mCloseButton && _mCloseButton->focus(x, y)) {
        _mCloseButton->set_select(true);
        _mCloseButton->set_state(true);
        _mCloseButton->set_drty(true);
        return true;
    }
    return false;
}

bool MBXMessage::mouse_moved(int x, int y, float, float)
{
    ULXFlatButton* b = _mOKButton->get_select() ? _mOKButton
                       : (_mCloseButton && _mCloseButton->get_select()) ? _mCloseButton
                                                                         : nullptr;
    if (!b)
        return false;
    b->set_state(b->focus(x, y));
    b->set_drty(true);
    return true;
}

bool MBXMessage::mouse_up(int, int, int)
{
    _mOKButton->end_update();
    if (_mCloseButton)
        _mCloseButton->end_update();
    if (_mOKButton->get_state() && answer(PC60::kAnswerOk))
        return true;
    if (_mCloseButton && _mCloseButton->get_state() && answer(PC60::kAnswerClose))
        return true;
    return true;
}

bool MBXMessage::keypress_enter()
{
    _mOKButton->set_state(true);
    _mOKButton->set_drty(true);
    return true;
}

bool MBXMessage::keyrelease_enter()
{
    if (_mOKButton->get_state())
        answer(PC60::kAnswerOk);
    return true;
}

bool MBXMessage::keyrelease_escape()
{
    answer(PC60::kAnswerOk);
    return true;
}
