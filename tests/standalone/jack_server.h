// A private JACK server (dummy driver) for one test: its own server name, so parallel tests and
// other users of the machine never share it, stopped by its process id.
#pragma once
#include <string>
#include <sys/types.h>

namespace orvt_test {

class JackServer {
 public:
  // Starts `jackd -n NAME -d dummy` at `rate` and `period` and waits (generously) until a
  // client can connect. Also points JACK_DEFAULT_SERVER at it and stops clients from starting
  // servers of their own.
  bool start(unsigned rate = 48000, unsigned period = 256);
  // SIGTERM, then SIGKILL after a long wait; reaps the process.
  void stop();
  ~JackServer() { stop(); }
  const std::string& name() const { return _name; }

 private:
  pid_t _pid = -1;
  std::string _name;
};

// A server name no server runs under.
std::string unused_server_name();

}  // namespace orvt_test
