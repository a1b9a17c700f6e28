// Outside text (a folder path, what a program wrote) in a box message exactly as it is.
#pragma once
#include <string>

namespace mbx {

// The text as a box message shows it byte for byte: printable ASCII as itself, a backslash
// doubled, and every other byte, which the boxes' fonts have no glyph for (control characters,
// a line feed, UTF-8 sequences, bytes that are no UTF-8), written out as \xHH; the highlight
// tags "<a>" and "</a>" in it are drawn as the characters they are.
std::string literal_text(const char* text);

} // namespace mbx
