// The error box that tells the user how a copy step failed: the result of the step and what its
// script reported.
#pragma once
#include "installer/installer_commands.h"
#include <string>

namespace orvt::installer {

struct ErrorBox {
    int id;
    const char* caption;
    std::string message;
};

// The box for a copy result other than done and cancelled.
ErrorBox copy_error_box(int result, const StepOutcome& outcome, const char* install_path);

// How a menu or icon tool ended, by the exit statuses those tools document:
// "'xdg-desktop-menu' ended with status 3\n(the operation is not possible on this system)."
std::string tool_end_text(const char* tool, int status);

} // namespace orvt::installer
