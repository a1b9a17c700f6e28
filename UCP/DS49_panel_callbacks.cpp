// The pop-up panel's own answers to its window: a close handed over from another thread, and
// the window's close button. The rest of the window's events go through the box window host.
#include "UCP/DS49_user_control_panel.h"

namespace DS49 {

void UserControlPanel::expose_handler(int x, int y, int w, int h)
{
    if (_close_requested.load(std::memory_order_acquire)) {
        close_now();
        return;
    }
    BoxWindow::expose_handler(x, y, w, h);
}

bool UserControlPanel::window_close_handler()
{
    if (!get_visible())
        return false;
    close_now();
    return false; // the window is gone already
}

} // namespace DS49
