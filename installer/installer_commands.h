// The programs the copy step starts, as argument vectors: nothing is ever parsed by a shell
// from a path. bash runs a constant script with the tools and paths as its positional
// arguments, as the user for a plug-in folder the user can write, else through pkexec, where
// the script run as root first checks the install folder itself. Either way the payload is
// extracted into a private folder made inside the install folder and then renamed into place.
// The script tells what happened by its exit status (script_outcome).
#pragma once
#include <string>
#include <vector>

namespace orvt::installer {

using Argv = std::vector<std::string>;

// The system programs a script runs, each by its absolute path.
struct ScriptTools {
    std::string bash, stat, mkdir, mktemp, mv, rm, tar;
};

// Looks each tool up in folders (see find_executable); the name of the first one missing, or
// null when all were found.
const char* find_script_tools(const char* const* folders, int count, ScriptTools* out);

// A plug-in into a folder the user can write: bash runs the script as the user.
Argv user_plugin_argv(const ScriptTools& tools, const std::string& payload, const std::string& target);
// The same through pkexec, for a plug-in folder the user cannot write.
Argv pkexec_plugin_argv(const std::string& pkexec, const ScriptTools& tools, const std::string& payload,
                        const std::string& target);
// The application: make the folder, extract, then (when both tools are given, else empty)
// install the icon and the desktop entry system-wide.
Argv pkexec_application_argv(const std::string& pkexec, const ScriptTools& tools, const std::string& icon_tool,
                             const std::string& menu_tool, const std::string& payload, const std::string& target,
                             const std::string& icon, const std::string& entry);

// The constant scripts bash runs ($0 is a fixed name, the rest positional).
const std::string& user_plugin_script();
const std::string& plugin_script(); // run as root
const std::string& application_script();

// Exit statuses of the scripts besides 0 and 1 (a step failed; what it wrote to its standard
// error says why); all clear of pkexec's own 126 and 127.
namespace script_exit {
// The folder is not the one confirmed: its path leads through a link, or it is gone.
inline constexpr int kMoved = 100;
// It or a folder above it is owned by neither root nor the user who asked, or others may write it.
inline constexpr int kUnsafe = 101;
// The icon or the menu tool failed: these plus its status (1 to 14, 15 for any other).
inline constexpr int kIconTool = 64;
inline constexpr int kMenuTool = 80;
inline constexpr int kOtherToolStatus = 15;
} // namespace script_exit

enum class RunResult { ok, failed, not_started, dismissed };

// The most of a program's standard error that run_and_wait keeps.
inline constexpr size_t kMaxErrorText = 4096;

// Starts argv[0] (an absolute path) with posix_spawn under umask 022 and waits for it.
// With pkexec, exit 126 (dialog dismissed) and 127 (not authorised) are `dismissed`.
// status receives the raw wait status (-1 when the program did not start); error_text, when
// given, the start of what the program wrote to its standard error.
RunResult run_and_wait(const Argv& argv, bool through_pkexec, int* status, std::string* error_text = nullptr);

// What the copy step did, for the box that reports it.
struct StepOutcome {
    enum class What {
        done,
        failed,        // did not start, was killed, or one of its steps failed (reason)
        dismissed,     // pkexec's dialog dismissed or the user not authorised
        folder_moved,  // refused before anything was written (script_exit::kMoved)
        folder_unsafe, // refused before anything was written (script_exit::kUnsafe)
        icon_failed,   // the application is in place; no icon, no menu entry
        menu_failed,   // the application and its icon are in place; no menu entry
        no_menu_tools, // the application is in place; no icon or menu entry: missing names the tools
    };
    What what = What::failed;
    int tool_status = 0; // icon_failed, menu_failed: the tool's exit status (kOtherToolStatus: another end)
    std::string reason;  // failed: what the step's programs wrote to their standard error
    std::vector<std::string> missing; // tools not found: the one that stopped the step, or the menu tools
};

// What a run of one of the scripts did, by its result and wait status.
StepOutcome script_outcome(RunResult result, int wait_status);

} // namespace orvt::installer
