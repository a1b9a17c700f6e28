// A shell command run beside an open editor (pointer drags by xdotool), told the editor's window
// through $EDITOR_WINDOW. Linux only; on Windows start() refuses.
#pragma once

#include <chrono>
#include <string>

namespace host_common {

class EditorScript {
 public:
  // Starts `command` by /bin/sh in the background; false when empty or not possible here.
  bool start(const std::string& command, unsigned long window);
  // Waits for it; true when it exited with 0.
  bool wait();
  bool running() const { return _pid > 0; }
  // Whether it has not exited yet; never blocks. A host pumps the editor until then, as the
  // script's input means nothing once the editor stops reading it.
  bool busy();
  // Whether a host's editor loop goes on at `now`: until `end`, and while the script runs (for
  // at most a minute more), then for half a second after it exited, for the editor to take
  // the last input it sent. A loaded machine can stretch a script well past `end`.
  bool pump_on(std::chrono::steady_clock::time_point now, std::chrono::steady_clock::time_point& end);

 private:
  long _pid = -1;
  int _status = -1;  // once reaped by busy()
};

}  // namespace host_common
