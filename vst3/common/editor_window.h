// The toolkit window a stand-in editor view puts into the host's window (a toolkit slot, -1
// for none). Only the Windows build opens one; the Linux stand-in opens none.
#pragma once

namespace orvt::vst3 {
int open_editor_window(void* parent, int width, int height, void* ui_instance);
void close_editor_window(int window);
}  // namespace orvt::vst3
