// The pop-up panel's window on X11.
#include "UCP/DS49_panel_window.h"
#include "UCP/DS49_user_control_panel.h"
#include "ULX/ulx_engine/ULX_backend_x11.h"
#include "messagebox/MBX_texts.h"
#include "ULX/ulx_diagnostic/ULX_diagnostic.h"
#include "ULX/ulx_images/ULX_images.h"
#include <cstring>

namespace DS49::panel_window {

// Supplies the X11 side of the panel's seam, which ucxopen calls in order: screen, create,
// decorate, callbacks. The display connection has to be open before the geometry can be asked for,
// so screen opens it first and reports failure if that does not work. Unlike on Windows, the
// computed position is used.
bool screen(ULXEngine* e, int* sx, int* sy, int* sw, int* sh)
{
    if (!e->open_display_connection())
        return false;
    e->ulx_get_screen_geometry(sx, sy, sw, sh, 0);
    return *sw > 0 && *sh > 0;
}

int create(ULXEngine* e, const PanelGeometry& g, void* ui)
{
    ULXWindowOptions options;
    options.type = ULX_WINDOW_DIALOG | ULX_WINDOW_UNDECORATED;
    return e->create_new_ulx_window(g.x, g.y, g.width, g.height, 1.0f, ui, options);
}

void decorate(ULXEngine* e, int window, int mode)
{
    e->set_ulx_window_title(window, mbx::window_title());
    e->backend().set_ulx_window_on_top(window);
    e->select_ulx_input_events(window, true);
    char cls[64];
    // strncpy writes no terminator when the tag fills the space, so the last byte is set by hand;
    // at most 63 characters survive.
    std::strncpy(cls, ulx_build_tag, sizeof cls - 1);
    cls[sizeof cls - 1] = 0;
    e->backend().set_ulx_window_class(cls, window);
    const unsigned char* icon = mode == kOpenWarning || mode == kOpenExit ? ulx_warning
                                : mode == kOpenError                      ? ulx_error
                                                                          : ulx_info;
    // Here the icon travels as image data and the number stays 0.
    e->set_ulx_window_icon(ULXWindowIcon{icon, 0}, window);
}

void register_platform_callbacks(ULXEngine* e, int window)
{
    e->register_selection_callback(window, UserControlPanel::static_selection_callback);
}

bool exit_dialogue_available() { return true; }

} // namespace DS49::panel_window
