// The installer's window and its callbacks.
#include "installer/TD15_installer_gui.h"
#include "installer/AD16_installer_main.h"
#include "installer/installer_boxes.h"
#include "installer/installer_texts.h"
#include "messagebox/MBX_dialogue.h"
#include "messagebox/MBX_kinds.h"
#include "messagebox/MBX_texts.h"
#include "messagebox/PC60_messagebox_manager.h"
#include "ULX/ulx_diagnostic/ULX_diagnostic.h"
#include "ULX/ulx_engine/ULX_engine.h"
#include "ULX/ulx_images/ULX_images.h"
#include <algorithm>
#include <unistd.h>

namespace TD15 {

namespace {
InstallerGUI* g_instance = nullptr;
PC60::MessageboxManager* manager() { return PC60::MessageboxManager::Instance(false); }
InstallerGUI* of(void* ui) { return ui && ui == g_instance ? g_instance : nullptr; }
} // namespace

InstallerGUI* InstallerGUI::Instance(bool create)
{
    if (!g_instance && create)
        g_instance = new InstallerGUI();
    return g_instance;
}

InstallerGUI::InstallerGUI() { diagnostic_msg("TD15:Installer GUI - Starting\n"); }

InstallerGUI::~InstallerGUI()
{
    diagnostic_msg("TD15:Installer GUI - Closing application window\n");
    if (_engine && _window >= 0)
        _engine->destroy_ulx_window(_window, true);
    diagnostic_msg("TD15:Installer GUI - Unloading backing pixmap store\n");
    if (_engine && _image)
        _engine->ulx_pixmap_destroy(_image);
    diagnostic_msg("TD15:Installer GUI - Unloading pixel buffer\n");
    ulx_pixbuf_destroy_with_allocation(_pixbuf);
    if (g_instance == this)
        g_instance = nullptr;
}

void InstallerGUI::release()
{
    if (--_ref <= 0)
        delete this;
}

bool InstallerGUI::connect(ULXEngine* engine)
{
    _engine = engine;
    if (engine && engine->open_display_connection())
        return true;
    diagnostic_msg("[ ERROR ] TD15:Installer GUI - Unable to open display connection\n");
    return false;
}

float InstallerGUI::scale_for_screen(int w, int h, float dpi_scale)
{
    w = std::min(w, 1920);
    h = std::min(h, 1080);
    const int shorter = h < w ? h : w;
    return (1.0f + 0.25f * float(shorter - 720) / 360.0f) * dpi_scale;
}

void InstallerGUI::open()
{
    int sx = 0, sy = 0, sw = 0, sh = 0;
    _engine->ulx_get_screen_geometry(&sx, &sy, &sw, &sh, 1);
    diagnostic_msg("TD15:Installer GUI - Screen size %d X %d\n", sw, sh);
    const float base = scale_for_screen(sw, sh, 1.0f);
    diagnostic_msg("TD15:Installer GUI - UI Scaling factor %f\n", double(base));
    _scale = base * _engine->get_dpi_scale();
    _width = int(640.0f * _scale + 0.5f);
    _height = int(480.0f * _scale + 0.5f);

    ULXWindowOptions options;
    options.type = ULX_WINDOW_DIALOG;
    _window = _engine->create_new_ulx_window(sx + (sw - _width) / 2, sy + (sh - _height) / 2, _width, _height, 1.0f,
                                             this, options);
    if (_window < 0) {
        diagnostic_msg("[ ERROR ] TD15:Installer GUI - Unable to create the window\n");
        _engine->post_quit();
        return;
    }
    if (_image)
        _engine->ulx_pixmap_destroy(_image);
    _image = _engine->ulx_pixmap_create(_width, _height, _window);

    mbx::set_title_line1(orvt::installer::texts::product_title());
    _engine->set_ulx_window_title(_window, orvt::installer::texts::window_title());
    _engine->set_ulx_window_on_top(_window);
    _engine->select_ulx_input_events(_window, true);
    char cls[] = "Installer";
    _engine->set_ulx_window_class(cls, _window);
    _engine->set_ulx_window_icon(ULXWindowIcon{ulx_info, 0}, _window);

    PC60::MessageboxManager* mm = manager();
    mm->attach(_window);
    mm->setup(_scale, _scale);
    register_callbacks();
    _engine->show_ulx_window(_window);
    mm->set_visible(true);
    new MBXDialogue(orvt::installer::boxes::kWelcome, orvt::installer::texts::welcome_caption(), "%s",
                    orvt::installer::texts::welcome_message());
    mm->draw();
}

void InstallerGUI::register_callbacks()
{
    ULXEngine* e = _engine;
    e->register_expose_callback(_window, static_expose);
    e->register_configure_callback(_window, static_configure);
    e->register_keypress_callback(_window, static_keypress);
    e->register_keyrelease_callback(_window, static_keyrelease);
    e->register_button_press_callback(_window, static_buttonpress);
    e->register_button_release_callback(_window, static_buttonrelease);
    e->register_double_click_callback(_window, static_doubleclick);
    e->register_motion_notify_callback(_window, static_motion);
    e->register_window_close_callback(_window, static_close);
}

void InstallerGUI::refresh()
{
    PC60::MessageboxManager* mm = manager();
    if (!mm || !_engine)
        return;
    mm->set_drty(false);
    if (!mm->get_visible() || !_image || _window < 0)
        return;
    mm->redraw();
    int x, y, w, h;
    mm->get_invalid_area(&x, &y, &w, &h);
    _engine->ulx_queue_ulx_draw_area(_window, int(float(x) * _scale + 0.5f) + _offset_x,
                                     int(float(y) * _scale + 0.5f) + _offset_y, int(float(w) * _scale + 0.5f),
                                     int(float(h) * _scale + 0.5f));
}

void InstallerGUI::close()
{
    diagnostic_msg("TD15:Installer GUI - Close\n");
    if (PC60::MessageboxManager* mm = manager())
        mm->set_visible(false);
    if (_engine && _window >= 0) {
        _engine->ulx_reset_cursor(_window);
        _engine->ulx_kbd_ungrab();
        _engine->destroy_ulx_window(_window, true);
        _engine->post_quit();
    }
    _window = -1; // "no window", as everywhere in the toolkit
}

void InstallerGUI::show_info(int id, const char* caption, const char* message)
{
    MBXInfoMessage* box = new MBXInfoMessage(id, caption, "%s", message);
    box->draw();
    if (InstallerGUI* g = Instance(false))
        g->refresh();
}

int InstallerGUI::to_logical(int p, int offset) const
{
    return int(float(p - offset) / _scale + 0.5f);
}

void InstallerGUI::close_if_no_box_left()
{
    PC60::MessageboxManager* mm = manager();
    if (_window >= 0 && mm && mm->visible_objects() == 0)
        close();
}

void InstallerGUI::expose(int x, int y, int w, int h)
{
    PC60::MessageboxManager* mm = manager();
    if (!_image || !mm || !mm->get_visible())
        return;
    if (ulx_pixbuf* pb = mm->get_pixbuf())
        _engine->ulx_stretch_blit_pixbuf_CATROM3(pb, _image, x, y, w, h, 0, 0, _scale);
    _engine->ulx_draw_ulx_drawable(_window, _image, x, y, x, y, w, h);
}

void InstallerGUI::key(char* text, unsigned k, unsigned state, bool press)
{
    PC60::MessageboxManager* mm = manager();
    if (!mm)
        return;
    if (press ? mm->key_down(text, k, state, _window) : mm->key_up(text, k, state, _window))
        refresh();
    close_if_no_box_left();
}

void InstallerGUI::button(int x, int y, int b, int kind)
{
    PC60::MessageboxManager* mm = manager();
    if (!mm)
        return;
    const int lx = to_logical(x, _offset_x), ly = to_logical(y, _offset_y);
    const bool changed = kind == 0   ? mm->mouse_down(lx, ly, b, _window)
                         : kind == 1 ? mm->mouse_up(lx, ly, b, _window)
                                     : mm->mouse_double_click(lx, ly, b, _window);
    if (changed)
        refresh();
    close_if_no_box_left();
}

void InstallerGUI::motion(int x, int y)
{
    PC60::MessageboxManager* mm = manager();
    if (!mm)
        return;
    const float dx = _engine->get_mouse_delta_x(double(x)) / _scale;
    const float dy = _engine->get_mouse_delta_y(double(y)) / _scale;
    if (mm->mouse_moved(to_logical(x, _offset_x), to_logical(y, _offset_y), dx, dy))
        refresh();
}

bool InstallerGUI::close_request()
{
    PC60::MessageboxManager* mm = manager();
    if (mm)
        mm->set_busy_cursor(false);
    AD16::InstallerMain* im = AD16::InstallerMain::Instance(false);
    if (mm && im && mm->get_id() != PC60::kBoxExit && im->get_state() != AD16::kStateFinished) {
        im->cancel();
        im->exit_installer();
        refresh();
        while (!_engine->run_once() && mm->get_action() != PC60::kAnswerOk) {
            im->take_signal();
            _clock.wait_ms(1);
        }
    }
    _engine->post_quit();
    return false;
}

void InstallerGUI::static_expose(int x, int y, int w, int h, int, void* ui)
{
    if (InstallerGUI* g = of(ui))
        g->expose(x, y, w, h);
}

void InstallerGUI::static_configure(int height, int width, int, void* ui)
{
    if (InstallerGUI* g = of(ui))
        g->expose(0, 0, width, height);
}

void InstallerGUI::static_keypress(char* text, unsigned k, unsigned state, int, void* ui)
{
    if (InstallerGUI* g = of(ui))
        g->key(text, k, state, true);
}

void InstallerGUI::static_keyrelease(char* text, unsigned k, unsigned state, int, void* ui)
{
    if (InstallerGUI* g = of(ui))
        g->key(text, k, state, false);
}

void InstallerGUI::static_buttonpress(int x, int y, int b, int, void* ui)
{
    if (InstallerGUI* g = of(ui))
        g->button(x, y, b, 0);
}

void InstallerGUI::static_buttonrelease(int x, int y, int b, int, void* ui)
{
    if (InstallerGUI* g = of(ui))
        g->button(x, y, b, 1);
}

void InstallerGUI::static_doubleclick(int x, int y, int b, int, void* ui)
{
    if (InstallerGUI* g = of(ui))
        g->button(x, y, b, 2);
}

void InstallerGUI::static_motion(int x, int y, int, void* ui)
{
    if (InstallerGUI* g = of(ui))
        g->motion(x, y);
}

bool InstallerGUI::static_close(int, void* ui)
{
    InstallerGUI* g = of(ui);
    return g ? g->close_request() : true;
}

} // namespace TD15
