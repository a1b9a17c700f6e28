// The keysym table. Printable keysyms map to themselves; grave has no entry, and a dead
// circumflex types a plain one.
#include "ULX/ulx_engine/ULX_keyboard_map.h"
#include <array>
#include <cstddef>

namespace {

// Builds the table at compile time in runs of consecutive codes, then searches it linearly, so the
// first matching pair wins. A short count stops the build, because the all-zero fallback array
// fails the static_assert below. The zero pair ends the search and must stay last.
constexpr std::array<ULXKeysymPair, 137> make_map()
{
    std::array<ULXKeysymPair, 137> m{};
    int n = 0;
    // The low byte is the control code: 0xff09 gives 9, 0xff0d gives 13, 0xff1b gives 27.
    for (int k : {0xff09, 0xff0d, 0xff1b})
        m[size_t(n++)] = {k, k & 0xff};
    for (int k = 0x20; k <= 0x5e; ++k)
        m[size_t(n++)] = {k, k};
    m[size_t(n++)] = {0xfe52, 94};
    m[size_t(n++)] = {0x5f, 0x5f};
    for (int k = 0x61; k <= 0x7e; ++k)
        m[size_t(n++)] = {k, k};
    m[size_t(n++)] = {0xff08, 127};
    m[size_t(n++)] = {0xff8d, 141};
    // Codes follow list order, 256 to 266 here and 267 to 278 in the next loop, so inserting a
    // keysym shifts the later codes of the run.
    int code = 256;
    for (int k : {0xff52, 0xff54, 0xff51, 0xff53, 0xff63, 0xffff, 0xff50, 0xff57, 0xff55, 0xff56, 0xffe5})
        m[size_t(n++)] = {k, code++};
    for (int k = 0xffbe; k <= 0xffc9; ++k)
        m[size_t(n++)] = {k, code++};
    code = 4096;
    for (int k : {0xffe1, 0xffe2, 0xffe3, 0xffe4, 0xffe9, 0xffea, 0xffe7, 0xffe8, 0xffeb, 0xffec, 0xffed, 0xffee,
                  0xff7e})
        m[size_t(n++)] = {k, code++};
    m[size_t(n++)] = {0, 0};
    return n == 137 ? m : std::array<ULXKeysymPair, 137>{};
}

constexpr auto kMap = make_map();
static_assert(kMap[136].keysym == 0 && kMap[135].keysym == 0xff7e, "136 pairs and the terminator");

} // namespace

const ULXKeysymPair ulx_keysyms_map[137] = {
#define ULX_P(i) kMap[i]
#define ULX_P8(i) ULX_P(i), ULX_P(i + 1), ULX_P(i + 2), ULX_P(i + 3), ULX_P(i + 4), ULX_P(i + 5), ULX_P(i + 6), \
                  ULX_P(i + 7)
    ULX_P8(0), ULX_P8(8), ULX_P8(16), ULX_P8(24), ULX_P8(32), ULX_P8(40), ULX_P8(48), ULX_P8(56), ULX_P8(64),
    ULX_P8(72), ULX_P8(80), ULX_P8(88), ULX_P8(96), ULX_P8(104), ULX_P8(112), ULX_P8(120), ULX_P8(128),
    ULX_P(136)
#undef ULX_P8
#undef ULX_P
};

int ULXKeyboardMap::mapXKeysymToASCII(int keysym)
{
    for (const ULXKeysymPair* p = ulx_keysyms_map; p->keysym || p->code; ++p)
        if (p->keysym == keysym)
            return p->code;
    return 0;
}
