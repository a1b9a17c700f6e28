// X11 reports the left button as 1 and wheel notches as buttons 4 and 5.
#include "editor/panel_editor.h"

namespace orvt::editor {
const ButtonCodes kPlatformButtons = kX11Buttons;
}
