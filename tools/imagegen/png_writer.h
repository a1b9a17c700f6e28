// Writes RGBA images as PNG files for people to look at (review pages, never embedded).
#pragma once
#include "tools/imagegen/gdkp_writer.h"
#include <string>

namespace orvt::imagegen {

// False (with a message on stderr) when the file cannot be written.
bool write_png(const std::string& path, const RgbaImage& image);

} // namespace orvt::imagegen
