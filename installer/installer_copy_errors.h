// The error box that tells the user how a copy step failed: the result of the step and, after
// the privileged step, what its script reported.
#pragma once
#include "installer/installer_commands.h"
#include <string>

namespace orvt::installer {

struct ErrorBox {
    int id;
    const char* caption;
    std::string message;
};

// The most of what a failed step wrote that its box shows: three lines of at most 96
// characters wrap to at most six lines of the box, between its own two lines and the button.
inline constexpr size_t kReasonLines = 3, kReasonLineChars = 96;
// What a failed step wrote, as its box shows it: its first lines that are not empty, each shown
// byte for byte and cut short with "..." when longer than kReasonLineChars.
std::string shown_reason(const std::string& said);

// The box for a copy result other than done and cancelled.
ErrorBox copy_error_box(int result, const StepOutcome& outcome, const char* install_path);

// How a menu or icon tool ended, by the exit statuses those tools document:
// "'xdg-desktop-menu' ended with status 3\n(the operation is not possible on this system)."
std::string tool_end_text(const char* tool, int status);

} // namespace orvt::installer
