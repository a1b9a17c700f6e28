// The Windows back end reports the left button as 0 and wheel notches as 2 and 3.
#include "editor/panel_editor.h"

namespace orvt::editor {
const ButtonCodes kPlatformButtons = kWin32Buttons;
}
