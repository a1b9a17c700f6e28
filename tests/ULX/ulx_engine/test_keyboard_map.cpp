// Protects the keysym table: printable keys map to themselves, named keys to their codes, unknown to 0.
#include "ULX/ulx_engine/ULX_keyboard_map.h"
#include <gtest/gtest.h>

TEST(KeyboardMap, KeysymsToCodes)
{
    // Two inputs can share a code: 0x5e and 0xfe52 both give 94. The block from 0xffbe to 0xffc9
    // spans 11 steps, as do its codes 267 to 278. The rows for 0x60, 0 and 0x12345 expect 0, the
    // answer for a keysym without a code.
    const struct {
        int keysym, code;
    } rows[] = {
        {0x61, 97},     {0x20, 32},     {0x5e, 94},     {0xfe52, 94},   {0x5f, 95},     {0x7e, 126},
        {0x60, 0},      {0, 0},         {0xff09, 9},    {0xff0d, 13},   {0xff1b, 27},   {0xff08, 127},
        {0xff8d, 141},  {0xff52, 256},  {0xff54, 257},  {0xff51, 258},  {0xff53, 259},  {0xff63, 260},
        {0xffff, 261},  {0xff50, 262},  {0xff57, 263},  {0xff55, 264},  {0xff56, 265},  {0xffe5, 266},
        {0xffbe, 267},  {0xffc9, 278},  {0xffe1, 4096}, {0xffee, 4107}, {0xff7e, 4108}, {0x12345, 0},
    };
    for (const auto& r : rows)
        EXPECT_EQ(ULXKeyboardMap::mapXKeysymToASCII(r.keysym), r.code) << std::hex << r.keysym;
}

TEST(KeyboardMap, TableHas136PairsThenTerminator)
{
    int n = 0;
    // The loop stops at the first pair whose two fields are both 0, so a pair with just one zero
    // field still counts.
    while (ulx_keysyms_map[n].keysym || ulx_keysyms_map[n].code)
        ++n;
    EXPECT_EQ(n, 136);
}
