// The pop-up panel's window callbacks: the composition stretched into the window, and input
// turned into the manager's logical coordinates. The panel closes as soon as no visible box is
// left, so a box that deletes itself after its answer closes the panel when it was the last.
#include "UCP/DS49_panel_window.h"
#include "UCP/DS49_user_control_panel.h"
#include "messagebox/PC60_messagebox_manager.h"

namespace DS49 {

namespace {
PC60::MessageboxManager* manager() { return PC60::MessageboxManager::Instance(false); }
} // namespace

void UserControlPanel::register_callbacks()
{
    ULXEngine* e = _mUIEngine;
    e->register_expose_callback(_window, static_expose_handler);
    e->register_configure_callback(_window, static_config_notify_callback);
    e->register_keypress_callback(_window, static_keypress_callback);
    e->register_keyrelease_callback(_window, static_keyrelease_callback);
    e->register_button_press_callback(_window, static_buttonpress_callback);
    e->register_button_release_callback(_window, static_buttonrelease_callback);
    e->register_double_click_callback(_window, static_doubleclick_callback);
    e->register_motion_notify_callback(_window, static_motion_notify_callback);
    e->register_window_close_callback(_window, static_window_close_callback);
    panel_window::register_platform_callbacks(e, _window);
}

int UserControlPanel::to_logical(int p, int offset) const
{
    return int(float(p - offset) / _mUIScale + 0.5f);
}

void UserControlPanel::close_if_no_box_left()
{
    PC60::MessageboxManager* mm = manager();
    if (get_visible() && (!mm || mm->visible_objects() == 0))
        close_now();
}

void UserControlPanel::expose_handler(int x, int y, int w, int h)
{
    if (_close_requested.load(std::memory_order_acquire)) {
        close_now();
        return;
    }
    PC60::MessageboxManager* mm = manager();
    if (!_mUIPixmap || !mm || !mm->get_visible() || !_mUIEngine)
        return;
    if (ulx_pixbuf* pb = mm->get_pixbuf())
        _mUIEngine->ulx_stretch_blit_pixbuf_CATROM3(pb, _mUIPixmap, x, y, w, h, 0, 0, _mUIScale);
    _mUIEngine->ulx_draw_ulx_drawable(_window, _mUIPixmap, x, y, x, y, w, h);
}

void UserControlPanel::config_notify_callback(int width, int height)
{
    expose_handler(0, 0, width, height);
}

void UserControlPanel::redraw_mm()
{
    PC60::MessageboxManager* mm = manager();
    if (!mm)
        return;
    mm->set_drty(false);
    if (!mm->get_visible() || !_mUIPixmap || !_mUIEngine)
        return;
    mm->redraw();
    int x, y, w, h;
    mm->get_invalid_area(&x, &y, &w, &h);
    const float s = _mUIScale;
    _mUIEngine->ulx_queue_ulx_draw_area(_window, int(float(x) * s + 0.5f) + _mUIx, int(float(y) * s + 0.5f) + _mUIy,
                                        int(float(w) * s + 0.5f), int(float(h) * s + 0.5f));
}

void UserControlPanel::buttonpress_callback(int x, int y, int button)
{
    PC60::MessageboxManager* mm = manager();
    if (!mm || !_mUIEngine)
        return;
    _mUIEngine->ulx_window_grab(_window);
    if (mm->mouse_down(to_logical(x, _mUIx), to_logical(y, _mUIy), button, _window))
        redraw_mm();
    close_if_no_box_left();
}

void UserControlPanel::buttonrelease_callback(int x, int y, int button)
{
    PC60::MessageboxManager* mm = manager();
    if (!mm || !_mUIEngine)
        return;
    _mUIEngine->ulx_window_ungrab();
    if (mm->mouse_up(to_logical(x, _mUIx), to_logical(y, _mUIy), button, _window))
        redraw_mm();
    close_if_no_box_left();
}

void UserControlPanel::doubleclick_callback(int x, int y, int button)
{
    PC60::MessageboxManager* mm = manager();
    if (!mm)
        return;
    if (mm->mouse_double_click(to_logical(x, _mUIx), to_logical(y, _mUIy), button, _window))
        redraw_mm();
    close_if_no_box_left();
}

void UserControlPanel::motion_notify_callback(int x, int y)
{
    PC60::MessageboxManager* mm = manager();
    if (!mm || !_mUIEngine)
        return;
    const float dx = _mUIEngine->get_mouse_delta_x(double(x)) / _mUIScale;
    const float dy = _mUIEngine->get_mouse_delta_y(double(y)) / _mUIScale;
    if (mm->mouse_moved(to_logical(x, _mUIx), to_logical(y, _mUIy), dx, dy))
        redraw_mm();
}

void UserControlPanel::keypress_callback(char* text, unsigned key, unsigned state)
{
    PC60::MessageboxManager* mm = manager();
    if (!mm)
        return;
    if (mm->key_down(text, key, state, _window))
        redraw_mm();
    close_if_no_box_left();
}

void UserControlPanel::keyrelease_callback(char* text, unsigned key, unsigned state)
{
    PC60::MessageboxManager* mm = manager();
    if (!mm)
        return;
    if (mm->key_up(text, key, state, _window))
        redraw_mm();
    close_if_no_box_left();
}

void UserControlPanel::selection_callback(unsigned char* text)
{
    PC60::MessageboxManager* mm = manager();
    if (!mm || !text)
        return;
    mm->paste_selection(reinterpret_cast<char*>(text), _window);
    redraw_mm();
}

bool UserControlPanel::window_close_handler()
{
    if (!get_visible())
        return false;
    close_now();
    return false; // the window is gone already
}

void UserControlPanel::static_expose_handler(int x, int y, int w, int h, int, void* ui)
{
    if (UserControlPanel* p = of(ui))
        p->expose_handler(x, y, w, h);
}

void UserControlPanel::static_config_notify_callback(int height, int width, int, void* ui)
{
    if (UserControlPanel* p = of(ui))
        p->config_notify_callback(width, height);
}

void UserControlPanel::static_keypress_callback(char* text, unsigned key, unsigned state, int, void* ui)
{
    if (UserControlPanel* p = of(ui))
        p->keypress_callback(text, key, state);
}

void UserControlPanel::static_keyrelease_callback(char* text, unsigned key, unsigned state, int, void* ui)
{
    if (UserControlPanel* p = of(ui))
        p->keyrelease_callback(text, key, state);
}

void UserControlPanel::static_buttonpress_callback(int x, int y, int button, int, void* ui)
{
    if (UserControlPanel* p = of(ui))
        p->buttonpress_callback(x, y, button);
}

void UserControlPanel::static_buttonrelease_callback(int x, int y, int button, int, void* ui)
{
    if (UserControlPanel* p = of(ui))
        p->buttonrelease_callback(x, y, button);
}

void UserControlPanel::static_doubleclick_callback(int x, int y, int button, int, void* ui)
{
    if (UserControlPanel* p = of(ui))
        p->doubleclick_callback(x, y, button);
}

void UserControlPanel::static_motion_notify_callback(int x, int y, int, void* ui)
{
    if (UserControlPanel* p = of(ui))
        p->motion_notify_callback(x, y);
}

void UserControlPanel::static_selection_callback(unsigned char* text, int, void* ui)
{
    if (UserControlPanel* p = of(ui))
        p->selection_callback(text);
}

bool UserControlPanel::static_window_close_callback(int, void* ui)
{
    UserControlPanel* p = of(ui);
    return p ? p->window_close_handler() : true;
}

} // namespace DS49
