// The About box as a service of the module: the editor asks for it when INFO is released, and
// whatever the module provides (the dialogs' pop-up panel) answers. Without a provider INFO only
// shows the version line.
#pragma once

namespace orvt::editor {

// product_code: the code of the editor that asks ("ORV731EA").
using AboutOpener = void (*)(const char* product_code);

// Set once when the module starts (null withdraws it); read on the editor's thread.
void set_about_opener(AboutOpener open);
void open_about(const char* product_code);

// The provider every module registers: the About box in the pop-up panel, whichever of the
// module's editors asks.
void open_about_in_popup_panel(const char* product_code);

}  // namespace orvt::editor
