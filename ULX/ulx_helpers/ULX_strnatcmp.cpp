// The published natural-order comparison. Folder names are outside input: every byte goes to
// the ctype functions as an unsigned char, while the final byte comparison stays signed so
// that bytes 128..255 sort before ASCII as they always have.
#include "ULX/ulx_helpers/ULX_strnatcmp.h"
#include <cctype>

namespace {

bool is_space(char c) { return std::isspace(static_cast<unsigned char>(c)) != 0; }
bool is_digit(char c) { return std::isdigit(static_cast<unsigned char>(c)) != 0; }
char to_upper(char c) { return static_cast<char>(std::toupper(static_cast<unsigned char>(c))); }

// Runs without a leading zero: the longer run is larger; at equal length the first differing
// digit decides.
int compare_right(const char* a, const char* b)
{
    int bias = 0;
    for (;; ++a, ++b) {
        const bool da = is_digit(*a), db = is_digit(*b);
        if (!da && !db)
            return bias;
        if (!da)
            return -1;
        if (!db)
            return +1;
        if (*a < *b) {
            if (!bias)
                bias = -1;
        } else if (*a > *b) {
            if (!bias)
                bias = +1;
        }
    }
}

// Runs with a leading zero compare as fractions: left-aligned, first difference decides.
int compare_left(const char* a, const char* b)
{
    for (;; ++a, ++b) {
        const bool da = is_digit(*a), db = is_digit(*b);
        if (!da && !db)
            return 0;
        if (!da)
            return -1;
        if (!db)
            return +1;
        if (*a < *b)
            return -1;
        if (*a > *b)
            return +1;
    }
}

int strnatcmp0(const char* a, const char* b, bool fold_case)
{
    int ai = 0, bi = 0;
    for (;;) {
        char ca = a[ai], cb = b[bi];
        while (is_space(ca))
            ca = a[++ai];
        while (is_space(cb))
            cb = b[++bi];

        if (is_digit(ca) && is_digit(cb)) {
            const bool fractional = (ca == '0' || cb == '0');
            const int result = fractional ? compare_left(a + ai, b + bi) : compare_right(a + ai, b + bi);
            if (result != 0)
                return result;
        }
        if (!ca && !cb)
            return 0;
        if (fold_case) {
            ca = to_upper(ca);
            cb = to_upper(cb);
        }
        const signed char sa = static_cast<signed char>(ca), sb = static_cast<signed char>(cb);
        if (sa < sb)
            return -1;
        if (sa > sb)
            return +1;
        ++ai;
        ++bi;
    }
}

} // namespace

int strnatcmp(const char* a, const char* b) { return strnatcmp0(a, b, false); }
int strnatcasecmp(const char* a, const char* b) { return strnatcmp0(a, b, true); }
