// Editor scripts are a Linux affair (xdotool on the X server).
#include "tools/hosts/common/editor_script.h"

namespace host_common {
bool EditorScript::start(const std::string&, unsigned long) { return false; }
bool EditorScript::wait() { return false; }
}  // namespace host_common
