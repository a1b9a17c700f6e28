// GdkP encoder and the source/binary writers the generators share.
#include "tools/imagegen/gdkp_writer.h"
#include <cstdio>

namespace orvt::imagegen {

namespace {
void put_be32(std::vector<uint8_t>& out, uint32_t v)
{
    for (int shift = 24; shift >= 0; shift -= 8)
        out.push_back(static_cast<uint8_t>(v >> shift));
}
} // namespace

std::vector<uint8_t> gdkp_encode(const RgbaImage& image)
{
    const uint32_t stride = 4u * static_cast<uint32_t>(image.width);
    const uint32_t pixels = stride * static_cast<uint32_t>(image.height);
    std::vector<uint8_t> out{'G', 'd', 'k', 'P'};
    put_be32(out, 24u + pixels);
    put_be32(out, 0x01010002u); // raw encoding, 8 bits per sample, RGBA
    put_be32(out, stride);
    put_be32(out, static_cast<uint32_t>(image.width));
    put_be32(out, static_cast<uint32_t>(image.height));
    out.insert(out.end(), image.rgba.begin(), image.rgba.begin() + pixels);
    return out;
}

std::string gdkp_to_cpp(const std::vector<uint8_t>& blob, const std::string& symbol)
{
    std::string s = "// Generated at build time; do not edit.\nextern const unsigned char " + symbol +
                    "[];\nalignas(16) const unsigned char " + symbol + "[] = {\n";
    char buf[8];
    for (size_t i = 0; i < blob.size(); ++i) {
        std::snprintf(buf, sizeof buf, "%u,", blob[i]);
        s += buf;
        if (i % 32 == 31)
            s += '\n';
    }
    s += "};\n";
    return s;
}

bool write_file(const std::string& path, const std::string& data)
{
    return write_file(path, std::vector<uint8_t>(data.begin(), data.end()));
}

bool write_file(const std::string& path, const std::vector<uint8_t>& data)
{
    FILE* f = std::fopen(path.c_str(), "wb");
    if (!f) {
        std::fprintf(stderr, "cannot write %s\n", path.c_str());
        return false;
    }
    const bool ok = std::fwrite(data.data(), 1, data.size(), f) == data.size();
    return std::fclose(f) == 0 && ok;
}

} // namespace orvt::imagegen
