// The About box's link, shared by the plug-ins' answer routine and the application's.
#include "messagebox/MBX_kinds.h"
#include "messagebox/MBX_texts.h"
#include "messagebox/PC60_messagebox_manager.h"
#include "ULX/ulx_diagnostic/ULX_diagnostic.h"

namespace PC60 {

void MessageboxManager::answer_about_link(MBXObject* box, int action)
{
    if (!box || box->get_id() != kBoxAbout || action != kAnswerLink || open_url(mbx::link_address()) == 0)
        return;
    MBXErrorMessage* error = new MBXErrorMessage(
        kBoxErrorBrowser, "Error opening web browser",
        "An error occurred while attempting to open the\ndefault web browser. \n\n[%s] Failed starting xdg-open",
        ulx_build_tag);
    error->draw();
}

} // namespace PC60
