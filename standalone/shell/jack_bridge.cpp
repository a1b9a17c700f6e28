// The JACK client, the period hand-over to the plug-in and the parameter mirror.
#include "standalone/shell/jack_bridge.h"

#include <jack/jack.h>
#include <pthread.h>

#include <algorithm>
#include <cstring>

#include "ULX/ulx_diagnostic/ULX_diagnostic.h"
#include "ULX/ulx_time/ULX_sys_time.h"
#include "kits/clap/process.h"

namespace EC40 {

namespace {
// No guard object: its destructor would be noexcept, the very frame a cancel must not cross.
int hold_cancel() {
  // The former state is handed back rather than assumed, so a thread that already had cancellation
  // off still has it off after release_cancel.
  int old = PTHREAD_CANCEL_ENABLE;
  pthread_setcancelstate(PTHREAD_CANCEL_DISABLE, &old);
  return old;
}
void release_cancel(int old) { pthread_setcancelstate(old, nullptr); }
}  // namespace

int Bridge::jack_init(const char* name, void (*on_quit)()) {
  diagnostic_msg("EC40:Application Main - Connecting to JACK\n");
  _client = jack_client_open(name, JackNullOption, nullptr);
  if (!_client) {
    diagnostic_msg("EC40:Application Main - Failed to connect to JACK\n");
    return -1;
  }
  _on_quit = on_quit;
  diagnostic_msg("EC40:Application Main - JACK client unique name %s\n", jack_get_client_name(_client));
  // All callbacks get this object's address, so the Bridge must stay where it is while the client
  // is open. They are set before activate(), since JACK calls the process callback only on an
  // active client.
  jack_set_process_callback(_client, jack_process, this);
  jack_set_port_connect_callback(_client, jack_port_connect_handler, this);
  jack_set_buffer_size_callback(_client, jack_buffer_size_handler, this);
  jack_on_shutdown(_client, jack_quit_handler, this);
  static constexpr const char* kInputs[2] = {"in-L", "in-R"};
  static constexpr const char* kOutputs[2] = {"out-L", "out-R"};
  // A port that fails to register is left null and ends the start-up with _ready still false, so
  // activate() refuses to run; close() remains the way to give the client back.
  for (int c = 0; c < 2; ++c)
    if (!(_in[c] = jack_port_register(_client, kInputs[c], JACK_DEFAULT_AUDIO_TYPE, JackPortIsInput, 0))) return -1;
  for (int c = 0; c < 2; ++c)
    if (!(_out[c] = jack_port_register(_client, kOutputs[c], JACK_DEFAULT_AUDIO_TYPE, JackPortIsOutput, 0)))
      return -1;
  _sample_rate = jack_get_sample_rate(_client);
  diagnostic_msg("EC40:Application Main - JACK sample rate %.02f\n", _sample_rate);
  // A block of 0 frames is no block: the plug-in is always activated for at least 1.
  _jack_block.store(std::max<uint32_t>(1, jack_get_buffer_size(_client)), std::memory_order_release);
  diagnostic_msg("EC40:Application Main - JACK block size %d\n", int(block_size()));
  // Set last: jack_process and activate() both test it, so neither works with ports that are not
  // all registered.
  _ready = true;
  return 0;
}

const char* Bridge::client_name() const { return _client ? jack_get_client_name(_client) : nullptr; }

void Bridge::attach(const clap_plugin_t* plugin, uint32_t max_frames) {
  _plugin = plugin;
  // At least 1, because run_period advances by this many frames at most; with 0 its loop would
  // never reach the end of the period.
  _plugin_max.store(std::max<uint32_t>(1, max_frames), std::memory_order_release);
}

// Call attach() first: without a plug-in the mirror is only emptied. A parameter whose get_info
// fails gets no record, and handle_output_events then passes over its events.
void Bridge::create_params(const clap_plugin_params_t* params) {
  _plugparams.clear();
  if (!_plugin || !params || !params->count || !params->get_info) return;
  const uint32_t n = params->count(_plugin);
  for (uint32_t i = 0; i < n; ++i) {
    clap_param_info_t info{};
    if (params->get_info(_plugin, i, &info)) _plugparams.push_back({info.id, 0, info.default_value});
  }
}

bool Bridge::activate() {
  // Gives true when already active and false when jack_init has not succeeded, without calling
  // JACK in either case.
  if (!_ready || _active) return _active;
  _active = jack_activate(_client) == 0;
  return _active;
}

void Bridge::deactivate() {
  if (_client && _active) jack_deactivate(_client);
  _active = false;
}

void Bridge::close() {
  // The process callback must have stopped before the client and its ports go. The pointers are
  // nulled afterwards, so a second close, such as the destructor's, does nothing.
  deactivate();
  if (_client) jack_client_close(_client);
  _client = nullptr;
  _ready = false;
  _in[0] = _in[1] = _out[0] = _out[1] = nullptr;
}

// Compares for inequality, so a smaller JACK block also re-activates the plug-in. A size of 0
// means jack_init has not stored one yet.
bool Bridge::follow_block_size(double rate) {
  const uint32_t want = block_size();
  if (!_plugin || want == 0 || want == _plugin_max.load(std::memory_order_acquire)) return false;
  // The process thread acknowledges the park in its next period; without periods (JACK
  // stopped) nothing can overlap the re-activation anyway.
  _park.store(true, std::memory_order_release);
  ULXSysTime clock;
  // Waits in steps of 10 ms, 200 at most, so about 2 s; an inactive client is not waited for.
  for (int i = 0; i < 200 && _active && !_parked.load(std::memory_order_acquire); ++i) clock.wait_ms(10);
  // CLAP fixes the block limits at activation, so a new size needs the full round: stop,
  // deactivate, activate, start.
  _plugin->stop_processing(_plugin);
  _plugin->deactivate(_plugin);
  const bool ok = _plugin->activate(_plugin, rate, want, want);
  // Stored before the park is lifted, so the first period that reaches the plug-in again is
  // already cut by the new limit.
  if (ok) _plugin_max.store(want, std::memory_order_release);
  else diagnostic_msg("EC40:Application Main - Plug-in refused block size %u\n", want);
  if (ok) _plugin->start_processing(_plugin);
  _parked.store(false, std::memory_order_release);
  // After a refusal the park stays set: run_period goes on writing silence and does not call a
  // plug-in that is not activated.
  _park.store(!ok, std::memory_order_release);
  return ok;
}

void Bridge::process(const float* in_l, const float* in_r, float* out_l, float* out_r, uint32_t frames) {
  const int old = hold_cancel();
  // The work sits in a noexcept function of its own, which has to return before the old cancel
  // state comes back, because a pending cancel may act inside release_cancel.
  run_period(in_l, in_r, out_l, out_r, frames);
  release_cancel(old);
}

void Bridge::run_period(const float* in_l, const float* in_r, float* out_l, float* out_r, uint32_t frames) noexcept {
  // Read once, so that the branch taken and the acknowledgement below rest on the same value.
  const bool park = _park.load(std::memory_order_acquire);
  if (!_plugin || park) {
    // Only a requested park is acknowledged; silence for want of a plug-in is not. From here on
    // this period leaves the plug-in alone.
    if (park) _parked.store(true, std::memory_order_release);
    std::memset(out_l, 0, frames * sizeof(float));
    std::memset(out_r, 0, frames * sizeof(float));
    return;
  }
  const uint32_t most = _plugin_max.load(std::memory_order_acquire);
  for (uint32_t pos = 0; pos < frames;) {
    // With a limit of 256, a period of 600 frames becomes calls of 256, 256 and 88, each starting
    // at pos in the same port buffers.
    const uint32_t n = std::min(most, frames - pos);
    // CLAP uses one buffer struct with non-const sample pointers for both directions, hence the
    // cast on the inputs.
    float* in[2] = {const_cast<float*>(in_l + pos), const_cast<float*>(in_r + pos)};
    float* out[2] = {out_l + pos, out_r + pos};
    const clap_audio_buffer_t input{in, nullptr, 2, 0, 0};
    clap_audio_buffer_t output{out, nullptr, 2, 0, 0};
    generate_input_events();
    // A steady time of -1 means none is available, and the null transport means the plug-in runs
    // free of any host timeline.
    const clap_process_t p{-1, n, nullptr, &input, &output, 1, 1, _inputevents.input(), _outputevents.output()};
    _plugin->process(_plugin, &p);
    handle_output_events();
    // Both lists start every process call empty.
    _outputevents.clear();
    _inputevents.clear();
    pos += n;
  }
}

void Bridge::generate_input_events() noexcept {
  for (PlugParam& r : _plugparams) {
    // A value that came from the plug-in is not sent back to it as if it were new.
    if ((r.flags & PlugParam::kChanged) == 0 || (r.flags & PlugParam::kFromPlugin) != 0) continue;
    clap_event_param_value_t e{};
    // Time 0 places the event on the first frame of this process call. The -1 in note, channel and
    // key below is CLAP's wildcard, so the value is meant for the parameter as a whole.
    e.header = {sizeof(clap_event_param_value_t), 0, CLAP_CORE_EVENT_SPACE_ID, CLAP_EVENT_PARAM_VALUE, 0};
    e.param_id = r.id;
    e.cookie = nullptr;
    e.note_id = -1;
    e.port_index = 0;
    e.channel = -1;
    e.key = -1;
    e.value = r.value;
    _inputevents.try_push(&e.header);
    r.flags = 0;
    // One record per process call; the others keep kChanged and wait for later calls.
    return;
  }
}

void Bridge::handle_output_events() noexcept {
  for (uint32_t i = 0; i < _outputevents.size(); ++i) {
    const clap_event_header_t* h = _outputevents.get(i);
    if (!h || h->space_id != CLAP_CORE_EVENT_SPACE_ID) continue;
    // The size is checked before the cast, so a header with too little behind it is not read as a
    // full event.
    const bool value = h->type == CLAP_EVENT_PARAM_VALUE && h->size >= sizeof(clap_event_param_value_t);
    const bool gesture = (h->type == CLAP_EVENT_PARAM_GESTURE_BEGIN || h->type == CLAP_EVENT_PARAM_GESTURE_END) &&
                         h->size >= sizeof(clap_event_param_gesture_t);
    if (!value && !gesture) continue;
    const clap_id id = value ? reinterpret_cast<const clap_event_param_value_t*>(h)->param_id
                             : reinterpret_cast<const clap_event_param_gesture_t*>(h)->param_id;
    auto r = std::find_if(_plugparams.begin(), _plugparams.end(), [id](const PlugParam& p) { return p.id == id; });
    if (r == _plugparams.end()) continue;
    if (value) {
      // kFromPlugin is what makes generate_input_events skip this record.
      r->flags = PlugParam::kChanged | PlugParam::kFromPlugin;
      r->value = reinterpret_cast<const clap_event_param_value_t*>(h)->value;
    } else if (h->type == CLAP_EVENT_PARAM_GESTURE_BEGIN) {
      r->flags = PlugParam::kInGesture | PlugParam::kFromPlugin;
    } else {
      r->flags &= ~PlugParam::kInGesture;
    }
  }
}

void Bridge::count_connections() {
  const int old = hold_cancel();
  int n = 0;
  // Sums connections, not connected ports: one on in-L and two on out-L give 3. Counting afresh
  // each time is why the connect handler can ignore its arguments.
  for (jack_port_t* p : {_in[0], _in[1], _out[0], _out[1]})
    if (p) n += jack_port_connected(p);
  _nconnections.store(n, std::memory_order_release);
  release_cancel(old);
}

int Bridge::jack_process(uint32_t frames, void* arg) {
  auto* b = static_cast<Bridge*>(arg);
  if (!b->_ready) return 0;
  // Asked for in every period, since JACK does not promise the same buffer address from one cycle
  // to the next.
  const auto* in_l = static_cast<const float*>(jack_port_get_buffer(b->_in[0], frames));
  const auto* in_r = static_cast<const float*>(jack_port_get_buffer(b->_in[1], frames));
  auto* out_l = static_cast<float*>(jack_port_get_buffer(b->_out[0], frames));
  auto* out_r = static_cast<float*>(jack_port_get_buffer(b->_out[1], frames));
  b->process(in_l, in_r, out_l, out_r, frames);
  return 0;
}

void Bridge::jack_port_connect_handler(uint32_t, uint32_t, int, void* arg) {
  static_cast<Bridge*>(arg)->count_connections();
}

int Bridge::jack_buffer_size_handler(uint32_t frames, void* arg) {
  // Only notes the size; follow_block_size brings the plug-in along later. Until then run_period
  // cuts to the old limit, so 1024 frames with a limit of 512 make two calls.
  static_cast<Bridge*>(arg)->_jack_block.store(std::max<uint32_t>(1, frames), std::memory_order_release);
  return 0;
}

void Bridge::jack_quit_handler(void* arg) {
  const int old = hold_cancel();  // a cancel inside the log line would keep the output's lock
  auto* b = static_cast<Bridge*>(arg);
  diagnostic_msg("EC40:Application Main - Kicked from JACK graph - shutting down :( \n");
  if (b->_on_quit) b->_on_quit();
  release_cancel(old);
}

}  // namespace EC40
