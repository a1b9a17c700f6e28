// Argument vectors, the scripts of the copy step, and the spawn-and-wait that runs them.
#include "installer/installer_commands.h"
#include "installer/installer_system.h"
#include <algorithm>
#include <cerrno>
#include <fcntl.h>
#include <poll.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>
#include <utility>

extern char** environ;

namespace orvt::installer {

namespace {

constexpr const char* kScriptName = "orvt-installer";

// The exit statuses as shell variables, from the one table in the header, and the tools by
// their place among the positional arguments.
std::string prologue()
{
    using namespace script_exit;
    return "moved=" + std::to_string(kMoved) + " unsafe=" + std::to_string(kUnsafe) +
           " icon=" + std::to_string(kIconTool) + " menu=" + std::to_string(kMenuTool) +
           " other=" + std::to_string(kOtherToolStatus) + "\n" +
           "umask 022\nstat=$1 mkdir=$2 mktemp=$3 mv=$4 rm=$5 tar=$6 payload=$7\n";
}

// The physical path of the current folder into $here. A command substitution drops every
// trailing line feed, and a folder's name may end in one: the x after pwd's own keeps them.
constexpr const char* kHere = R"sh(set_here() { here=$(pwd -P; printf x); here=${here%x}; here=${here%$'\n'}; }
)sh";

// Run as root, between the user's choice and the extraction, while another user may change what
// the path names. A folder whose physical path is the confirmed text, and whose every folder up
// to / is owned by root or by the user pkexec names and writable by no one else, cannot be
// swapped by anyone else once the shell stands in it. stat gives the raw mode in hexadecimal
// because its words for file types follow the locale pkexec passes on.
constexpr const char* kEnterFolder = R"sh(asker=
case ${PKEXEC_UID-} in ''|*[!0-9]*) ;; *) asker=$PKEXEC_UID ;; esac
enter() {
  case $1 in /*) ;; *) exit $moved ;; esac
  cd -P -- "$1" 2>/dev/null || exit $moved
  set_here
  [ "$here" = "$1" ] || exit $moved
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

// Puts the payload's entries into the folder the shell stands in without writing through
// anything already there, whoever owns it: tar fills a fresh folder of our own made here (mode
// 0700: no one else can enter it, so no one can swap what tar writes into), then each entry's
// old copy is moved into that folder and the new one renamed into its place. A rename neither
// follows a link nor enters what it moves, and rm removes the old copies, out of everyone
// else's reach, without following links. Our folder is checked once we stand in it, since
// whoever may write the install folder could have put something else at its name. An old copy
// that cannot be put back after a failed rename stays in our folder rather than being lost.
constexpr const char* kInstallHere = R"sh(install_here() {
  local dest stage entry name failed= kept=
  set_here
  dest=${here%/}
  stage=$("$mktemp" -d .orvt-install.XXXXXXXXXX) || exit 1
  cd -P -- "$stage" 2>/dev/null && set_here && [ "$here" = "$dest/$stage" ] &&
    [ "$("$stat" -c '%u %a' -- .)" = "$EUID 700" ] || { echo "$stage: not the folder the installer made" >&2; exit 1; }
  shopt -s nullglob dotglob
  if "$mkdir" new old && "$tar" -x -z --no-same-owner --no-same-permissions -f "$payload" -C new; then
    for entry in new/*; do
      name=${entry#new/}
      if [ -e "../$name" ] || [ -L "../$name" ]; then
        "$mv" -f -T -- "../$name" "old/$name" || { failed=1; break; }
      fi
      if ! "$mv" -f -T -- "$entry" "../$name"; then
        if [ -e "old/$name" ] || [ -L "old/$name" ]; then
          "$mv" -f -T -- "old/$name" "../$name" || kept="$dest/$stage/old/$name"
        fi
        failed=1
        break
      fi
    done
  else
    failed=1
  fi
  if [ -n "$kept" ]; then
    "$rm" -rf -- new
    echo "The old copy was kept in $kept" >&2
    exit 1
  fi
  "$rm" -rf -- new old
  cd .. && "$rm" -d -- "$stage"
  [ -z "$failed" ] || exit 1
}
)sh";

// $8 folder, which the user can write.
constexpr const char* kUserPluginBody = R"sh(case $8 in /*) ;; *) exit $moved ;; esac
cd -P -- "$8" 2>/dev/null || exit $moved
install_here
)sh";

// $8 folder (made by the user's choice; never created here).
constexpr const char* kPluginBody = R"sh(enter "$8"
install_here
)sh";

// $8 folder, $9 icon tool, $10 menu tool, $11 icon, $12 desktop entry. The nearest part of the
// folder that exists is checked before anything is made in it, and the whole folder again
// before the extraction.
constexpr const char* kApplicationBody = R"sh(case $8 in /*) ;; *) exit $moved ;; esac
have=$8
while [ ! -e "$have" ] && [ ! -L "$have" ]; do have=${have%/*}; have=${have:-/}; done
enter "$have"
if [ "$have" != "$8" ]; then
  rest=${8#"$have"}
  "$mkdir" -p -- "${rest#/}" || exit 1
  enter "$8"
fi
install_here
[ -n "$9" ] && [ -n "${10}" ] || exit 0
"$9" install --size 64 --mode system --context apps "${11}" || exit $((icon + ($? < other ? $? : other)))
"${10}" install --mode system "${12}" || exit $((menu + ($? < other ? $? : other)))
)sh";

Argv with_tools(Argv head, const ScriptTools& t, const std::string& payload)
{
    for (const std::string* s : {&t.stat, &t.mkdir, &t.mktemp, &t.mv, &t.rm, &t.tar, &payload})
        head.push_back(*s);
    return head;
}

} // namespace

const std::string& user_plugin_script()
{
    static const std::string s = prologue() + kHere + kInstallHere + kUserPluginBody;
    return s;
}

const std::string& plugin_script()
{
    static const std::string s = prologue() + kHere + kEnterFolder + kInstallHere + kPluginBody;
    return s;
}

const std::string& application_script()
{
    static const std::string s = prologue() + kHere + kEnterFolder + kInstallHere + kApplicationBody;
    return s;
}

const char* find_script_tools(const char* const* folders, int count, ScriptTools* out)
{
    const std::pair<const char*, std::string*> tools[] = {
        {"bash", &out->bash}, {"stat", &out->stat}, {"mkdir", &out->mkdir}, {"mktemp", &out->mktemp},
        {"mv", &out->mv},     {"rm", &out->rm},     {"tar", &out->tar},
    };
    for (const auto& [name, path] : tools) {
        const char* folder = find_executable(name, folders, count);
        if (!folder)
            return name;
        *path = std::string(folder) + name;
    }
    return nullptr;
}

Argv user_plugin_argv(const ScriptTools& tools, const std::string& payload, const std::string& target)
{
    Argv a = with_tools({tools.bash, "-c", user_plugin_script(), kScriptName}, tools, payload);
    a.push_back(target);
    return a;
}

Argv pkexec_plugin_argv(const std::string& pkexec, const ScriptTools& tools, const std::string& payload,
                        const std::string& target)
{
    Argv a = with_tools({pkexec, tools.bash, "-c", plugin_script(), kScriptName}, tools, payload);
    a.push_back(target);
    return a;
}

Argv pkexec_application_argv(const std::string& pkexec, const ScriptTools& tools, const std::string& icon_tool,
                             const std::string& menu_tool, const std::string& payload, const std::string& target,
                             const std::string& icon, const std::string& entry)
{
    const bool menu = !icon_tool.empty() && !menu_tool.empty();
    Argv a = with_tools({pkexec, tools.bash, "-c", application_script(), kScriptName}, tools, payload);
    for (const std::string& s : {target, menu ? icon_tool : "", menu ? menu_tool : "", icon, entry})
        a.push_back(s);
    return a;
}

namespace {

enum class Read { more, empty, end };

// Reads what fd holds, keeping up to kMaxErrorText bytes of it in text.
Read read_some(int fd, std::string* text)
{
    char buf[1024];
    const ssize_t n = read(fd, buf, sizeof buf);
    if (n > 0) {
        if (text && text->size() < kMaxErrorText)
            text->append(buf, std::min(size_t(n), kMaxErrorText - text->size()));
        return Read::more;
    }
    if (n < 0 && errno == EINTR)
        return Read::more;
    return n < 0 && (errno == EAGAIN || errno == EWOULDBLOCK) ? Read::empty : Read::end;
}

enum class Waited { ended, not_yet, lost };

// Reads the child's standard error from fd while it runs, so that it never blocks on a full
// pipe, until the pipe ends or the child does (st its wait status then). Once the child has
// ended, everything it wrote is in the pipe: a program it left running, which may keep the pipe
// open, is not waited for.
Waited read_until_end(pid_t pid, int fd, int* st, std::string* text)
{
    for (;;) {
        pollfd p{fd, POLLIN, 0};
        poll(&p, 1, 100);
        const pid_t w = waitpid(pid, st, WNOHANG);
        if (w < 0 && errno != EINTR)
            return Waited::lost;
        Read r;
        while ((r = read_some(fd, text)) == Read::more) {
        }
        if (w == pid)
            return Waited::ended;
        if (r == Read::end)
            return Waited::not_yet;
    }
}

} // namespace

RunResult run_and_wait(const Argv& argv, bool through_pkexec, int* status, std::string* error_text)
{
    if (status)
        *status = -1;
    if (error_text)
        error_text->clear();
    if (argv.empty() || argv[0].empty() || argv[0][0] != '/')
        return RunResult::not_started;
    std::vector<char*> args;
    for (const std::string& a : argv)
        args.push_back(const_cast<char*>(a.c_str()));
    args.push_back(nullptr);
    // Asked for, the child's standard error comes to us through a pipe whose ends no other
    // child keeps; only our end is non-blocking.
    int err[2] = {-1, -1};
    if (error_text && (pipe2(err, O_CLOEXEC) != 0 || fcntl(err[0], F_SETFL, O_NONBLOCK) != 0)) {
        for (int fd : err)
            if (fd >= 0)
                close(fd);
        return RunResult::not_started;
    }
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    if (error_text)
        posix_spawn_file_actions_adddup2(&actions, err[1], STDERR_FILENO);
    // posix_spawn has no umask of its own: the child inherits ours, set around the call (the
    // installer runs on one thread).
    const mode_t old = umask(022);
    pid_t pid = -1;
    const int rc = posix_spawn(&pid, args[0], &actions, nullptr, args.data(), environ);
    umask(old);
    posix_spawn_file_actions_destroy(&actions);
    if (error_text)
        close(err[1]);
    int st = 0;
    const Waited waited = rc != 0 ? Waited::lost : error_text ? read_until_end(pid, err[0], &st, error_text) : Waited::not_yet;
    if (error_text)
        close(err[0]);
    if (rc != 0)
        return RunResult::not_started;
    if (waited == Waited::lost)
        return RunResult::failed;
    while (waited == Waited::not_yet && waitpid(pid, &st, 0) < 0) {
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

StepOutcome script_outcome(RunResult result, int wait_status)
{
    using W = StepOutcome::What;
    using namespace script_exit;
    StepOutcome o;
    o.what = W::failed;
    if (result == RunResult::ok)
        o.what = W::done;
    else if (result == RunResult::dismissed)
        o.what = W::dismissed;
    if (result != RunResult::failed || !WIFEXITED(wait_status))
        return o;
    const int code = WEXITSTATUS(wait_status);
    if (code == kMoved)
        o.what = W::folder_moved;
    else if (code == kUnsafe)
        o.what = W::folder_unsafe;
    else if (code > kIconTool && code <= kIconTool + kOtherToolStatus)
        o = {W::icon_failed, code - kIconTool, {}, {}};
    else if (code > kMenuTool && code <= kMenuTool + kOtherToolStatus)
        o = {W::menu_failed, code - kMenuTool, {}, {}};
    return o;
}

} // namespace orvt::installer
