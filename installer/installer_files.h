// The temporary folder and the files in it. The folder is made fresh (mode 0700, a new name on
// every collision) and checked to be a real folder of ours before anything goes in; files in it
// are only ever created anew and never through a link.
#pragma once
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <sys/stat.h>

namespace orvt::installer {

// What the folder rules call; tests replace them to stage races and foreign folders.
struct FolderCalls {
    int (*make_dir)(const char* path, mode_t mode) = ::mkdir;
    int (*read_status)(const char* path, struct stat* st) = ::lstat;
    void (*make_id)(char* text) = nullptr; // HM88::UUID when null
};

inline constexpr int kMaxFolderAttempts = 100;

// Makes base/"orvt-<id>-install". Returns 0 with id and path filled, or -errno (-EEXIST after
// kMaxFolderAttempts collisions, -EPERM when what was made is not a 0700 folder of ours).
int make_temp_folder(const char* base, char* id, size_t id_size, char* path, size_t path_size,
                     const FolderCalls& calls = {});

// A new file name in folder: O_CREAT|O_EXCL|O_NOFOLLOW relative to the folder, with exactly
// mode (whatever the umask). A stream on it, or null (errno set) when the name exists, is a
// link, or cannot be made.
FILE* create_file_in(const char* folder, const char* name, mode_t mode = 0600);

// Removes the named files (missing ones are no error) and then the folder itself.
void remove_folder_with(const char* folder, const char* const* names, int count);

// Writes the bytes one library call at a time, as the progress box expects; step runs before
// every byte whose index is a multiple of every (0 included) and answers false to cancel.
// 0 done, -1 cancelled, -2 a write, flush or close failed. The stream is closed in every case.
template <class Step>
int write_all(FILE* f, const uint8_t* data, size_t size, size_t every, Step&& step);

} // namespace orvt::installer

#include "installer/installer_files_impl.h"
