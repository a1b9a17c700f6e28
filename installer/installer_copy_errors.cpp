// Copy results to error boxes.
#include "installer/installer_copy_errors.h"
#include "installer/AD16_installer_main.h"
#include "installer/installer_boxes.h"
#include "installer/installer_texts.h"
#include "messagebox/MBX_literal_text.h"
#include <iterator>

namespace orvt::installer {

namespace {

// The meanings the menu and icon tools give their exit statuses 1 to 6.
constexpr const char* kToolStatusMeanings[] = {
    nullptr,
    "its arguments were not accepted",
    "a file it was given is missing",
    "the operation is not possible on this system",
    "the operation failed",
    "a file it was given could not be read",
    "a file could not be written",
};

// The most of what a failed step wrote that its box shows: three lines of at most 96
// characters, about six lines of the box's text, fit between its own two lines and the button.
constexpr size_t kReasonLines = 3, kReasonLineChars = 96;

// What a failed step wrote, as its box shows it: its first lines that are not empty, each shown
// byte for byte and cut short with "..." when longer than kReasonLineChars.
std::string shown_reason(const std::string& said)
{
    std::string out;
    size_t lines = 0;
    for (size_t at = 0; at < said.size() && lines < kReasonLines;) {
        size_t end = said.find('\n', at);
        if (end == std::string::npos)
            end = said.size();
        const std::string line = said.substr(at, end - at);
        at = end + 1;
        if (line.empty())
            continue;
        std::string shown = mbx::literal_text(line.c_str());
        if (shown.size() > kReasonLineChars) {
            // The longest start of the line whose shown form leaves room for the dots; a byte
            // never shows as fewer characters than one.
            for (size_t n = kReasonLineChars - 3; n > 0; --n) {
                shown = mbx::literal_text(line.substr(0, n).c_str());
                if (shown.size() <= kReasonLineChars - 3)
                    break;
            }
            shown += "...";
        }
        if (lines++)
            out += '\n';
        out += shown;
    }
    return out;
}

} // namespace

std::string tool_end_text(const char* tool, int status)
{
    if (status == script_exit::kOtherToolStatus || status <= 0)
        return formatted("'%s' ended abnormally.", tool);
    if (status < int(std::size(kToolStatusMeanings)))
        return formatted("'%s' ended with status %d\n(%s).", tool, status, kToolStatusMeanings[status]);
    return formatted("'%s' ended with status %d.", tool, status);
}

ErrorBox copy_error_box(int result, const StepOutcome& outcome, const char* install_path)
{
    namespace tx = texts;
    // The folder as the user must read it, whatever bytes its name holds.
    const std::string shown = mbx::literal_text(install_path);
    const char* path = shown.c_str();
    switch (result) {
    case AD16::kInternal: return {boxes::kCopyError, tx::kInstallErrorCaption, tx::kInternalCopyError};
    case AD16::kNoPkexec:
    case AD16::kNoTar: {
        const char* tool = result == AD16::kNoTar ? "tar" : outcome.missing.empty() ? "pkexec" : outcome.missing[0].c_str();
        return {boxes::kMissingTool, tx::kErrorCaption, formatted(tx::kMissingToolFormat, tool)};
    }
    case AD16::kPasswordDismissed:
        return {boxes::kCopyError, tx::kInstallErrorCaption, tx::kPasswordDismissedError};
    case AD16::kFolderRefused:
        return {boxes::kFolderRefused, tx::kFolderRefusedCaption,
                formatted(outcome.what == StepOutcome::What::folder_moved ? tx::kFolderMovedFormat
                                                                          : tx::kFolderUnsafeFormat,
                          path)};
    case AD16::kMenuFailed: {
        if (outcome.what == StepOutcome::What::no_menu_tools) {
            const std::vector<std::string>& m = outcome.missing;
            const std::string end = m.size() > 1 ? formatted(tx::kToolsNotFoundFormat, m[0].c_str(), m[1].c_str())
                                                 : formatted(tx::kToolNotFoundFormat, m.empty() ? "" : m[0].c_str());
            return {boxes::kPartialInstall, tx::kPartialCaption, formatted(tx::kIconFailedFormat, path, end.c_str())};
        }
        const bool icon = outcome.what == StepOutcome::What::icon_failed;
        const std::string end = tool_end_text(icon ? "xdg-icon-resource" : "xdg-desktop-menu", outcome.tool_status);
        return {boxes::kPartialInstall, tx::kPartialCaption,
                formatted(icon ? tx::kIconFailedFormat : tx::kMenuFailedFormat, path, end.c_str())};
    }
    default:
        if (!outcome.reason.empty())
            return {boxes::kCopyError, tx::kInstallErrorCaption,
                    formatted(tx::kCopyFailedFormat, shown_reason(outcome.reason).c_str())};
        return {boxes::kCopyError, tx::kInstallErrorCaption, tx::kCopyError};
    }
}

} // namespace orvt::installer
