// The programs the copy step starts, as argument vectors: nothing is ever parsed by a shell
// from a path. tar runs by absolute path with each path one argument; where privileges are
// needed, pkexec runs bash with a constant script and the paths as its positional arguments.
// The script run as root checks the install folder itself and tells what happened by its exit
// status (privileged_outcome).
#pragma once
#include <string>
#include <vector>

namespace orvt::installer {

using Argv = std::vector<std::string>;

// tar extracting the payload into target, owner and permission bits not taken from it.
Argv tar_argv(const std::string& tar, const std::string& payload, const std::string& target);
// The same through pkexec and bash, for a plug-in folder the user cannot write.
Argv pkexec_tar_argv(const std::string& pkexec, const std::string& bash, const std::string& stat,
                     const std::string& tar, const std::string& payload, const std::string& target);
// The application: make the folder, extract, then (when both tools are given, else empty)
// install the icon and the desktop entry system-wide.
Argv pkexec_application_argv(const std::string& pkexec, const std::string& bash, const std::string& stat,
                             const std::string& mkdir, const std::string& tar, const std::string& icon_tool,
                             const std::string& menu_tool, const std::string& payload, const std::string& target,
                             const std::string& icon, const std::string& entry);

// The constant scripts bash runs ($0 is a fixed name, the rest positional).
const std::string& plugin_script();
const std::string& application_script();

// Exit statuses of the scripts besides 0 and 1 (mkdir or tar failed); all clear of pkexec's
// own 126 and 127.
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

// Starts argv[0] (an absolute path) with posix_spawn under umask 022 and waits for it.
// With pkexec, exit 126 (dialog dismissed) and 127 (not authorised) are `dismissed`.
// status receives the raw wait status (-1 when the program did not start).
RunResult run_and_wait(const Argv& argv, bool through_pkexec, int* status);

// What a run of a script through pkexec did.
struct StepOutcome {
    enum class What {
        done,
        failed,        // did not start, was killed, or mkdir or tar failed
        dismissed,     // pkexec's dialog dismissed or the user not authorised
        folder_moved,  // refused before anything was written (script_exit::kMoved)
        folder_unsafe, // refused before anything was written (script_exit::kUnsafe)
        icon_failed,   // the application is in place; no icon, no menu entry
        menu_failed,   // the application and its icon are in place; no menu entry
    };
    What what = What::failed;
    int tool_status = 0; // icon_failed, menu_failed: the tool's exit status (kOtherToolStatus: another end)
};

StepOutcome privileged_outcome(RunResult result, int wait_status);

} // namespace orvt::installer
