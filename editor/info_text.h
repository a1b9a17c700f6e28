// Bounded copies into the editor's text buffers, shared by the files of PanelEditor.
#pragma once

#include <algorithm>
#include <cstddef>
#include <cstring>

namespace orvt::editor {

// At most max_chars characters of src (null reads as empty), always terminated within size.
inline void copy_text(char* dst, size_t size, const char* src, size_t max_chars) {
  const size_t n = std::min({std::strlen(src ? src : ""), max_chars, size - 1});
  std::memcpy(dst, src ? src : "", n);
  dst[n] = 0;
}

}  // namespace orvt::editor
