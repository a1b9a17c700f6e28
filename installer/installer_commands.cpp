// Argument vectors, the scripts run as root, and the spawn-and-wait of the copy step.
#include "installer/installer_commands.h"
#include <cerrno>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>

extern char** environ;

namespace orvt::installer {

namespace {

constexpr const char* kScriptName = "orvt-installer";

// The exit statuses as shell variables, from the one table in the header.
std::string exit_codes()
{
    using namespace script_exit;
    return "moved=" + std::to_string(kMoved) + " unsafe=" + std::to_string(kUnsafe) +
           " icon=" + std::to_string(kIconTool) + " menu=" + std::to_string(kMenuTool) +
           " other=" + std::to_string(kOtherToolStatus) + "\n";
}

// Run as root, between the user's choice and the extraction, while another user may change what
// the path names. A folder whose physical path is the confirmed text, and whose every folder up
// to / is owned by root or by the user pkexec names and writable by no one else, cannot be
// swapped by anyone else once the shell stands in it; tar then writes only into ".". stat gives
// the raw mode in hexadecimal because its words for file types follow the locale pkexec passes on.
constexpr const char* kEnterFolder = R"sh(umask 022
asker=
case ${PKEXEC_UID-} in ''|*[!0-9]*) ;; *) asker=$PKEXEC_UID ;; esac
enter() {
  case $1 in /*) ;; *) exit $moved ;; esac
  cd -P -- "$1" 2>/dev/null && [ "$(pwd -P)" = "$1" ] || exit $moved
  local d=$1 s u m
  while :; do
    s=$("$stat" -c '%u %f' -- "$d") || exit $unsafe
    u=${s% *}
    m=$((16#${s#* }))
    (( (m & 8#170000) == 8#040000 && (m & 8#022) == 0 )) || exit $unsafe
    [ "$u" = 0 ] || { [ -n "$asker" ] && [ "$u" = "$asker" ]; } || exit $unsafe
    [ "$d" = / ] && return 0
    d=${d%/*}
    d=${d:-/}
  done
}
)sh";

// $1 stat, $2 tar, $3 payload, $4 folder (made by the user's choice; never created here).
constexpr const char* kPluginBody = R"sh(stat=$1
enter "$4"
exec "$2" -x -z --no-same-owner --no-same-permissions -f "$3" -C .
)sh";

// $1 stat, $2 mkdir, $3 tar, $4 payload, $5 folder, $6 icon tool, $7 menu tool, $8 icon,
// $9 desktop entry. The nearest part of the folder that exists is checked before anything is
// made in it, and the whole folder again before the extraction.
constexpr const char* kApplicationBody = R"sh(stat=$1
case $5 in /*) ;; *) exit $moved ;; esac
have=$5
while [ ! -e "$have" ] && [ ! -L "$have" ]; do have=${have%/*}; have=${have:-/}; done
enter "$have"
if [ "$have" != "$5" ]; then
  rest=${5#"$have"}
  "$2" -p -- "${rest#/}" || exit 1
  enter "$5"
fi
"$3" -x -z --no-same-owner --no-same-permissions -f "$4" -C . || exit 1
[ -n "$6" ] && [ -n "$7" ] || exit 0
"$6" install --size 64 --mode system --context apps "$8" || exit $((icon + ($? < other ? $? : other)))
"$7" install --mode system "$9" || exit $((menu + ($? < other ? $? : other)))
)sh";

} // namespace

const std::string& plugin_script()
{
    static const std::string s = exit_codes() + kEnterFolder + kPluginBody;
    return s;
}

const std::string& application_script()
{
    static const std::string s = exit_codes() + kEnterFolder + kApplicationBody;
    return s;
}

Argv tar_argv(const std::string& tar, const std::string& payload, const std::string& target)
{
    // The option argument of -f and -C is taken whole, even when a path starts with '-'.
    return {tar, "-x", "-z", "--no-same-owner", "--no-same-permissions", "-f", payload, "-C", target};
}

Argv pkexec_tar_argv(const std::string& pkexec, const std::string& bash, const std::string& stat,
                     const std::string& tar, const std::string& payload, const std::string& target)
{
    return {pkexec, bash, "-c", plugin_script(), kScriptName, stat, tar, payload, target};
}

Argv pkexec_application_argv(const std::string& pkexec, const std::string& bash, const std::string& stat,
                             const std::string& mkdir, const std::string& tar, const std::string& icon_tool,
                             const std::string& menu_tool, const std::string& payload, const std::string& target,
                             const std::string& icon, const std::string& entry)
{
    const bool menu = !icon_tool.empty() && !menu_tool.empty();
    return {pkexec,  bash,   "-c",  application_script(), kScriptName,           stat,  mkdir,
            tar,     payload, target, menu ? icon_tool : "", menu ? menu_tool : "", icon, entry};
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

StepOutcome privileged_outcome(RunResult result, int wait_status)
{
    using W = StepOutcome::What;
    using namespace script_exit;
    if (result == RunResult::ok)
        return {W::done, 0};
    if (result == RunResult::dismissed)
        return {W::dismissed, 0};
    if (result != RunResult::failed || !WIFEXITED(wait_status))
        return {W::failed, 0};
    const int code = WEXITSTATUS(wait_status);
    if (code == kMoved)
        return {W::folder_moved, 0};
    if (code == kUnsafe)
        return {W::folder_unsafe, 0};
    if (code > kIconTool && code <= kIconTool + kOtherToolStatus)
        return {W::icon_failed, code - kIconTool};
    if (code > kMenuTool && code <= kMenuTool + kOtherToolStatus)
        return {W::menu_failed, code - kMenuTool};
    return {W::failed, 0};
}

} // namespace orvt::installer
