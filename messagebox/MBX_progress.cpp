// The progress box: its content, the bar and the answers of its one button.
#include "messagebox/MBX_progress.h"
#include "messagebox/PC60_messagebox_manager.h"
#include "ULX/ulx_engine/ULX_engine.h"
#include "ULX/ulx_objects/flat/ULX_flat_button.h"
#include "ULX/ulx_objects/flat/ULX_flat_progress_bar.h"
#include <cstdarg>

namespace {
// The bar's place in the box in logical pixels; kBarX serves as both the left and the right
// margin.
constexpr int kBarX = 24, kBarY = 426, kBarHeight = 6, kBarLine = 4;
} // namespace

MBXProgress::MBXProgress(int id, int action, const char* button_text, const char* caption, const char* format, ...)
    : _mAction(action)
{
    set_id(id);
    va_list args;
    va_start(args, format);
    _text.set(caption, format, args);
    va_end(args);

    // A null button text becomes an empty label, so set_text() never receives null.
    _mOKButton->set_text(button_text ? button_text : "");
    // The box owns the bar and deletes it in the destructor.
    _mProgressBar = new ULXFlatProgressBar(ULXEngine::Instance(false));
    _mProgressBar->set_pos_x(kBarX);
    _mProgressBar->set_pos_y(kBarY);
    // The margin is taken off both sides: on a 640-pixel page the bar is 640 - 2 * 24 = 592 pixels
    // wide.
    _mProgressBar->set_width(_width - 2 * kBarX);
    _mProgressBar->set_height(kBarHeight);
    _mProgressBar->set_bar_colour(127, 0, 127);
    _mProgressBar->set_track_colour(48, 48, 48);
    _mProgressBar->set_background_colour(48, 48, 48);
    _mProgressBar->set_background_pixbuf(_background);
    _mProgressBar->set_line_width(kBarLine);
}

MBXProgress::~MBXProgress()
{
    delete _mProgressBar;
}

void MBXProgress::set_progress(float fraction)
{
    // Nothing is drawn here: the value is stored and the bar marked, and redraw() acts on the
    // mark.
    _mProgressBar->set_value(fraction);
    _mProgressBar->set_drty(true);
}

void MBXProgress::draw_content()
{
    _text.draw(_mFontContext, _pixbuf, _width, _height, false);
    _mProgressBar->draw(_pixbuf);
}

void MBXProgress::redraw()
{
    // The bar waits for a partial redraw: a full draw has already shown it.
    const bool partial = _visible && _pixbuf && _drawn;
    // partial is read before this call, so it describes the box as it was before the base class
    // redrew.
    MBXMessage::redraw();
    if (!partial || !_mProgressBar->get_drty())
        return;
    _mProgressBar->redraw(_pixbuf);
    int x, y, w, h;
    // The bar's changed area is merged into the box's, and the mark is cleared last so that the
    // next redraw() skips an unchanged bar.
    _mProgressBar->get_invalid_area(&x, &y, &w, &h);
    merge_rects(x, y, w, h);
    _mProgressBar->set_drty(false);
}

bool MBXProgress::mouse_down(int x, int y, int button)
{
    // The base class's result is dropped; only the button number decides what is returned.
    MBXMessage::mouse_down(x, y, button);
    return button == kMBXLeftButton;
}

bool MBXProgress::mouse_up(int x, int y, int)
{
    // A release away from the button gives no answer even when no motion came in between.
    if (_mOKButton->get_select() && !_mOKButton->focus(x, y))
        _mOKButton->set_state(false);
    end_updates();
    // The state cleared above makes this test fail, so a release off the button ends the press
    // without an answer.
    if (_mOKButton->get_state())
        answer(_mAction);
    return true;
}

bool MBXProgress::keyrelease_enter()
{
    // Enter answers only while the button's state is set, whereas Escape answers kAnswerCancel
    // whatever the button's state and never uses _mAction.
    if (_mOKButton->get_state())
        answer(_mAction);
    return true;
}

bool MBXProgress::keyrelease_escape()
{
    answer(PC60::kAnswerCancel);
    return true;
}
