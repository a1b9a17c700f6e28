// The application's audio side: a JACK client with the ports in-L, in-R, out-L and out-R that
// hands every period to the built-in plug-in as one process call, the parameter mirror that
// follows the plug-in's output events, and the count of port connections the window close asks.
//
// Threads: start-up, re-activation and shut-down on the main thread; process, the two event
// functions, the lists and the records on JACK's process thread; the connection count and the
// buffer size are written on JACK's notification thread. No locks: atomics carry what crosses.
//
// JACK ends its threads with an asynchronous cancel (the process thread at deactivation, the
// notification thread at close), which can land on any instruction; one that lands in a
// noexcept function or a destructor ends the whole program. What runs on those threads therefore
// holds off cancellation while it works, and a cancel that came meanwhile acts once the work is
// done, in a frame that unwinds cleanly.
#pragma once
#include <atomic>
#include <cstdint>
#include <vector>

#include "kits/clap/ext/params.h"
#include "kits/clap/plugin.h"
#include "standalone/shell/event_list.h"

typedef struct _jack_client jack_client_t;
typedef struct _jack_port jack_port_t;

namespace EC40 {

// One plug-in parameter as the application last saw it.
struct PlugParam {
  static constexpr uint32_t kChanged = 1, kInGesture = 2, kFromPlugin = 8;
  uint32_t id = 0;
  uint32_t flags = 0;
  double value = 0.0;
};

class Bridge {
 public:
  Bridge() = default;
  Bridge(const Bridge&) = delete;
  Bridge& operator=(const Bridge&) = delete;
  ~Bridge() { close(); }

  // Opens the client `name` (JACK may give another, see client_name) and registers the four
  // ports; 0, or -1 when there is no server or a port cannot be registered (the client then
  // stays open until close). `on_quit` runs on JACK's thread when JACK drops the client.
  int jack_init(const char* name, void (*on_quit)());
  const char* client_name() const;
  bool has_client() const { return _client != nullptr; }
  bool ready() const { return _ready; }
  double sample_rate() const { return _sample_rate; }
  uint32_t block_size() const { return _jack_block.load(std::memory_order_acquire); }

  // The plug-in the periods go to, activated by the caller with `max_frames` as its largest
  // block. Set before activate(); the records are made here (main thread, may allocate).
  void attach(const clap_plugin_t* plugin, uint32_t max_frames);
  void create_params(const clap_plugin_params_t* params);
  const std::vector<PlugParam>& params() const { return _plugparams; }

  bool activate();    // jack_activate
  void deactivate();  // returns once no process call runs any more
  void close();       // deactivates and closes the client

  // When JACK's buffer size has grown past what the plug-in was activated with, parks the
  // audio (silence for the periods in between), re-activates the plug-in with the new size
  // (clamped to at least 1) and resumes. Main thread; true when it re-activated.
  bool follow_block_size(double rate);

  // One period through the plug-in (JACK's process thread): at most the activated largest
  // block per process call, every buffer of `frames` samples. Output silence while parked or
  // with no plug-in. Not noexcept: JACK's cancel may unwind the thread from its end.
  void process(const float* in_l, const float* in_r, float* out_l, float* out_r, uint32_t frames);

  int connections() const { return _nconnections.load(std::memory_order_acquire); }
  void count_connections();

 private:
  // The mirror's pending change into the input list, and the plug-in's output events into the
  // mirror (process thread).
  void generate_input_events() noexcept;
  void handle_output_events() noexcept;
  void run_period(const float* in_l, const float* in_r, float* out_l, float* out_r, uint32_t frames) noexcept;

  static int jack_process(uint32_t frames, void* arg);
  static void jack_port_connect_handler(uint32_t a, uint32_t b, int connect, void* arg);
  static int jack_buffer_size_handler(uint32_t frames, void* arg);
  static void jack_quit_handler(void* arg);

  jack_client_t* _client = nullptr;
  jack_port_t* _in[2] = {};
  jack_port_t* _out[2] = {};
  bool _ready = false;
  bool _active = false;
  void (*_on_quit)() = nullptr;
  double _sample_rate = 44100.0;
  std::atomic<uint32_t> _jack_block{0};

  const clap_plugin_t* _plugin = nullptr;
  std::atomic<uint32_t> _plugin_max{0};
  std::atomic<bool> _park{false};
  std::atomic<bool> _parked{false};
  std::vector<PlugParam> _plugparams;
  EventList _inputevents;
  EventList _outputevents;
  std::atomic<int> _nconnections{0};
};

}  // namespace EC40
