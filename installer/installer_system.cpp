// Tool lookup, free space, folder access and the desktop entry.
#include "installer/installer_system.h"
#include <string>
#include <sys/stat.h>
#include <unistd.h>

namespace orvt::installer {

// Answers the installer's questions to the system through stat, access and statvfs, and puts
// together the menu entry's text. The queries fold a failure into their negative answer (null, 0
// or false), so a caller cannot tell a missing path from an unusable one.
const char* find_executable(const char* name, const char* const* folders, int count)
{
    if (!name || !name[0])
        return nullptr;
    for (int i = 0; i < count; ++i) {
        const std::string path = std::string(folders[i]) + name;
        struct stat st {};
        // A folder can pass X_OK as well, hence the regular-file test; stat follows links, so a
        // link to a program counts.
        if (stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode) && access(path.c_str(), X_OK) == 0)
            return folders[i];
    }
    return nullptr;
}

uint64_t free_space_kib(const char* path, int (*query)(const char*, struct statvfs*))
{
    struct statvfs v {};
    if (!path || query(path, &v) != 0)
        return 0;
    // Widened before multiplying; the shift turns bytes into KiB: 32768 blocks of 4096 bytes give
    // 131072.
    return (uint64_t(v.f_bavail) * uint64_t(v.f_frsize)) >> 10;
}

bool folder_writable(const char* path)
{
    struct stat st {};
    return path && stat(path, &st) == 0 && S_ISDIR(st.st_mode) && access(path, R_OK | W_OK | X_OK) == 0;
}

std::string desktop_entry(const char* code, const char* install_dir, const char* program, const char* description)
{
    std::string s;
    s += "[Desktop Entry]\n";
    s += "Encoding=UTF-8\n";
    s += "Version=1.0\n";
    s += "Type=Application\n";
    s += "Terminal=false\n";
    s += std::string("Exec=") + install_dir + "/" + program + "\n";
    s += std::string("Name=") + code + "\n";
    s += std::string("Icon=orvt-") + code + ".png\n";
    s += std::string("Comment=") + description + "\n";
    s += "Categories=AudioVideo;AudioEditing;Audio;Recorder;\n";
    return s;
}

} // namespace orvt::installer
