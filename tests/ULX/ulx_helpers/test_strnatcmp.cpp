// Protects the natural order used to sort folder entries, including bytes outside ASCII.
#include "ULX/ulx_helpers/ULX_strnatcmp.h"
#include <algorithm>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

struct Case {
    const char* a;
    const char* b;
    int natural;
    int caseless;
};

const Case kCases[] = {
    {"file2", "file10", -1, -1},
    {"007", "7", -1, -1}, // left-aligned: '0' meets '7'
    {"x1.01", "x1.1", -1, -1},
    {"x1.1", "x1.01", +1, +1},
    {"a  5", "a5", 0, 0},
    {" \tab\n", "ab", 0, 0},
    {"Abc", "abc", -1, 0},
    {"", "", 0, 0},
    {"a", "", +1, +1},
    {"", "a", -1, -1},
    {"12", "12", 0, 0},
    {"123", "124", -1, -1},
    {"99", "100", -1, -1},
    {"file010", "file01", +1, +1},
    {"\xe9t\xe9", "ete", -1, -1}, // bytes 128..255 sort before ASCII
    {"\xa0x", "x", -1, -1},       // a high byte is no white space
    {"\xff", "\x80", +1, +1},
};

TEST(Strnatcmp, OrderTable)
{
    for (const Case& c : kCases) {
        SCOPED_TRACE(testing::Message() << "'" << c.a << "' vs '" << c.b << "'");
        EXPECT_EQ(strnatcmp(c.a, c.b), c.natural);
        EXPECT_EQ(strnatcasecmp(c.a, c.b), c.caseless);
        EXPECT_EQ(strnatcmp(c.b, c.a), -c.natural);
    }
}

TEST(Strnatcmp, EveryByteIsSafeAndTheOrderIsConsistent)
{
    // Every byte value in every position: must never reach the ctype functions as a negative
    // int, and the order must stay antisymmetric.
    std::vector<std::string> words;
    for (int c = 1; c < 256; ++c)
        words.push_back(std::string("a") + static_cast<char>(c) + "9");
    for (const auto& x : words)
        for (const auto& y : {std::string("a9"), std::string("A 10"), std::string("a\xc3\xa9")}) {
            EXPECT_EQ(strnatcmp(x.c_str(), y.c_str()), -strnatcmp(y.c_str(), x.c_str()));
            EXPECT_EQ(strnatcasecmp(x.c_str(), y.c_str()), -strnatcasecmp(y.c_str(), x.c_str()));
        }
}

TEST(Strnatcmp, SortsFolderNamesNaturally)
{
    std::vector<std::string> names = {"take10", "take2", "Take1", "take1", "take 3", "take02"};
    std::stable_sort(names.begin(), names.end(),
                     [](const std::string& a, const std::string& b) { return strnatcasecmp(a.c_str(), b.c_str()) < 0; });
    const std::vector<std::string> expected = {"take02", "Take1", "take1", "take2", "take 3", "take10"};
    EXPECT_EQ(names, expected);
}

} // namespace
