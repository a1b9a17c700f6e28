// The host side of the CLAP ABI for tests: the clap_host with its extensions, event lists that
// can refuse pushes, and streams that move data in small pieces, end short or fail.
#pragma once

#include <atomic>
#include <cstdint>
#include <string>
#include <vector>

#include "kits/clap/ext/gui.h"
#include "kits/clap/ext/params.h"
#include "kits/clap/ext/state.h"
#include "kits/clap/host.h"
#include "kits/clap/stream.h"

namespace claphost {

// The clap_host a plug-in is created with, counting what the plug-in asks of it.
class Host {
 public:
  Host();
  const clap_host_t* clap() const { return &_clap; }
  // Announce another CLAP version (to check that a plug-in refuses 0.x).
  void set_version(clap_version_t v) { _clap.clap_version = v; }

  // An editor asks from its own thread (the toolkit's on Linux) while the host reads here.
  std::atomic<int> requestProcess{0}, resizeRequests{0};
  int requestRestart = 0, requestCallback = 0, requestFlush = 0, markDirty = 0;
  std::vector<std::string> extensionQueries;  // ids the plug-in asked for, in order

 private:
  clap_host_t _clap{};
};

// One block's input events, kept as copies in the order given (not sorted: the order is part
// of what a test describes).
class InputEvents {
 public:
  InputEvents();
  void clear() { _events.clear(); }
  void add(const clap_event_header_t& event);
  // A param-value event of the core space.
  void add_param(clap_id id, double value, uint32_t time);
  // An event of another core type, with that type's size.
  void add_other(uint16_t type, uint32_t time, clap_id id = 0);
  const clap_input_events_t* clap() const { return &_clap; }
  uint32_t size() const { return uint32_t(_events.size()); }

 private:
  std::vector<std::vector<unsigned char>> _events;
  clap_input_events_t _clap{};
};

// What a plug-in pushes. `refuseBudget` pushes are refused (each refusal uses one up), so a test
// can show that nothing is lost when a host's list is full for a while.
class OutputEvents {
 public:
  OutputEvents();
  const clap_output_events_t* clap() const { return &_clap; }

  int refuseBudget = 0;
  int refused = 0;
  std::vector<std::string> received;  // "value(0, 0.250000)", "begin(0)", "end(0)", "type9"
  std::vector<std::string> malformed;  // events whose size did not match their type

 private:
  clap_output_events_t _clap{};
};

// The host's side of a state save: collects bytes, taking at most `chunk` per call (0: all);
// after `failAfter` bytes (-1: never) every write fails.
class OutputStream {
 public:
  OutputStream();
  const clap_ostream_t* clap() const { return &_clap; }
  std::vector<unsigned char> bytes;
  uint64_t chunk = 0;
  int64_t failAfter = -1;
  int calls = 0;

 private:
  clap_ostream_t _clap{};
};

// The host's side of a state load: hands out `bytes` at most `chunk` per call (0: all), ends
// after `limit` bytes (-1: at the end), and answers -1 from the first call when `broken`.
class InputStream {
 public:
  InputStream();
  const clap_istream_t* clap() const { return &_clap; }
  std::vector<unsigned char> bytes;
  uint64_t chunk = 0;
  int64_t limit = -1;
  bool broken = false;
  uint64_t pos = 0;
  int calls = 0;

 private:
  clap_istream_t _clap{};
};

}  // namespace claphost
