// Bounded copies into host buffers.
#include "kits/vst2/string_copy.h"

// Stops one short of capacity to keep room for the NUL: capacity 4 turns "Gain" into "Gai".
void vst2_copy_string(char* dst, const char* src, std::size_t capacity) {
  if (!dst || capacity == 0) return;
  std::size_t i = 0;
  if (src)
    for (; i + 1 < capacity && src[i]; ++i) dst[i] = src[i];
  dst[i] = 0;
}
