// Bounded copies into the host's fixed-size text buffers.
#pragma once

#include <cstddef>

// Copies src into dst of capacity bytes (terminator included), cutting it short where needed;
// dst always ends in a NUL. A null src gives an empty text; a capacity of 0 writes nothing.
void vst2_copy_string(char* dst, const char* src, std::size_t capacity);
