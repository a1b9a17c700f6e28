// UTF-8 and UTF-16 conversions into the fixed buffers of the VST3 records.
#pragma once

#include <cstddef>

#include "kits/vst3/ftypes.h"

namespace Steinberg {

// Converts zero-terminated UTF-8 into at most max_units code units including the terminator;
// never splits a surrogate pair. Answers the units written without the terminator.
size_t utf8_to_utf16(const char* in, char16* out, size_t max_units);
// Converts zero-terminated UTF-16 into at most max_bytes bytes including the terminator;
// never splits a character. Answers the bytes written without the terminator.
size_t utf16_to_utf8(const char16* in, char* out, size_t max_bytes);
// Copies an 8-bit string with truncation; out always ends in zero.
void copy_cstring(char* out, size_t max_bytes, const char* in);
// Length of a zero-terminated UTF-16 string.
size_t utf16_length(const char16* s);

}  // namespace Steinberg
