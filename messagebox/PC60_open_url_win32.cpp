// The web-link opener on Windows: the shell's "open" verb. Its result is not reported.
#include "messagebox/PC60_messagebox_manager.h"
#include <windows.h>
#include <shellapi.h>

namespace PC60 {

int MessageboxManager::open_url(const char* url)
{
    if (url)
        ShellExecuteA(nullptr, "open", url, nullptr, nullptr, SW_SHOWNORMAL);
    return 0;
}

} // namespace PC60
