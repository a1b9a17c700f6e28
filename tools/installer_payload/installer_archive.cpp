// Tar and gzip writing for the installers' payloads.
#include "tools/installer_payload/installer_archive.h"
#include <cstdio>
#include <cstring>
#include <fstream>
#include <iterator>
#include <sys/stat.h>
#include <zlib.h>

namespace orvt::installer_archive {

namespace {

constexpr size_t kBlock = 512;
// 10240 bytes; tar_of pads the finished archive to a multiple of this.
constexpr size_t kRecord = 20 * kBlock; // GNU tar's default record

// Zero-padded octal filling width - 1 characters and a terminator.
void octal(char* field, size_t width, uint64_t value)
{
    char text[32];
    // Width 8 and value 0755 give "0000755" and the terminator. A 64-bit value has at most 22
    // octal digits, so text never truncates, but the value must fit in width - 1 digits because
    // only the leading ones are copied.
    std::snprintf(text, sizeof text, "%0*llo", int(width - 1), static_cast<unsigned long long>(value));
    std::memcpy(field, text, width - 1);
    field[width - 1] = 0;
}

// A failed stat is not an error: the time becomes 0 and the data still counts as read.
bool read_file(const std::string& path, std::vector<uint8_t>* out, uint64_t* mtime)
{
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        std::fprintf(stderr, "orvt_payload: cannot read %s\n", path.c_str());
        return false;
    }
    out->assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    struct stat st {};
    *mtime = stat(path.c_str(), &st) == 0 ? uint64_t(st.st_mtime) : 0;
    return true;
}

} // namespace

// Matching is exact and case-sensitive; unknown text leaves *kind untouched.
bool parse_kind(const std::string& text, Kind* kind)
{
    if (text == "application")
        *kind = Kind::application;
    else if (text == "clap")
        *kind = Kind::clap;
    else if (text == "vst3")
        *kind = Kind::vst3;
    else if (text == "vst2")
        *kind = Kind::vst2;
    else
        return false;
    return true;
}

// The module is read before out is cleared, so a failed read leaves the caller's entries as they
// were.
bool entries_for(Kind kind, const std::string& code, const std::string& module_path, std::vector<Entry>* out)
{
    Entry file;
    if (!read_file(module_path, &file.data, &file.mtime))
        return false;
    out->clear();
    switch (kind) {
    case Kind::application:
        file.name = code + "-amd64";
        file.mode = 0755;
        break;
    case Kind::clap: file.name = code + ".clap"; break;
    case Kind::vst2: file.name = code + ".so"; break;
    case Kind::vst3: {
        const std::string b = code + ".vst3/";
        // Parents precede their children, so extraction in order finds each folder already made.
        // The empty string yields the bundle folder itself, and the folders take the module's
        // time.
        for (const char* d : {"", "Contents/", "Contents/Resources/", "Contents/x86_64-linux/"})
            out->push_back({b + d, 0755, {}, file.mtime});
        file.name = b + "Contents/x86_64-linux/" + code + ".so";
        break;
    }
    }
    out->push_back(std::move(file));
    return true;
}

std::vector<uint8_t> tar_of(const std::vector<Entry>& entries)
{
    std::vector<uint8_t> t;
    for (const Entry& e : entries) {
        char h[kBlock] = {};
        // The name field holds 99 characters and a terminator; a longer name would be cut.
        std::snprintf(h, 100, "%s", e.name.c_str());
        octal(h + 100, 8, e.mode);
        octal(h + 108, 8, 0); // uid
        octal(h + 116, 8, 0); // gid
        // The trailing slash alone decides the entry type; a folder is written with size 0 and its
        // data is ignored.
        const bool folder = !e.name.empty() && e.name.back() == '/';
        octal(h + 124, 12, folder ? 0 : e.data.size());
        octal(h + 136, 12, e.mtime);
        // The checksum is defined over the header with its own field read as eight spaces, so this
        // must precede the sum. The largest possible sum, 512 * 255, still fits six octal digits.
        std::memset(h + 148, ' ', 8);
        h[156] = folder ? '5' : '0';
        std::memcpy(h + 257, "ustar  ", 8); // GNU magic and version
        std::snprintf(h + 265, 32, "root");
        std::snprintf(h + 297, 32, "root");
        unsigned sum = 0;
        for (unsigned char c : h)
            sum += c;
        std::snprintf(h + 148, 8, "%06o", sum);
        h[155] = ' ';
        t.insert(t.end(), h, h + kBlock);
        if (!folder) {
            t.insert(t.end(), e.data.begin(), e.data.end());
            // Every header must start on a block boundary: 700 bytes of data grow to 1024, while
            // an empty file adds nothing.
            t.resize((t.size() + kBlock - 1) / kBlock * kBlock, 0);
        }
    }
    // Two zero blocks mark the end of a tar. A single 700-byte file makes 512 + 1024 + 1024 = 2560
    // bytes, which the next line pads to 10240.
    t.resize(t.size() + 2 * kBlock, 0);
    t.resize((t.size() + kRecord - 1) / kRecord * kRecord, 0);
    return t;
}

std::vector<uint8_t> gzip_of(const std::vector<uint8_t>& data)
{
    std::vector<uint8_t> out = {0x1f, 0x8b, 8, 0, 0, 0, 0, 0, 0, 3};
    z_stream z{};
    // Negative window bits give a raw deflate stream without zlib's wrapper, since the gzip header
    // and trailer are added by hand here.
    if (deflateInit2(&z, 9, Z_DEFLATED, -15, 9, Z_DEFAULT_STRATEGY) != Z_OK)
        return {};
    const size_t head = out.size();
    // deflateBound covers the worst case, so one deflate call with Z_FINISH can complete; any
    // result but Z_STREAM_END is treated as failure.
    out.resize(head + deflateBound(&z, uLong(data.size())));
    z.next_in = const_cast<Bytef*>(data.data());
    z.avail_in = uInt(data.size());
    z.next_out = out.data() + head;
    z.avail_out = uInt(out.size() - head);
    const int rc = deflate(&z, Z_FINISH);
    const size_t produced = z.total_out;
    deflateEnd(&z);
    if (rc != Z_STREAM_END)
        return {};
    out.resize(head + produced);
    // The gzip trailer is the CRC-32 of the uncompressed data, then its length modulo 2^32, both
    // low byte first: 10240 becomes 00 28 00 00.
    const uLong crc = ::crc32(::crc32(0L, Z_NULL, 0), data.data(), uInt(data.size()));
    for (int i = 0; i < 4; ++i)
        out.push_back(uint8_t(crc >> (8 * i)));
    for (int i = 0; i < 4; ++i)
        out.push_back(uint8_t(uint64_t(data.size()) >> (8 * i)));
    return out;
}

} // namespace orvt::installer_archive
