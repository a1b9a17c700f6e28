// Small rules of the VST2 program records that need no product.
#include "vst2/common/chunk_rules.h"

#include <cctype>
#include <cmath>
#include <cstdio>

namespace orvt::vst2 {

float editor_word(float v, float lo, float hi) {
  if (!std::isfinite(v) || v == 0.0f) return 0.0f;
  return v >= lo && v <= hi ? v : 0.0f;
}

void factory_name(int32_t p, const char* base, char* out, size_t size) {
  const char* rest = base;
  while (std::isdigit(static_cast<unsigned char>(*rest))) ++rest;
  if (rest != base && *rest == ' ')
    ++rest;
  else
    rest = base;
  std::snprintf(out, size, "%02d %s", int(p + 1), rest);
}

}  // namespace orvt::vst2
