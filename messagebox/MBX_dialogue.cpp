// The two-button box: drawing and its input table.
#include "messagebox/MBX_dialogue.h"
#include "messagebox/PC60_messagebox_manager.h"
#include "ULX/ulx_engine/ULX_engine.h"
#include "ULX/ulx_objects/flat/ULX_flat_button.h"
#include <cstdarg>

// Adds Cancel to the shared box and turns pointer and key input into answers in two steps. A press
// only changes button states and marks the buttons for redraw; the matching release reads those
// states and sends the answer. Ok and Cancel pass the default between them, while the close cross
// never takes it.
MBXDialogue::MBXDialogue()
{
    _mCANCELButton = new ULXFlatButton(ULXEngine::Instance(false));
    mbx::style_button(*_mCANCELButton, _background, "Cancel", false);
}

#ifdef ORVT_MBX_INSTALLER
// Delegates first, so Cancel exists before the id and texts are set.
MBXDialogue::MBXDialogue(int id, const char* caption, const char* format, ...) : MBXDialogue()
{
    set_id(id);
    va_list args;
    va_start(args, format);
    _text.set(caption, format, args);
    va_end(args);
}

void MBXDialogue::draw_content()
{
    _text.draw(_mFontContext, _pixbuf, _width, _height, false);
}
#endif

MBXDialogue::~MBXDialogue()
{
    delete _mCANCELButton;
}

void MBXDialogue::draw_buttons()
{
    // On a 640 page Ok covers 340 to 436 and Cancel 204 to 300, each 20 pixels from the centre
    // line.
    mbx::place_and_draw(*_mOKButton, _pixbuf, _width / 2 + 20, _buttons_y);
    mbx::place_and_draw(*_mCANCELButton, _pixbuf, _width / 2 - 116, _buttons_y);
    if (_mCloseButton)
        mbx::place_and_draw(*_mCloseButton, _pixbuf, 0, 0);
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
        mbx::press(*_mOKButton, _mCANCELButton);
    } else if (_mCANCELButton->focus(x, y)) {
        mbx::press(*_mCANCELButton, _mOKButton);
    } else if (_mCloseButton && _mCloseButton->focus(x, y)) {
        // Set directly and not through press(), which would make the cross the default button.
        _mCloseButton->set_select(true);
        _mCloseButton->set_state(true);
    } else {
        return false;
    }
    // A press can take the default away from the other button, so all are repainted, not just the
    // one hit.
    mark(_mOKButton);
    mark(_mCANCELButton);
    mark(_mCloseButton);
    return true;
}

// The position is ignored: the pressed state, kept current by mouse_moved(), decides. With no
// button pressed the release is still consumed but nothing is answered.
bool MBXDialogue::mouse_up(int, int, int)
{
    end_updates();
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
    mbx::move_default(*_mOKButton, *_mCANCELButton);
    mark(_mOKButton);
    mark(_mCANCELButton);
    return true;
}

bool MBXDialogue::keypress_enter()
{
    mbx::press_default(*_mOKButton, *_mCANCELButton);
    mark(_mOKButton);
    mark(_mCANCELButton);
    return true;
}

// Answers only if a button is in the pressed state; an Enter release with neither pressed does
// nothing.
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
    mbx::press_cancel(*_mOKButton, *_mCANCELButton);
    mark(_mOKButton);
    mark(_mCANCELButton);
    return true;
}

// Answers Cancel without looking at any button state, unlike the release of Enter.
bool MBXDialogue::keyrelease_escape()
{
    answer(PC60::kAnswerCancel);
    return true;
}
