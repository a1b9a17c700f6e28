// The application's answer routine: the plug-ins' one (the About box's link), and Ok on the exit
// confirmation quits. Compiled into each application ahead of the message-box library, whose
// plug-in routine is then not taken.
#include "messagebox/MBX_kinds.h"
#include "messagebox/PC60_messagebox_manager.h"
#include "standalone/shell/app_shell.h"

namespace PC60 {

int MessageboxManager::handler_proc(MBXObject* box, int action)
{
    _objectAction = action;
    answer_about_link(box, action);
    if (box && box->get_id() == kBoxExit && action == kAnswerOk) EC40::pcxmain_post_quit();
    return -1;
}

} // namespace PC60
