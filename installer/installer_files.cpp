// The temporary folder's rules.
#include "installer/installer_files.h"
#include "installer/HM88_uuid.h"
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <unistd.h>

namespace orvt::installer {

// Makes a private folder for temporary files, creates files inside it and removes both again. A
// name already taken costs one attempt, and the next draw builds a new path, so an existing folder
// is never reused. id is written only after the new folder has passed its check, while path holds
// each candidate as it is tried. The other two functions open the folder without following a link
// and name its files relative to that descriptor.
int make_temp_folder(const char* base, char* id, size_t id_size, char* path, size_t path_size,
                     const FolderCalls& calls)
{
    if (!base || !id || !path || id_size < HM88::UUID::kTextSize)
        return -EINVAL;
    for (int attempt = 0; attempt < kMaxFolderAttempts; ++attempt) {
        char text[HM88::UUID::kTextSize] = {};
        if (calls.make_id)
            calls.make_id(text);
        else if (HM88::UUID* u = HM88::UUID::Instance(false))
            u->make(text);
        else {
            HM88::UUID* own = HM88::UUID::Instance(true);
            own->make(text);
            own->release();
        }
        const int n = std::snprintf(path, path_size, "%s/orvt-%s-install", base, text);
        // snprintf returns the length without the terminator, so n equal to path_size is already
        // cut short: 20 bytes hold 19 characters.
        if (n < 0 || size_t(n) >= path_size)
            return -ENAMETOOLONG;
        if (calls.make_dir(path, 0700) != 0) {
            if (errno == EEXIST)
                continue; // someone's name (or a planted link): draw again
            const int e = errno;
            path[0] = 0;
            return -e;
        }
        // Made by us just now; still make sure nothing swapped it or the umask bent its mode.
        struct stat st {};
        // The mask takes in the setuid, setgid and sticky bits, so 02700 is refused as well.
        if (calls.read_status(path, &st) != 0 || !S_ISDIR(st.st_mode) || st.st_uid != geteuid() ||
            (st.st_mode & 07777) != 0700) {
            path[0] = 0;
            return -EPERM;
        }
        std::snprintf(id, id_size, "%s", text);
        return 0;
    }
    path[0] = 0;
    return -EEXIST;
}

FILE* create_file_in(const char* folder, const char* name, mode_t mode)
{
    if (!folder || !name || !name[0] || std::strchr(name, '/')) {
        errno = EINVAL;
        return nullptr;
    }
    const int dir = open(folder, O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
    if (dir < 0)
        return nullptr;
    const int fd = openat(dir, name, O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, mode);
    // Kept before close, which may overwrite the errno of openat.
    const int e = errno;
    close(dir);
    if (fd < 0) {
        errno = e;
        return nullptr;
    }
    // The umask would narrow the mode.
    if (fchmod(fd, mode) != 0) {
        const int ce = errno;
        close(fd);
        errno = ce;
        return nullptr;
    }
    FILE* f = fdopen(fd, "wb");
    // On success the stream owns fd and fclose closes it.
    if (!f)
        close(fd);
    return f;
}

void remove_folder_with(const char* folder, const char* const* names, int count)
{
    if (!folder || !folder[0])
        return;
    const int dir = open(folder, O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
    if (dir >= 0) {
        for (int i = 0; i < count; ++i)
            if (names[i])
                unlinkat(dir, names[i], 0);
        close(dir);
    }
    // rmdir takes only an empty folder, so a file missing from names keeps it in place.
    rmdir(folder);
}

} // namespace orvt::installer
