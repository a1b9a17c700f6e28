// The application's answer routine: the plug-ins' one (the About box's link), and Ok on the exit
// confirmation quits. Compiled into each application ahead of the message-box library, whose
// plug-in routine is then not taken.
#include "ULX/ulx_diagnostic/ULX_diagnostic.h"
#include "messagebox/MBX_kinds.h"
#include "messagebox/MBX_texts.h"
#include "messagebox/PC60_messagebox_manager.h"
#include "standalone/shell/app_shell.h"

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
    if (box && box->get_id() == kBoxExit && action == kAnswerOk) EC40::pcxmain_post_quit();
    return -1;
}

} // namespace PC60
