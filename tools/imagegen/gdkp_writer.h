// Writes our own images in the toolkit's built-in image format (GdkP: "GdkP", then big-endian
// length, pixel type, row stride, width, height, then raw RGBA rows), as bytes or as C++ source.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

namespace orvt::imagegen {

struct RgbaImage {
    int width = 0;
    int height = 0;
    std::vector<uint8_t> rgba; // width * height * 4, rows top to bottom, bytes R, G, B, A
};

std::vector<uint8_t> gdkp_encode(const RgbaImage& image);

// A C++ source defining `const unsigned char <symbol>[]` with the blob, 16-byte aligned.
std::string gdkp_to_cpp(const std::vector<uint8_t>& blob, const std::string& symbol);

// Writes `data` to `path`; false (with a message on stderr) when it cannot.
bool write_file(const std::string& path, const std::string& data);
bool write_file(const std::string& path, const std::vector<uint8_t>& data);

} // namespace orvt::imagegen
