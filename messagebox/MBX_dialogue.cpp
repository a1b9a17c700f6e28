// The two-button box: drawing and its input table.
#include "messagebox/MBX_dialogue.h"
#include "messagebox/MBX_texts.h"
#include "messagebox/PC60_messagebox_manager.h"
#include "ULX/ulx_engine/ULX_engine.h"
#include "ULX/ulx_images/ULX_images.h"
#include "ULX/ulx_objects/flat/ULX_flat_button.h"
#include "ULX/ulx_objects/flat/ULX_flat_label.h"
#include <cstdarg>

MBXDialogue::MBXDialogue()
{
    ULXEngine* e = ULXEngine::Instance(false);
    _mOKButton = new ULXFlatButton(e);
    mbx::style_button(*_mOKButton, _background, "Ok", true);
    _mCANCELButton = new ULXFlatButton(e);
    mbx::style_button(*_mCANCELButton, _background, "Cancel", false);
#ifndef ORVT_MBX_INSTALLER
    _close_button_pixbuf = ulx_builtin_image(ulx_window_close);
    _mCloseButton = new ULXFlatButton(e);
    mbx::style_close_cross(*_mCloseButton, _background, _close_button_pixbuf);
#endif
    _mVersionLabel = new ULXFlatLabel(e);
    mbx::style_version_label(*_mVersionLabel);
}

#ifdef ORVT_MBX_INSTALLER
MBXDialogue::MBXDialogue(int id, const char* caption, const char* format, ...) : MBXDialogue()
{
    set_id(id);
    va_list args;
    va_start(args, format);
    _mMessageBuffer = mbx::format_text(format, args);
    va_end(args);
    _mCaptionBuffer = mbx::copy_text(caption);
}
#endif

MBXDialogue::~MBXDialogue()
{
    delete _mOKButton;
    delete _mCANCELButton;
    delete _mCloseButton;
    delete _mVersionLabel;
    ulx_pixbuf_destroy(_close_button_pixbuf);
#ifdef ORVT_MBX_INSTALLER
    delete[] _mMessageBuffer;
    delete[] _mCaptionBuffer;
#endif
}

void MBXDialogue::draw_content()
{
#ifdef ORVT_MBX_INSTALLER
    mbx::draw_caption_and_message(_mFontContext, _pixbuf, _width, _height, _mCaptionBuffer, false, _mMessageBuffer);
#endif
}

void MBXDialogue::draw_title()
{
    mbx::draw_title(_mFontContext, _pixbuf, _width);
}

void MBXDialogue::draw_maker_line()
{
    mbx::draw_maker_line(_mFontContext, _pixbuf, _width, _height);
}

void MBXDialogue::draw_buttons()
{
    mbx::place_and_draw(*_mOKButton, _pixbuf, _width / 2 + 20, mbx::kButtonY);
    mbx::place_and_draw(*_mCANCELButton, _pixbuf, _width / 2 - 116, mbx::kButtonY);
    if (_mCloseButton)
        mbx::place_and_draw(*_mCloseButton, _pixbuf, 0, 0);
}

void MBXDialogue::draw()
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
    draw_buttons();
    _invalid = {};
    merge_rects(0, 0, _width, _height);
    _drawn = true;
}

void MBXDialogue::redraw()
{
    if (!_visible || !_pixbuf)
        return;
    if (!_drawn) {
        draw();
        return;
    }
    for (ULXFlatButton* b : {_mOKButton, _mCANCELButton, _mCloseButton}) {
        if (!b || !b->get_drty())
            continue;
        b->redraw(_pixbuf);
        int x, y, w, h;
        b->get_invalid_area(&x, &y, &w, &h);
        merge_rects(x, y, w, h);
        b->set_drty(false);
    }
}

void MBXDialogue::get_invalid_area(int* x, int* y, int* w, int* h)
{
    _invalid.take(x, y, w, h);
}

namespace {
void mark(ULXFlatButton* b)
{
    if (b)
        b->set_drty(true);
}
} // namespace

bool MBXDialogue::mouse_down(int x, int y, int button)
{
    if (button != kMBXLeftButton)
        return false;
    if (_mOKButton->focus(x, y)) {
        _mOKButton->set_select(true);
        _mOKButton->set_state(true);
        _mOKButton->set_default(true);
        _mCANCELButton->set_default(false);
    } else if (_mCANCELButton->focus(x, y)) {
        _mCANCELButton->set_select(true);
        _mCANCELButton->set_state(true);
        _mCANCELButton->set_default(true);
        _mOKButton->set_default(false);
    } else if (_mCloseButton && _mCloseButton->focus(x, y)) {
        _mCloseButton->set_select(true);
        _mCloseButton->set_state(true);
    } else {
        return false;
    }
    mark(_mOKButton);
    mark(_mCANCELButton);
    mark(_mCloseButton);
    return true;
}

bool MBXDialogue::mouse_moved(int x, int y, float, float)
{
    ULXFlatButton* b = _mOKButton->get_select()                          ? _mOKButton
                       : _mCANCELButton->get_select()                    ? _mCANCELButton
                       : (_mCloseButton && _mCloseButton->get_select()) ? _mCloseButton
                                                                         : nullptr;
    if (!b)
        return false;
    b->set_state(b->focus(x, y));
    b->set_drty(true);
    return true;
}

bool MBXDialogue::mouse_up(int, int, int)
{
    _mOKButton->end_update();
    _mCANCELButton->end_update();
    if (_mCloseButton)
        _mCloseButton->end_update();
    if (_mOKButton->get_state())
        answer(PC60::kAnswerOk);
    else if (_mCANCELButton->get_state())
        answer(PC60::kAnswerCancel);
    else if (_mCloseButton && _mCloseButton->get_state())
        answer(PC60::kAnswerClose);
    return true;
}

bool MBXDialogue::keypress_tab()
{
    const bool ok_default = _mOKButton->get_default();
    _mOKButton->set_default(!ok_default);
    _mCANCELButton->set_default(ok_default);
    mark(_mOKButton);
    mark(_mCANCELButton);
    return true;
}

bool MBXDialogue::keypress_enter()
{
    (_mOKButton->get_default() ? _mOKButton : _mCANCELButton)->set_state(true);
    mark(_mOKButton);
    mark(_mCANCELButton);
    return true;
}

bool MBXDialogue::keyrelease_enter()
{
    if (_mOKButton->get_state())
        answer(PC60::kAnswerOk);
    else if (_mCANCELButton->get_state())
        answer(PC60::kAnswerCancel);
    return true;
}

bool MBXDialogue::keypress_escape()
{
    _mCANCELButton->set_state(true);
    _mCANCELButton->set_default(true);
    _mOKButton->set_state(false);
    _mOKButton->set_default(false);
    mark(_mOKButton);
    mark(_mCANCELButton);
    return true;
}

bool MBXDialogue::keyrelease_escape()
{
    answer(PC60::kAnswerCancel);
    return true;
}
