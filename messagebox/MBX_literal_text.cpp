// Outside text made safe to show in a box message.
#include "messagebox/MBX_literal_text.h"
#include <cstring>

namespace mbx {

namespace {
// A control character, which the box text skips without a trace, after the '<' of what would
// read as a tag keeps it from being one: "<a>" is then drawn, not obeyed.
constexpr char kTagBreak = '\x01';
} // namespace

std::string literal_text(const char* text)
{
    static constexpr char kHex[] = "0123456789ABCDEF";
    std::string out;
    for (const char* s = text ? text : ""; *s; ++s) {
        const unsigned char c = static_cast<unsigned char>(*s);
        if (c == '\\') {
            out += "\\\\";
        } else if (c < 32 || c > 126) {
            out += "\\x";
            out += kHex[c >> 4];
            out += kHex[c & 15];
        } else {
            out += char(c);
            if (c == '<' && (std::strncmp(s + 1, "a>", 2) == 0 || std::strncmp(s + 1, "/a>", 3) == 0))
                out += kTagBreak;
        }
    }
    return out;
}

} // namespace mbx
