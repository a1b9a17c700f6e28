// The plug-ins' answer routine: the About box's link opens the maker's site (an error box stays
// up when the opener fails); every box closes after its first answer. A deliverable with an
// answer routine of its own (the standalone application, the installers) links its definition
// ahead of this library, and this file is then not taken from the archive.
#include "messagebox/PC60_messagebox_manager.h"

namespace PC60 {

int MessageboxManager::handler_proc(MBXObject* box, int action)
{
    _objectAction = action;
    answer_about_link(box, action);
    return -1;
}

} // namespace PC60
