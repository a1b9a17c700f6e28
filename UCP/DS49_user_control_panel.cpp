// Life cycle, opening and closing of the pop-up panel.
#include "UCP/DS49_user_control_panel.h"
#include "UCP/DS49_panel_window.h"
#include "messagebox/MBX_about.h"
#include "messagebox/MBX_kinds.h"
#include "messagebox/PC60_messagebox_manager.h"
#include "ULX/ulx_diagnostic/ULX_diagnostic.h"
#include "ULX/ulx_time/ULX_sys_time.h"

namespace DS49 {

// Keeps one reference-counted panel and drives its window from opening to closing. Holders share
// the count under the lock, while lookups read the atomic pointer alone. Opening makes the window,
// fills the message-box manager with one box and raises the visible flag last. The ways of closing
// end in close_now, which works once per opening and must run on the owning thread, or in release
// after callbacks have been withdrawn and waited for.
std::atomic<UserControlPanel*> UserControlPanel::_mInstance{nullptr};
std::mutex UserControlPanel::_mLock;

UserControlPanel* UserControlPanel::Instance(bool create)
{
    UserControlPanel* panel = _mInstance.load(std::memory_order_acquire);
    if (panel || !create)
        return panel;
    std::lock_guard<std::mutex> lock(_mLock);
    // Checked again under the lock, as another thread may have made the panel since the first
    // look. The constructor runs with this non-recursive lock held, so it must not call retain,
    // release or Instance(true) of the panel.
    if (!_mInstance.load(std::memory_order_acquire))
        _mInstance.store(new UserControlPanel(), std::memory_order_release);
    return _mInstance.load(std::memory_order_acquire);
}

UserControlPanel::UserControlPanel() : PC60::BoxWindow(this, true)
{
    _mUIEngine = ULXEngine::Instance(false);
    // A manager that already exists gets one more reference; otherwise the last line makes it,
    // without a retain. The destructor gives back one reference in either case.
    if (PC60::MessageboxManager* m = PC60::MessageboxManager::Instance(false))
        m->retain();
    PC60::MessageboxManager::Instance(true)->init();
}

UserControlPanel::~UserControlPanel()
{
    destroy_image();
    if (PC60::MessageboxManager* m = PC60::MessageboxManager::Instance(false))
        m->release();
}

void UserControlPanel::retain()
{
    std::lock_guard<std::mutex> lock(_mLock);
    ++_ref;
}

void UserControlPanel::release()
{
    {
        std::lock_guard<std::mutex> lock(_mLock);
        if (--_ref > 0)
            return;
        // Cleared under the same lock that guards creation, so a waiting Instance(true) makes a
        // fresh panel instead of returning this one.
        if (_mInstance.load(std::memory_order_acquire) == this)
            _mInstance.store(nullptr, std::memory_order_release);
    }
    // No callback finds the panel from here on (withdrawn from the live box windows); once one in
    // flight has returned, an open window and its boxes are this thread's, whichever thread
    // releases. Outside the lock: such a callback may want it. A closed panel has no callbacks.
    withdraw();
    if (get_visible() && _mUIEngine)
        _mUIEngine->wait_for_callbacks();
    // Not ucxclose: from another thread that would only queue an expose, and the panel would be
    // deleted before it arrived.
    close_now();
    delete this;
}

UserControlPanel* hold_panel()
{
    if (UserControlPanel* panel = UserControlPanel::Instance(false)) {
        panel->retain();
        return panel;
    }
    // The new panel starts at count 1, which becomes this holder's share, so no retain follows.
    UserControlPanel* panel = UserControlPanel::Instance(true);
    panel->init();
    return panel;
}

void let_go_of_panel()
{
    if (UserControlPanel* panel = UserControlPanel::Instance(false)) {
        // Closes the window even when others still hold the panel; release alone closes it only at
        // the last share. With two holders, the first to leave takes the count from 2 to 1.
        panel->ucxclose();
        panel->release();
    }
}

void UserControlPanel::ucxopen(int mode, const char* caption, const char* message)
{
    if (get_visible())
        return;
    // The engine may not have existed when the panel was constructed, so the lookup is repeated
    // here.
    if (!_mUIEngine)
        _mUIEngine = ULXEngine::Instance(false);
    ULXEngine* e = _mUIEngine;
    int sx = 0, sy = 0, sw = 0, sh = 0;
    if (!e || !panel_window::screen(e, &sx, &sy, &sw, &sh)) {
        diagnostic_msg("PC60:Messagebox Manager - No display for the panel\n");
        return;
    }
    const PanelGeometry g = panel_geometry(sx, sy, sw, sh, e->get_dpi_scale());
    set_size(g);
    const int window = panel_window::create(e, g, this);
    if (window < 0) {
        diagnostic_msg("PC60:Messagebox Manager - No window for the panel\n");
        return;
    }
    _window = window;
    _owner = std::this_thread::get_id();
    // A request set just as the previous window closed would otherwise make the first expose close
    // this one.
    _close_requested.store(false, std::memory_order_release);
    panel_window::decorate(e, window, mode);
    make_image();

    panel_window::register_platform_callbacks(e, window);
    show_manager();
    PC60::MessageboxManager* mm = PC60::MessageboxManager::Instance(false);
    mm->clear();
    switch (mode) {
    // The message goes in as an argument to "%s", so a percent sign in it is not read as a format.
    case kOpenWarning: new MBXErrorMessage(PC60::kBoxPanelWarning, caption, message ? "%s" : nullptr, message); break;
    case kOpenError: new MBXErrorMessage(PC60::kBoxErrorBrowser, caption, message ? "%s" : nullptr, message); break;
    case kOpenExit:
        if (panel_window::exit_dialogue_available()) {
            new MBXExitDialogue(PC60::kBoxExit, caption, message ? "%s" : nullptr, message);
            break;
        }
        [[fallthrough]];
    default: new MBXAboutMessage(); break;
    }
    mm->draw();
    // Raised only once the box is in place. The failure returns above leave it false, so a later
    // call can try again.
    _visible.store(true, std::memory_order_release);
}

void UserControlPanel::aboutmsg()
{
    new MBXAboutMessage();
}

void UserControlPanel::ucxclose()
{
    if (!get_visible())
        return;
    if (std::this_thread::get_id() == _owner) {
        close_now();
        return;
    }
    // Windows and boxes belong to the pumping thread: wake it with an expose that closes.
    _close_requested.store(true, std::memory_order_release);
    // The flag is set before the expose is queued, so the handler finds it. One pixel is enough,
    // because expose_handler tests the flag before it looks at the area.
    if (_mUIEngine)
        _mUIEngine->ulx_queue_ulx_draw_area(_window, 0, 0, 1, 1);
}

void UserControlPanel::close_now()
{
    if (!get_visible())
        return;
    // The window before the boxes: its destruction waits for a callback of it in flight.
    destroy_window();
    if (PC60::MessageboxManager* mm = PC60::MessageboxManager::Instance(false)) {
        // The manager outlives the window, as the panel's reference to it goes only in the
        // destructor, so it is hidden and detached here.
        mm->set_visible(false);
        mm->detatch();
    }
    _close_requested.store(false, std::memory_order_release);
    _visible.store(false, std::memory_order_release);
}

void UserControlPanel::ucxmodal(int mode, const char* caption, const char* message)
{
    if (get_visible())
        return;
    ucxopen(mode, caption, message);
    ULXSysTime clock;
    PC60::MessageboxManager* mm = PC60::MessageboxManager::Instance(false);
    // The flag is read again each round because a callback inside run_once can close the window.
    // If opening failed, the loop is skipped and close_now returns at once.
    while (get_visible() && mm && mm->visible_objects() > 0 && _mUIEngine) {
        clock.wait_ms(1);
        _mUIEngine->run_once();
    }
    close_now();
}

void open_about_box()
{
    UserControlPanel::Instance(true)->ucxopen(kOpenAbout, nullptr, nullptr);
}

} // namespace DS49
