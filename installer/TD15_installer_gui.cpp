// The installer's window: opening it on the monitor, closing it, and its close request.
#include "installer/TD15_installer_gui.h"
#include "installer/AD16_installer_main.h"
#include "installer/installer_boxes.h"
#include "installer/installer_texts.h"
#include "messagebox/MBX_dialogue.h"
#include "messagebox/MBX_kinds.h"
#include "messagebox/MBX_texts.h"
#include "messagebox/PC60_messagebox_manager.h"
#include "ULX/ulx_diagnostic/ULX_diagnostic.h"
#include "ULX/ulx_engine/ULX_backend_x11.h"
#include "ULX/ulx_images/ULX_images.h"
#include <unistd.h>

namespace TD15 {

namespace {
// Set by Instance(true) and cleared by the destructor, so Instance(false) gives null both before
// the window object exists and after its last release.
InstallerGUI* g_instance = nullptr;
PC60::MessageboxManager* manager() { return PC60::MessageboxManager::Instance(false); }
} // namespace

InstallerGUI* InstallerGUI::Instance(bool create)
{
    if (!g_instance && create)
        g_instance = new InstallerGUI();
    return g_instance;
}

InstallerGUI::InstallerGUI() : PC60::BoxWindow(this, false) { diagnostic_msg("TD15:Installer GUI - Starting\n"); }

InstallerGUI::~InstallerGUI()
{
    diagnostic_msg("TD15:Installer GUI - Closing application window\n");
    // A negative _window means there is none. close() leaves -1 behind, so a window it has already
    // destroyed is not destroyed again here.
    if (_mUIEngine && _window >= 0)
        _mUIEngine->destroy_ulx_window(_window, true);
    diagnostic_msg("TD15:Installer GUI - Unloading backing pixmap store\n");
    destroy_image();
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
    // The engine is kept even when the display fails to open; the return value alone tells the
    // caller about that.
    _mUIEngine = engine;
    if (engine && engine->open_display_connection())
        return true;
    diagnostic_msg("[ ERROR ] TD15:Installer GUI - Unable to open display connection\n");
    return false;
}

void InstallerGUI::open()
{
    ULXEngine* e = _mUIEngine;
    int sx = 0, sy = 0, sw = 0, sh = 0;
    e->ulx_get_screen_geometry(&sx, &sy, &sw, &sh, 1);
    diagnostic_msg("TD15:Installer GUI - Screen size %d X %d\n", sw, sh);
    const float base = PC60::box_window_base_scale(sw, sh);
    diagnostic_msg("TD15:Installer GUI - UI Scaling factor %f\n", double(base));
    set_size(PC60::box_window_size(base * e->get_dpi_scale()));

    ULXWindowOptions options;
    options.type = ULX_WINDOW_DIALOG;
    // The monitor's own offset is added so the window is centred on that monitor and not on the
    // whole desktop: with sx 1920, sw 1920 and a width of 600, x is 1920 + 660 = 2580. The width
    // and height must be settled before this call.
    _window = e->create_new_ulx_window(sx + (sw - _mUIWidth) / 2, sy + (sh - _mUIHeight) / 2, _mUIWidth, _mUIHeight,
                                       1.0f, this, options);
    if (_window < 0) {
        diagnostic_msg("[ ERROR ] TD15:Installer GUI - Unable to create the window\n");
        // open() returns nothing, so a failed window is reported by asking the engine to quit.
        e->post_quit();
        return;
    }
    make_image();

    mbx::set_title_line1(orvt::installer::texts::product_title());
    e->set_ulx_window_title(_window, orvt::installer::texts::window_title());
    e->backend().set_ulx_window_on_top(_window);
    e->select_ulx_input_events(_window, true);
    char cls[] = "Installer";
    e->backend().set_ulx_window_class(cls, _window);
    e->set_ulx_window_icon(ULXWindowIcon{ulx_info, 0}, _window);

    show_manager();
    // The kWelcome id is what handler_proc matches to start the install or, for a plug-in, the
    // folder choice.
    new MBXDialogue(orvt::installer::boxes::kWelcome, orvt::installer::texts::welcome_caption(), "%s",
                    orvt::installer::texts::welcome_message());
    manager()->draw();
}

void InstallerGUI::close()
{
    diagnostic_msg("TD15:Installer GUI - Close\n");
    if (PC60::MessageboxManager* mm = manager())
        mm->set_visible(false);
    if (_mUIEngine && _window >= 0) {
        destroy_window();
        _mUIEngine->post_quit();
    }
    _window = -1; // "no window", as everywhere in the toolkit
}

void InstallerGUI::show_info(int id, const char* caption, const char* message)
{
    // The message goes in as an argument to "%s", so a percent sign in it is not read as a format.
    MBXInfoMessage* box = new MBXInfoMessage(id, caption, "%s", message);
    box->draw();
    if (InstallerGUI* g = Instance(false))
        g->refresh();
}

bool InstallerGUI::window_close_handler()
{
    PC60::MessageboxManager* mm = manager();
    if (mm)
        mm->set_busy_cursor(false);
    AD16::InstallerMain* im = AD16::InstallerMain::Instance(false);
    // Once the files are in place there is nothing left to warn of: the window's close quits,
    // and the steps still under way end first.
    if (mm && im && mm->get_id() != PC60::kBoxExit && im->get_state() != AD16::kStateFinished &&
        !im->files_in_place()) {
        im->cancel();
        im->exit_installer();
        refresh();
        // This nested loop pumps the engine while the exit box waits, until run_once() returns
        // true or the answer is OK. Signal handlers only record, so take_signal() has to be called
        // here too for a signal to take effect meanwhile. The 1 ms wait keeps the loop from
        // spinning.
        while (!_mUIEngine->run_once() && mm->get_action() != PC60::kAnswerOk) {
            im->take_signal();
            _clock.wait_ms(1);
        }
    }
    _mUIEngine->post_quit();
    return false;
}

} // namespace TD15
