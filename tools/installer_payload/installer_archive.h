// The installers' archive, made at build time: a GNU tar of the deliverable's entries, all
// owned by 0:0 with modes 0755 (folders and programs) or 0644 (other files), packed into one
// gzip member with a fixed header (no name, time 0, extra flags 0, system 3).
#pragma once
#include "installer/installer_identity.h"
#include <cstdint>
#include <string>
#include <vector>

namespace orvt::installer_archive {

struct Entry {
    std::string name;          // path inside the archive; folders end in '/'
    unsigned mode = 0644;
    std::vector<uint8_t> data; // empty for folders
    uint64_t mtime = 0;
};

using Kind = orvt::installer::Kind;
bool parse_kind(const std::string& text, Kind* kind);

// The archive entries of a deliverable: the module file read from disk, named for the kind.
// False (with a message on stderr) when the file cannot be read.
bool entries_for(Kind kind, const std::string& code, const std::string& module_path, std::vector<Entry>* out);

std::vector<uint8_t> tar_of(const std::vector<Entry>& entries);
// One gzip member of data; empty when compression fails.
std::vector<uint8_t> gzip_of(const std::vector<uint8_t>& data);

} // namespace orvt::installer_archive
