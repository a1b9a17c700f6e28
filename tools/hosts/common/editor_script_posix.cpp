// Editor scripts with fork and /bin/sh.
#include <sys/wait.h>
#include <unistd.h>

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
  int status = 0;
  waitpid(pid_t(_pid), &status, 0);
  _pid = -1;
  return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

}  // namespace host_common
