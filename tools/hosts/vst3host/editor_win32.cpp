// --editor on Windows: not offered until the toolkit's Win32 back end can host the view.
#include "tools/hosts/vst3host/session.h"

namespace vst3host {
void Session::runEditor() { _r.line("editor", "unsupported"); }
}  // namespace vst3host
