// Small rules of the VST2 program records that need no product: editor-size words a chunk may
// set, and the factory programs' names.
#pragma once

#include <cstddef>
#include <cstdint>

namespace orvt::vst2 {

// An editor-size word from a chunk: 0 (no size stored) or a finite size within lo..hi; anything
// else reads as 0, so a damaged chunk never resizes the editor.
float editor_word(float v, float lo, float hi);

// "NN Name" for the program at position p (0-based), from a family base name that may carry a
// number of its own ("01 Acoustic" at position 4 gives "05 Acoustic").
void factory_name(int32_t p, const char* base, char* out, size_t size);

}  // namespace orvt::vst2
