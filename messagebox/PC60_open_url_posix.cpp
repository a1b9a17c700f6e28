// The web-link opener on Linux: xdg-open started directly with the address as its one argument.
// Inside a host the process must stay as it was: the opener gets a copy of the environment
// without LD_LIBRARY_PATH (a host's private libraries must not leak into the browser), the
// host's own environment is never touched, and the child is reaped here.
#include "messagebox/PC60_messagebox_manager.h"
#include "messagebox/PC60_open_url.h"
#include "ULX/ulx_diagnostic/ULX_diagnostic.h"
#include <cerrno>
#include <cstring>
#include <spawn.h>
#include <sys/wait.h>
#include <vector>

extern char** environ;

namespace PC60 {

std::vector<char*> opener_environment(char** env)
{
    static const char kDrop[] = "LD_LIBRARY_PATH=";
    std::vector<char*> out;
    for (char** e = env; e && *e; ++e)
        if (std::strncmp(*e, kDrop, sizeof kDrop - 1) != 0)
            out.push_back(*e);
    out.push_back(nullptr);
    return out;
}

int run_url_opener(const char* opener, const char* url)
{
    std::vector<char*> env = opener_environment(environ);
    char* argv[] = {const_cast<char*>(opener), const_cast<char*>(url), nullptr};
    pid_t pid = -1;
    const int rc = posix_spawnp(&pid, opener, nullptr, nullptr, argv, env.data());
    if (rc != 0)
        return 127; // as a shell reports a command it cannot start
    int status = 0;
    pid_t got;
    do {
        got = waitpid(pid, &status, 0);
    } while (got < 0 && errno == EINTR);
    if (got < 0)
        return errno == ECHILD ? 0 : 1; // a host that ignores SIGCHLD reaps for us: no status to read
    if (WIFEXITED(status))
        return WEXITSTATUS(status);
    return 128 + (WIFSIGNALED(status) ? WTERMSIG(status) : 0);
}

int MessageboxManager::open_url(const char* url)
{
    diagnostic_msg("PC60:Messagebox Manager - Attempting to launch default browser using xdg-open...\n");
    const int status = url ? run_url_opener("xdg-open", url) : 1;
    if (status != 0)
        diagnostic_msg("ERROR: %s\n", "Failed starting xdg-open");
    return status;
}

} // namespace PC60
