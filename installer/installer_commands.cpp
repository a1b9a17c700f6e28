// Argument vectors and the spawn-and-wait of the copy step.
#include "installer/installer_commands.h"
#include <cerrno>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>

extern char** environ;

namespace orvt::installer {

const char kPluginScript[] = "umask 022 && exec \"$1\" -x -z --no-same-owner --no-same-permissions -f \"$2\" -C \"$3\"";

const char kApplicationScript[] =
    "umask 022 && \"$1\" -p -- \"$4\" && "
    "\"$2\" -x -z --no-same-owner --no-same-permissions -f \"$3\" -C \"$4\" && "
    "if [ -n \"$5\" ] && [ -n \"$6\" ]; then "
    "\"$5\" install --size 64 --mode system --context apps \"$7\" && "
    "\"$6\" install --mode system \"$8\"; fi";

namespace {
constexpr const char* kScriptName = "orvt-installer";
}

Argv tar_argv(const std::string& tar, const std::string& payload, const std::string& target)
{
    // The option argument of -f and -C is taken whole, even when a path starts with '-'.
    return {tar, "-x", "-z", "--no-same-owner", "--no-same-permissions", "-f", payload, "-C", target};
}

Argv pkexec_tar_argv(const std::string& pkexec, const std::string& bash, const std::string& tar,
                     const std::string& payload, const std::string& target)
{
    return {pkexec, bash, "-c", kPluginScript, kScriptName, tar, payload, target};
}

Argv pkexec_application_argv(const std::string& pkexec, const std::string& bash, const std::string& mkdir,
                             const std::string& tar, const std::string& icon_tool, const std::string& menu_tool,
                             const std::string& payload, const std::string& target, const std::string& icon,
                             const std::string& entry)
{
    const bool menu = !icon_tool.empty() && !menu_tool.empty();
    return {pkexec,  bash,   "-c",   kApplicationScript,          kScriptName,           mkdir,
            tar,     payload, target, menu ? icon_tool : "", menu ? menu_tool : "", icon,
            entry};
}

RunResult run_and_wait(const Argv& argv, bool through_pkexec, int* status)
{
    if (status)
        *status = -1;
    if (argv.empty() || argv[0].empty() || argv[0][0] != '/')
        return RunResult::not_started;
    std::vector<char*> args;
    for (const std::string& a : argv)
        args.push_back(const_cast<char*>(a.c_str()));
    args.push_back(nullptr);
    // posix_spawn has no umask of its own: the child inherits ours, set around the call (the
    // installer runs on one thread).
    const mode_t old = umask(022);
    pid_t pid = -1;
    const int rc = posix_spawn(&pid, args[0], nullptr, nullptr, args.data(), environ);
    umask(old);
    if (rc != 0)
        return RunResult::not_started;
    int st = 0;
    while (waitpid(pid, &st, 0) < 0) {
        if (errno != EINTR)
            return RunResult::failed;
    }
    if (status)
        *status = st;
    if (WIFEXITED(st) && WEXITSTATUS(st) == 0)
        return RunResult::ok;
    if (through_pkexec && WIFEXITED(st) && (WEXITSTATUS(st) == 126 || WEXITSTATUS(st) == 127))
        return RunResult::dismissed;
    return RunResult::failed;
}

} // namespace orvt::installer
