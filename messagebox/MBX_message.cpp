// The one-button box: drawing and the input table (a press selects, the release answers).
#include "messagebox/MBX_message.h"
#include "messagebox/PC60_messagebox_manager.h"
#include "ULX/ulx_objects/flat/ULX_flat_button.h"

// Places the buttons and runs the press-and-release cycle of a box with a single answer. A press
// sets a button's state, and the matching release hands the answer to answer(), which may delete
// the box. The close cross is optional, so each use checks for it.
void MBXMessage::draw_buttons()
{
    mbx::place_and_draw(*_mOKButton, _pixbuf, (_width - mbx::kButtonWidth) / 2, mbx::kButtonY);
    if (_mCloseButton)
        mbx::place_and_draw(*_mCloseButton, _pixbuf, 0, 0);
}

bool MBXMessage::mouse_down(int x, int y, int button)
{
    if (button != kMBXLeftButton)
        return false;
    if (_mOKButton->focus(x, y)) {
        mbx::press(*_mOKButton);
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

bool MBXMessage::mouse_up(int, int, int)
{
    end_updates();
    // A true result means the box has been deleted, so the close button must not be looked at. If
    // the handler keeps the box, the test goes on.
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
    // Escape needs no earlier press and gives the same answer as Ok.
    answer(PC60::kAnswerOk);
    return true;
}
