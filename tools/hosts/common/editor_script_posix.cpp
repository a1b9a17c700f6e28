// Editor scripts with fork and /bin/sh.
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>

#include "tools/hosts/common/editor_script.h"

namespace host_common {

bool EditorScript::start(const std::string& command, unsigned long window) {
  if (command.empty()) return false;
  const pid_t pid = fork();
  if (pid == 0) {
    const std::string id = std::to_string(window);
    setenv("EDITOR_WINDOW", id.c_str(), 1);
    execl("/bin/sh", "sh", "-c", command.c_str(), static_cast<char*>(nullptr));
    _exit(127);
  }
  _pid = pid;
  return pid > 0;
}

bool EditorScript::wait() {
  if (_pid <= 0) return false;
  int status = _status;
  if (status < 0) waitpid(pid_t(_pid), &status, 0);
  _pid = -1;
  _status = -1;
  return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

bool EditorScript::busy() {
  if (_pid <= 0 || _status >= 0) return false;
  int status = 0;
  const pid_t r = waitpid(pid_t(_pid), &status, WNOHANG);
  if (r == 0) return true;
  _status = r == pid_t(_pid) ? status : 1 << 8;  // lost to us: counts as a failed script
  return false;
}

bool EditorScript::pump_on(std::chrono::steady_clock::time_point now, std::chrono::steady_clock::time_point& end) {
  if (running() && _status < 0) {
    if (busy()) return now < end + std::chrono::minutes(1);
    // Its display connection synced as it closed: its input is queued for the editor already.
    end = std::max(end, now + std::chrono::milliseconds(500));
  }
  return now < end;
}

}  // namespace host_common
