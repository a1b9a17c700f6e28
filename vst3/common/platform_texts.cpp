// Texts and records in which the platforms differ.
#include <cstdio>

#include "vst3/common/plug_processor.h"

namespace orvt::vst3 {

void activation_text(Platform platform, const char* code, bool state, char* out, size_t size) {
  const char* text = state ? "setActive (true)" : "setActive (false)";
  if (platform_facts(platform).code_in_activation_text)
    std::snprintf(out, size, "[%s] %s", code, text);
  else
    std::snprintf(out, size, "%s", text);
}

}  // namespace orvt::vst3
