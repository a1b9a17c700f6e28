// The Linux stand-in view opens no window of its own.
#include "vst3/common/editor_window.h"

namespace orvt::vst3 {
int open_editor_window(void*, int, int, void*) { return -1; }
void close_editor_window(int) {}
}  // namespace orvt::vst3
