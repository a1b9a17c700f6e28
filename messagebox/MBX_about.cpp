// The About box: its text, its link and the link's pointer handling.
#include "messagebox/MBX_about.h"
#include "messagebox/MBX_texts.h"
#include "messagebox/PC60_messagebox_manager.h"
#include "ULX/ulx_engine/ULX_engine.h"
#include "ULX/ulx_objects/flat/ULX_flat_clickable_area.h"

namespace {
// Draws the About box and makes its link clickable. draw_content places the text and the link,
// then sets the clickable area to the same spot, so the mouse methods test against the last layout
// drawn. A left press on the link is remembered in the area's state, and the release turns it into
// kAnswerLink.
const char kAboutText[] = "For more information about this or any of our\nother products, please visit our website at:";

int manager_window()
{
    PC60::MessageboxManager* m = PC60::MessageboxManager::Instance(false);
    return m ? m->get_window() : PC60::kNoWindow;
}
} // namespace

MBXAboutMessage::MBXAboutMessage()
{
    set_id(PC60::kBoxAbout);
    _mClickableURL = new ULXFlatClickableArea(ULXEngine::Instance(false));
}

MBXAboutMessage::~MBXAboutMessage()
{
    const int w = manager_window();
    // The box can go while the pointer is over the link, and no later mouse_moved of this box
    // would take the hand cursor back.
    if (ULXEngine* e = ULXEngine::Instance(false); e && w >= 0)
        e->ulx_reset_cursor(w);
    delete _mClickableURL;
}

void MBXAboutMessage::draw_content()
{
    ULXFontContext& fc = _mFontContext;
    fc.set_colour(255, 255, 255, 255);
    fc.set_size(16.0f);
    fc.set_pixbuf(_pixbuf);
    // Three and two line steps at 16 pixels, three and two at 12: 140 pixels below title line 2.
    fc.set_pos(0.0f, fc.get_pos_y() + 140.0f);
    fc.set_size(12.0f);
    fc.set_line_height(16.0f);
    mbx::draw_text_block(fc, _pixbuf, _width, _height, kAboutText);
    fc.newline();
    fc.newline();
    fc.set_colour(mbx::kAmber[0], mbx::kAmber[1], mbx::kAmber[2], 255);
    const char* link = mbx::link_text();
    // Measured at the size set above, so the font must be set first. With a width of 300 and an
    // advance of 180, link_x is 60.
    const float advance = fc.get_string_advance(link);
    const float x = float(_width) - advance;
    const float link_x = x * 0.5f;
    const float y = fc.get_pos_y();
    fc.set_clipping_rect(0.0f, 0.0f, float(_width), float(_height));
    fc.set_pos(link_x, y);
    fc.draw_string(link);
    _mClickableURL->set_pos_x(int(link_x));
    // The text is placed by its baseline, the area by its top: y 200.6 with a cap height of 8.5
    // gives 191.
    _mClickableURL->set_pos_y(int(float(int(y)) - fc.get_cap_height()));
    _mClickableURL->set_width(int(advance));
    _mClickableURL->set_height(int(fc.get_line_height()));
}

bool MBXAboutMessage::mouse_moved(int x, int y, float, float)
{
    const int w = manager_window();
    // Runs on each move, so leaving the link also switches the hand off.
    if (ULXEngine* e = ULXEngine::Instance(false); e && w >= 0)
        e->ulx_set_hand_cursor(w, _mClickableURL->focus(x, y));
    return false;
}

bool MBXAboutMessage::mouse_down(int x, int y, int button)
{
    if (button == kMBXLeftButton && _mClickableURL->focus(x, y)) {
        _mClickableURL->set_select(true);
        _mClickableURL->set_state(true);
    }
    return MBXMessage::mouse_down(x, y, button);
}

bool MBXAboutMessage::mouse_up(int x, int y, int button)
{
    _mClickableURL->set_select(false);
    // A release with no press on the link before it goes to the base class.
    if (_mClickableURL->get_state()) {
        // Cleared before answering, so one press gives one answer.
        _mClickableURL->set_state(false);
        answer(PC60::kAnswerLink);
        return true;
    }
    return MBXMessage::mouse_up(x, y, button);
}
