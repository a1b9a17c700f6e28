// The installer's own texts: window title, welcome, and the captions and messages of its boxes.
#pragma once
#include "installer/installer_identity.h"
#include <cstdio>
#include <string>

namespace orvt::installer {

// printf into a string of exactly the text's size (empty when the format cannot be applied).
template <class... A>
std::string formatted(const char* format, A... args)
{
    const int n = std::snprintf(nullptr, 0, format, args...);
    std::string s(size_t(n > 0 ? n : 0), '\0');
    std::snprintf(s.data(), s.size() + 1, format, args...);
    return s;
}

} // namespace orvt::installer

namespace orvt::installer::texts {

// "ORV742D1 CLAP Plug-In": the title line of every box and the start of the window title.
const char* product_title();
const char* window_title(); // "ORV742D1 CLAP Plug-In - Installer"
const char* welcome_caption();
const char* welcome_message();
const char* copying_message();  // box 34, by kind
const char* complete_message(); // box 36, by kind

inline constexpr const char* kUnpackingCaption = "Unpacking files";
inline constexpr const char* kUnpackingMessage = "The installer is unpacking the files required for\ninstallation.";
inline constexpr const char* kCopyingCaption = "Copying files";
inline constexpr const char* kRemovingCaption = "Removing temporary files";
inline constexpr const char* kRemovingMessage = "The installer is removing temporary files\nfrom /tmp.";
inline constexpr const char* kCompleteCaption = "Installation complete";
inline constexpr const char* kConfirmCaption = "Confirm install location";
inline constexpr const char* kConfirmFormat = "The required files will now be copied to your\nplug-ins folder at: <a>%s</a>";
// The confirmation's message for the folder the user chose, shown byte for byte.
std::string confirm_message(const char* path);
inline constexpr const char* kNotCompleteMessage =
    "The install process is not complete.\nYou may need to run the installer again\nto finish installing the "
    "required files.";
inline constexpr const char* kCancelledCaption = "Install cancelled";
inline constexpr const char* kExitCaption = "Exit installer";
inline constexpr const char* kErrorCaption = "Error";
inline constexpr const char* kMissingToolFormat =
    "The installer requires executable command '%s'\nwhich could not be found on the system.\nInstallation halted.";
inline constexpr const char* kInstallErrorCaption = "Installation error";
inline constexpr const char* kUnpackError =
    "The installer encountered a problem while\nattempting to unpack the required files.\nPlease try restarting your "
    "machine and\nrunning the installer again.";
inline constexpr const char* kInternalCopyError =
    "The installer encountered an internal error while\nwhile attempting to copy files. :(";
inline constexpr const char* kCopyError =
    "The installer encountered a problem while\nattempting to copy files. This can happen if\nwrite access is not "
    "granted for the install\nlocation.";
// A step of the copy failed; %s is what its program wrote (tar's own reason, for one).
inline constexpr const char* kCopyFailedFormat = "The installer encountered a problem while\nattempting to copy files:\n%s";
inline constexpr const char* kPasswordDismissedError =
    "The password request was dismissed or the\nrequest was not authorised. Nothing was\ncopied to the install "
    "location.";
// The privileged step refused the install folder; %s is the folder. Nothing was written.
inline constexpr const char* kFolderRefusedCaption = "Install location refused";
inline constexpr const char* kFolderMovedFormat =
    "Nothing was installed. The install location\n%s\nis not the folder that was chosen: its path\nleads "
    "through a symbolic link, or the folder\nwas moved or removed.";
inline constexpr const char* kFolderUnsafeFormat =
    "Nothing was installed. The install location\n%s\nor a folder above it belongs to another user\nor can be "
    "changed by other users.";
// The application is in place (%s its folder) but the menu tools failed; the last line names
// the tool and how it ended.
inline constexpr const char* kPartialCaption = "Installation incomplete";
inline constexpr const char* kIconFailedFormat =
    "The application was installed in\n%s,\nbut no icon or menu entry was added:\n%s";
inline constexpr const char* kMenuFailedFormat =
    "The application was installed in\n%s\nand its icon was added, but no menu entry:\n%s";
// The last line of kIconFailedFormat when the menu tools are missing: one, or both.
inline constexpr const char* kToolNotFoundFormat = "'%s' could not be found\non the system.";
inline constexpr const char* kToolsNotFoundFormat = "'%s' and '%s'\ncould not be found on the system.";
inline constexpr const char* kNoSpaceError =
    "Insufficient free space available in /tmp\nto extract the files required for installation.\nPlease try "
    "restarting your machine and\nrunning the installer again.";

} // namespace orvt::installer::texts
