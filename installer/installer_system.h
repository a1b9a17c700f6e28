// What the installer asks of the system: where a tool lives, free space, whether a folder can
// be written, and the desktop entry text.
#pragma once
#include <cstdint>
#include <string>
#include <sys/statvfs.h>

namespace orvt::installer {

// The folders searched for tools, in this order.
inline constexpr const char* kToolFolders[] = {"/bin/", "/usr/bin/", "/usr/sbin/", "/usr/local/bin/"};
inline constexpr uint64_t kMinFreeKiB = 131072; // 128 MiB in /tmp

// The first folder of folders (each ending in '/') holding a regular executable file name;
// null when none. Pass kToolFolders outside tests.
const char* find_executable(const char* name, const char* const* folders, int count);

// Free space for unprivileged users in KiB, in 64-bit arithmetic (f_bavail x f_frsize);
// 0 when the query fails. query replaces statvfs in tests.
uint64_t free_space_kib(const char* path, int (*query)(const char*, struct statvfs*) = ::statvfs);

// Whether the user may list, write and enter the folder (a plug-in folder filled without pkexec).
bool folder_writable(const char* path);

// The ten lines of the application's menu entry, each ending in a line feed.
std::string desktop_entry(const char* code, const char* install_dir, const char* program, const char* description);

} // namespace orvt::installer
