// A private JACK server (dummy driver) for one test, under the user's own server name, stopped by
// its process id. One runs at a time per user on the machine: JACK names the socket a client is
// called back on after the client alone (/dev/shm/jack_NAME_UID_0), whatever its server, so two
// servers whose clients share a name (the applications', "orvt-probe") take each other's
// call-backs while the clients open, and fail them.
#pragma once
#include <string>
#include <sys/types.h>

namespace orvt_test {

class JackServer {
 public:
  // Waits for the machine's other private servers to stop, starts `jackd -n NAME -d dummy` at
  // `rate` and `period` and waits (generously) until a client can connect. Also points
  // JACK_DEFAULT_SERVER at it and stops clients from starting servers of their own.
  bool start(unsigned rate = 48000, unsigned period = 256);
  // SIGTERM, then SIGKILL after a long wait; reaps the process and lets the next server start.
  void stop();
  // Stops the server's process where it stands (SIGSTOP) or lets it go on (SIGCONT): while it is
  // held, a client that opens waits for its answer.
  void hold(bool held);
  ~JackServer() { stop(); }
  const std::string& name() const { return _name; }

 private:
  pid_t _pid = -1;
  int _turn = -1;  // the lock file held while this server may run
  std::string _name;
};

// The name every private server of this user runs under, one at a time (bench/bench_app.sh's too).
std::string private_server_name();
// A server name no server runs under.
std::string unused_server_name();

}  // namespace orvt_test
