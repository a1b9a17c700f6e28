// The plug-ins' answer routine: the About box's link opens the maker's site (an error box stays
// up when the opener fails); every box closes after its first answer. A deliverable with an
// answer routine of its own (the standalone application, the installers) links its definition
// ahead of this library, and this file is then not taken from the archive.
#include "messagebox/MBX_kinds.h"
#include "messagebox/MBX_texts.h"
#include "messagebox/PC60_messagebox_manager.h"
#include "ULX/ulx_diagnostic/ULX_diagnostic.h"

namespace PC60 {

int MessageboxManager::handler_proc(MBXObject* box, int action)
{
    _objectAction = action;
    if (box && box->get_id() == kBoxAbout && action == kAnswerLink && open_url(mbx::link_address()) != 0) {
        MBXErrorMessage* error = new MBXErrorMessage(
            kBoxErrorBrowser, "Error opening web browser",
            "An error occurred while attempting to open the\ndefault web browser. \n\n[%s] Failed starting xdg-open",
            ulx_build_tag);
        error->draw();
    }
    return -1;
}

} // namespace PC60
