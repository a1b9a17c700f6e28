// The application's state file: where it lives, its 16-byte header and the plug-in's state
// behind it, and how it is written so that a failed write never costs the previous file.
#pragma once
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace EC40 {

// Header: 8 zero bytes, then the editor's width and height in pixels (u32, little-endian).
inline constexpr size_t kStateHeaderBytes = 16;
// No plug-in state comes near this; anything longer is not one of our files.
inline constexpr size_t kStateFileMaxBytes = 64 * 1024;
inline constexpr size_t kMaxPathChars = 4095;

struct EditorSize {
  uint32_t width = 0;
  uint32_t height = 0;
};

// The configuration folder: $XDG_CONFIG_HOME when it is an absolute path, else $HOME/.config
// when $HOME is absolute; empty when neither is usable. A relative value would put the file
// wherever the program happens to be started, so it counts as unset. `xdg` and `home` are the
// variables' values (null when unset).
std::string config_folder(const char* xdg, const char* home);
// The $HOME/.config form alone (the fallback when the first folder cannot be used).
std::string home_config_folder(const char* home);

// A client name usable as part of a file name: not empty, no '/', not "." or "..".
bool ucn_is_file_safe(const char* ucn);

// <config>/Orvanta/<product>/plugin and the file state-<ucn>.bin in it; empty when the config
// folder is empty, the name is unsafe or the path would pass kMaxPathChars.
std::string state_folder(const std::string& config, const char* product);
std::string state_path(const std::string& config, const char* product, const char* ucn);

// Makes every folder of the path (mode 0700), an existing one accepted. 0, or -1 with errno
// set (ENAMETOOLONG past kMaxPathChars).
int host_mkdp(const std::string& path);

// Splits a file's bytes into the editor size and the plug-in's part. False for a file shorter
// than the header, longer than kStateFileMaxBytes or whose first 8 bytes are not zero.
bool parse_state(const uint8_t* data, size_t size, EditorSize* editor, const uint8_t** plugin_state,
                 size_t* plugin_bytes);
std::vector<uint8_t> compose_state(EditorSize editor, const uint8_t* plugin_state, size_t plugin_bytes);

// The whole file, at most kStateFileMaxBytes + 1 bytes (so that a longer file is seen as such).
// False when it cannot be opened or read.
bool read_state_file(const std::string& path, std::vector<uint8_t>* bytes);
// Writes into a new file beside `path`, flushes it to the disk, checks every step and only
// then renames it over `path`. On any failure the temporary file is removed, `path` is left as
// it was, errno says why, and the answer is false.
bool write_state_file(const std::string& path, const std::vector<uint8_t>& bytes);

}  // namespace EC40
