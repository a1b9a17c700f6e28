// The progress box: drawing, the bar and the one-button input table.
#include "messagebox/MBX_progress.h"
#include "messagebox/MBX_texts.h"
#include "messagebox/PC60_messagebox_manager.h"
#include "ULX/ulx_engine/ULX_engine.h"
#include "ULX/ulx_objects/flat/ULX_flat_button.h"
#include "ULX/ulx_objects/flat/ULX_flat_label.h"
#include "ULX/ulx_objects/flat/ULX_flat_progress_bar.h"
#include <cstdarg>

namespace {
constexpr int kBarX = 24, kBarY = 426, kBarHeight = 6, kBarLine = 4;
} // namespace

MBXProgress::MBXProgress(int id, int action, const char* button_text, const char* caption, const char* format, ...)
    : _mAction(action)
{
    set_id(id);
    va_list args;
    va_start(args, format);
    _mMessageBuffer = mbx::format_text(format, args);
    va_end(args);
    _mCaptionBuffer = mbx::copy_text(caption);

    ULXEngine* e = ULXEngine::Instance(false);
    _mButton = new ULXFlatButton(e);
    mbx::style_button(*_mButton, _background, button_text ? button_text : "", true);
    _mProgressBar = new ULXFlatProgressBar(e);
    _mProgressBar->set_pos_x(kBarX);
    _mProgressBar->set_pos_y(kBarY);
    _mProgressBar->set_width(_width - 2 * kBarX);
    _mProgressBar->set_height(kBarHeight);
    _mProgressBar->set_bar_colour(127, 0, 127);
    _mProgressBar->set_track_colour(48, 48, 48);
    _mProgressBar->set_background_colour(48, 48, 48);
    _mProgressBar->set_background_pixbuf(_background);
    _mProgressBar->set_line_width(kBarLine);
    _mVersionLabel = new ULXFlatLabel(e);
    mbx::style_version_label(*_mVersionLabel);
}

MBXProgress::~MBXProgress()
{
    delete _mButton;
    delete _mProgressBar;
    delete _mVersionLabel;
    delete[] _mMessageBuffer;
    delete[] _mCaptionBuffer;
}

void MBXProgress::set_progress(float fraction)
{
    _mProgressBar->set_value(fraction);
    _mProgressBar->set_drty(true);
}

void MBXProgress::draw_title()
{
    mbx::draw_title(_mFontContext, _pixbuf, _width);
}

void MBXProgress::draw()
{
    if (!_visible || !_pixbuf)
        return;
    if (_background)
        ulx_pixbuf_copy(_background, _pixbuf, 0, 0, 0, 0, _width, _height);
    draw_title();
    mbx::draw_caption_and_message(_mFontContext, _pixbuf, _width, _height, _mCaptionBuffer, false, _mMessageBuffer);
    _mProgressBar->draw(_pixbuf);
    _mVersionLabel->set_pos_x(_width - 100);
    _mVersionLabel->set_pos_y(_height - 24);
    _mVersionLabel->draw(_pixbuf);
    mbx::draw_maker_line(_mFontContext, _pixbuf, _width, _height);
    mbx::place_and_draw(*_mButton, _pixbuf, (_width - mbx::kButtonWidth) / 2, mbx::kButtonY);
    _invalid = {};
    _invalid.merge(0, 0, _width, _height);
    _drawn = true;
}

void MBXProgress::redraw()
{
    if (!_visible || !_pixbuf)
        return;
    if (!_drawn) {
        draw();
        return;
    }
    int x, y, w, h;
    if (_mButton->get_drty()) {
        _mButton->redraw(_pixbuf);
        _mButton->get_invalid_area(&x, &y, &w, &h);
        _invalid.merge(x, y, w, h);
        _mButton->set_drty(false);
    }
    if (_mProgressBar->get_drty()) {
        _mProgressBar->redraw(_pixbuf);
        _mProgressBar->get_invalid_area(&x, &y, &w, &h);
        _invalid.merge(x, y, w, h);
        _mProgressBar->set_drty(false);
    }
}

void MBXProgress::get_invalid_area(int* x, int* y, int* w, int* h)
{
    _invalid.take(x, y, w, h);
}

bool MBXProgress::mouse_down(int x, int y, int button)
{
    if (button != kMBXLeftButton)
        return false;
    if (_mButton->focus(x, y)) {
        _mButton->set_select(true);
        _mButton->set_state(true);
        _mButton->set_default(true);
        _mButton->set_drty(true);
    }
    return true;
}

bool MBXProgress::mouse_moved(int x, int y, float, float)
{
    if (!_mButton->get_select())
        return false;
    _mButton->set_state(_mButton->focus(x, y));
    _mButton->set_drty(true);
    return true;
}

bool MBXProgress::mouse_up(int x, int y, int)
{
    // A release away from the button gives no answer even when no motion came in between.
    if (_mButton->get_select() && !_mButton->focus(x, y))
        _mButton->set_state(false);
    _mButton->end_update();
    if (_mButton->get_state())
        answer(_mAction);
    return true;
}

bool MBXProgress::keypress_enter()
{
    _mButton->set_state(true);
    _mButton->set_drty(true);
    return true;
}

bool MBXProgress::keyrelease_enter()
{
    if (_mButton->get_state())
        answer(_mAction);
    return true;
}

bool MBXProgress::keyrelease_escape()
{
    answer(PC60::kAnswerCancel);
    return true;
}
