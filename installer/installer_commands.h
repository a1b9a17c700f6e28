// The programs the copy step starts, as argument vectors: nothing is ever parsed by a shell
// from a path. tar runs by absolute path with each path one argument; where privileges are
// needed, pkexec runs bash with a constant script and the paths as its positional arguments.
#pragma once
#include <string>
#include <vector>

namespace orvt::installer {

using Argv = std::vector<std::string>;

// tar extracting the payload into target, owner and permission bits not taken from it.
Argv tar_argv(const std::string& tar, const std::string& payload, const std::string& target);
// The same through pkexec and bash, for a plug-in folder the user cannot write.
Argv pkexec_tar_argv(const std::string& pkexec, const std::string& bash, const std::string& tar,
                     const std::string& payload, const std::string& target);
// The application: make the folder, extract, then (when both tools are given, else empty)
// install the icon and the desktop entry system-wide.
Argv pkexec_application_argv(const std::string& pkexec, const std::string& bash, const std::string& mkdir,
                             const std::string& tar, const std::string& icon_tool, const std::string& menu_tool,
                             const std::string& payload, const std::string& target, const std::string& icon,
                             const std::string& entry);

// The constant scripts bash runs ($0 is a fixed name, the rest positional).
extern const char kPluginScript[];
extern const char kApplicationScript[];

enum class RunResult { ok, failed, not_started, dismissed };

// Starts argv[0] (an absolute path) with posix_spawn under umask 022 and waits for it.
// With pkexec, exit 126 (dialog dismissed) and 127 (not authorised) are `dismissed`.
// status receives the raw wait status (-1 when the program did not start).
RunResult run_and_wait(const Argv& argv, bool through_pkexec, int* status);

} // namespace orvt::installer
