// Reading and making the payload blob.
#include "installer/installer_payload.h"
#include <array>
#include <cstring>

namespace orvt::installer {

namespace {

// Checks and builds the blob that carries the archive and the icon. Reading goes from cheap tests
// to costly ones: magic, the header's own checksum, the lengths, the fixed starts of both parts,
// and last the checksums over their bytes; the view is filled only once all of these pass.
// Building writes the fields at the offsets the reader uses, so the two must change together.
constexpr char kMagic[8] = {'O', 'R', 'V', 'T', 'P', 'A', 'Y', '1'};
// The fixed first ten bytes of the gzip member the build writes.
constexpr uint8_t kGzipHeader[10] = {0x1f, 0x8b, 8, 0, 0, 0, 0, 0, 0, 3};
constexpr size_t kGzipMin = 10 + 2 + 8; // header, the smallest deflate stream, trailer
constexpr uint8_t kPngSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};

// Evaluated at compile time for kTable: each entry is one byte value put through eight shift
// steps, so crc32 needs a single lookup per input byte.
constexpr std::array<uint32_t, 256> make_table()
{
    std::array<uint32_t, 256> t{};
    for (uint32_t i = 0; i < 256; ++i) {
        uint32_t c = i;
        for (int k = 0; k < 8; ++k)
            c = (c & 1) ? 0xEDB88320u ^ (c >> 1) : c >> 1;
        t[i] = c;
    }
    return t;
}
constexpr std::array<uint32_t, 256> kTable = make_table();

uint32_t le32(const uint8_t* p) { return uint32_t(p[0]) | uint32_t(p[1]) << 8 | uint32_t(p[2]) << 16 | uint32_t(p[3]) << 24; }
uint64_t le64(const uint8_t* p) { return uint64_t(le32(p)) | uint64_t(le32(p + 4)) << 32; }
uint32_t be32(const uint8_t* p) { return uint32_t(p[0]) << 24 | uint32_t(p[1]) << 16 | uint32_t(p[2]) << 8 | uint32_t(p[3]); }

void put32(std::vector<uint8_t>& v, uint32_t x)
{
    for (int i = 0; i < 4; ++i)
        v.push_back(uint8_t(x >> (8 * i)));
}

bool icon_ok(const uint8_t* p, size_t n)
{
    // Signature, then IHDR first: length 13, 64 x 64, 8 bits, colour type 6 (RGBA).
    if (n < 8 + 25 || std::memcmp(p, kPngSignature, 8) != 0)
        return false;
    const uint8_t* h = p + 8;
    return be32(h) == 13 && std::memcmp(h + 4, "IHDR", 4) == 0 && be32(h + 8) == uint32_t(kIconSize) &&
           be32(h + 12) == uint32_t(kIconSize) && h[16] == 8 && h[17] == 6;
}

} // namespace

// The inversion on entry undoes the one on exit, so passing one piece's result as crc for the next
// gives the checksum of both joined.
uint32_t crc32(const uint8_t* data, size_t size, uint32_t crc)
{
    crc = ~crc;
    for (size_t i = 0; i < size; ++i)
        crc = kTable[(crc ^ data[i]) & 0xff] ^ (crc >> 8);
    return ~crc;
}

bool read_payload(const uint8_t* data, size_t size, PayloadView* out)
{
    if (!data || !out || size < kPayloadHeaderSize || std::memcmp(data, kMagic, 8) != 0)
        return false;
    if (crc32(data, 28) != le32(data + 28))
        return false;
    const uint64_t gz_size = le64(data + 8);
    const uint64_t icon_size = le32(data + 20);
    // Cannot wrap, as size is at least 32 here. A blob of 1000 bytes has a body of 968, so a gzip
    // length of 900 needs an icon length of exactly 68; trailing bytes are refused too.
    const size_t body = size - kPayloadHeaderSize;
    // Compared without adding, so huge lengths cannot wrap.
    if (gz_size > body || icon_size != body - gz_size || gz_size < kGzipMin)
        return false;
    const uint8_t* gz = data + kPayloadHeaderSize;
    const uint8_t* icon = gz + gz_size;
    if (std::memcmp(gz, kGzipHeader, sizeof kGzipHeader) != 0 || !icon_ok(icon, size_t(icon_size)))
        return false;
    if (crc32(gz, size_t(gz_size)) != le32(data + 16) || crc32(icon, size_t(icon_size)) != le32(data + 24))
        return false;
    *out = {gz, size_t(gz_size), icon, size_t(icon_size)};
    return true;
}

std::vector<uint8_t> make_payload_blob(const std::vector<uint8_t>& gz, const std::vector<uint8_t>& icon)
{
    std::vector<uint8_t> v(kMagic, kMagic + 8);
    put32(v, uint32_t(gz.size()));
    put32(v, uint32_t(uint64_t(gz.size()) >> 32));
    put32(v, crc32(gz.data(), gz.size()));
    put32(v, uint32_t(icon.size()));
    put32(v, crc32(icon.data(), icon.size()));
    // Has to run while v holds just the first 28 bytes, the range the reader checks; the parts are
    // appended after it.
    put32(v, crc32(v.data(), v.size()));
    v.insert(v.end(), gz.begin(), gz.end());
    v.insert(v.end(), icon.begin(), icon.end());
    return v;
}

} // namespace orvt::installer
