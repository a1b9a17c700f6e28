// Editor scripts are a Linux affair (xdotool on the X server).
#include "tools/hosts/common/editor_script.h"

namespace host_common {
bool EditorScript::start(const std::string&, unsigned long) { return false; }
bool EditorScript::wait() { return false; }
bool EditorScript::busy() { return false; }
bool EditorScript::pump_on(std::chrono::steady_clock::time_point now, std::chrono::steady_clock::time_point& end) {
  return now < end;
}
}  // namespace host_common
