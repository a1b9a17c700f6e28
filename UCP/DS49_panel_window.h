// The pop-up panel's platform seam: the screen it opens on and its window.
#pragma once
#include "UCP/DS49_panel_geometry.h"
#include "ULX/ulx_engine/ULX_engine.h"

namespace DS49::panel_window {

// The monitor under the pointer (X11) or the desktop (Windows); false without a display.
bool screen(ULXEngine* e, int* sx, int* sy, int* sw, int* sh);
// A fixed-size dialog window without decorations (X11 at the geometry's position; Windows
// centres it on the work area); -1 when none can be made.
int create(ULXEngine* e, const PanelGeometry& g, void* ui);
// Title, class, icon of the open mode, keep-on-top and pointer motion without a button.
void decorate(ULXEngine* e, int window, int mode);
void register_platform_callbacks(ULXEngine* e, int window);
// Mode 4 shows the exit confirmation on Linux; the Windows builds show the About box.
bool exit_dialogue_available();

} // namespace DS49::panel_window
