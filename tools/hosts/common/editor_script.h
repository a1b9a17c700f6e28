// A shell command run beside an open editor (pointer drags by xdotool), told the editor's window
// through $EDITOR_WINDOW. Linux only; on Windows start() refuses.
#pragma once

#include <string>

namespace host_common {

class EditorScript {
 public:
  // Starts `command` by /bin/sh in the background; false when empty or not possible here.
  bool start(const std::string& command, unsigned long window);
  // Waits for it; true when it exited with 0.
  bool wait();
  bool running() const { return _pid > 0; }

 private:
  long _pid = -1;
};

}  // namespace host_common
