// The payload blob every installer carries: a fixed 32-byte header, the gzip member of the
// archive and the 64-pixel PNG icon right behind it. The header holds both lengths and a CRC-32
// of each part, so a damaged or cut installer is refused before anything is written.
//
//   0  "ORVTPAY1"   8  u64 gzip length   16 u32 gzip CRC-32   20 u32 icon length
//   24 u32 icon CRC-32   28 u32 CRC-32 of bytes 0..27        (all little-endian)
#pragma once
#include <cstddef>
#include <cstdint>
#include <vector>

namespace orvt::installer {

inline constexpr size_t kPayloadHeaderSize = 32;
inline constexpr int kIconSize = 64;

struct PayloadView {
    const uint8_t* gz = nullptr;
    size_t gz_size = 0;
    const uint8_t* icon = nullptr;
    size_t icon_size = 0;
};

// CRC-32 as gzip and PNG use it (reflected, polynomial 0xEDB88320); crc chains pieces.
uint32_t crc32(const uint8_t* data, size_t size, uint32_t crc = 0);

// True only when the blob is exactly a header, a gzip member (flags 0, time 0, extra flags 0,
// system 3) and a 64 x 64 RGBA PNG whose lengths and checksums match; out points into data.
bool read_payload(const uint8_t* data, size_t size, PayloadView* out);

// The blob of a gzip member and an icon (the build-time side of read_payload).
std::vector<uint8_t> make_payload_blob(const std::vector<uint8_t>& gz, const std::vector<uint8_t>& icon);

} // namespace orvt::installer
