// Starting and stopping a private JACK server for a test.
#include "jack_server.h"

#include <jack/jack.h>

#include <atomic>
#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/prctl.h>
#include <string>
#include <sys/wait.h>
#include <unistd.h>

#include "ULX/ulx_time/ULX_sys_time.h"

namespace orvt_test {
namespace {
std::atomic<int> g_serial{0};
}

std::string private_server_name() { return "orvt-private-" + std::to_string(::getuid()); }

std::string unused_server_name() {
  return "orvt-none-" + std::to_string(::getpid()) + "-" + std::to_string(g_serial.fetch_add(1));
}

bool JackServer::start(unsigned rate, unsigned period) {
  // Held from here until stop() has reaped the server; the descriptor stays out of jackd and the
  // applications (close-on-exec), and a test that dies lets go with it.
  if (_turn < 0) {
    const std::string turn = "/tmp/orvt-jackd-" + std::to_string(::getuid()) + ".lock";
    _turn = ::open(turn.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
    if (_turn < 0) return false;
    while (::flock(_turn, LOCK_EX) != 0)
      if (errno != EINTR) return false;
  }
  // One name for every turn. JACK's registry of servers holds eight, and a server that ends
  // without unregistering (killed with a test that died or timed out) keeps its entry, which JACK
  // takes back only for a server of the same name: a name per server would fill the registry,
  // and every later server would fail at once.
  _name = private_server_name();
  ::setenv("JACK_DEFAULT_SERVER", _name.c_str(), 1);
  ::setenv("JACK_NO_START_SERVER", "1", 1);
  const std::string r = std::to_string(rate), p = std::to_string(period);
  const char* argv[] = {"jackd", "-n", _name.c_str(), "-r", "-d", "dummy", "-r", r.c_str(), "-p", p.c_str(), nullptr};
  // The server goes with the test: a test that dies never leaves it running, nor holding the
  // test runner's output open.
  const pid_t parent = ::getpid();
  _pid = ::fork();
  if (_pid < 0) return false;
  if (_pid == 0) {
    ::prctl(PR_SET_PDEATHSIG, SIGKILL);
    if (::getppid() != parent) ::_exit(127);
    const int null = ::open("/dev/null", O_RDWR);
    ::dup2(null, 0);
    ::dup2(null, 1);
    ::dup2(null, 2);
    ::execvp("jackd", const_cast<char**>(argv));
    ::_exit(127);
  }
  ULXSysTime clock;
  for (int i = 0; i < 600; ++i) {  // a minute: the server starts slowly on a loaded machine
    jack_status_t status;
    if (jack_client_t* c = jack_client_open("orvt-probe", JackNoStartServer, &status)) {
      jack_client_close(c);
      return true;
    }
    if (::waitpid(_pid, nullptr, WNOHANG) == _pid) {
      _pid = -1;
      return false;
    }
    clock.wait_ms(100);
  }
  return false;
}

void JackServer::hold(bool held) {
  if (_pid > 0) ::kill(_pid, held ? SIGSTOP : SIGCONT);
}

void JackServer::stop() {
  if (_pid > 0) {
    ::kill(_pid, SIGCONT);  // a held server acts on no signal but this one
    ::kill(_pid, SIGTERM);
    ULXSysTime clock;
    bool reaped = false;
    for (int i = 0; i < 300 && !(reaped = ::waitpid(_pid, nullptr, WNOHANG) == _pid); ++i) clock.wait_ms(100);
    if (!reaped) {
      ::kill(_pid, SIGKILL);
      ::waitpid(_pid, nullptr, 0);
    }
    _pid = -1;
  }
  if (_turn >= 0) ::close(_turn);
  _turn = -1;
}

}  // namespace orvt_test
