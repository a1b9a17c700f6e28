// The pop-up panel's window on Windows: a frameless dialog window the toolkit centres itself.
#include "UCP/DS49_panel_window.h"
#include "UCP/DS49_user_control_panel.h"
#include "ULX/ulx_engine/ULX_backend_win32.h"
#include "messagebox/MBX_texts.h"

namespace DS49::panel_window {

// Supplies the Windows side of the panel's seam, called by ucxopen in order: screen, create,
// decorate, callbacks. Outputs left at zero count as no display. Creation passes only the size,
// since the toolkit picks the position.
bool screen(ULXEngine* e, int* sx, int* sy, int* sw, int* sh)
{
    e->ulx_get_screen_geometry(sx, sy, sw, sh, 0);
    return *sw > 0 && *sh > 0;
}

int create(ULXEngine* e, const PanelGeometry& g, void* ui)
{
    return e->backend().create_new_ulx_dialog_window(g.width, g.height, 1.0f, ui);
}

void decorate(ULXEngine* e, int window, int mode)
{
    e->set_ulx_window_title(window, mbx::window_title());
    e->select_ulx_input_events(window, true);
    // Mode 3 takes 262, modes 2 and 4 take 261, and the rest, 0 included, take 260.
    const int icon = mode == kOpenWarning || mode == kOpenExit ? 261 : mode == kOpenError ? 262 : 260;
    e->set_ulx_window_icon(ULXWindowIcon{nullptr, icon}, window);
}

void register_platform_callbacks(ULXEngine*, int) {}

// False sends ucxopen's mode 4 on to its default case, the About box.
bool exit_dialogue_available() { return false; }

} // namespace DS49::panel_window
