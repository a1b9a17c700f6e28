// The fixture's instance: life cycle, sample-accurate gain, parameter, state and editor glue.
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>

#include "kits/clap/ext/audio_ports.h"
#include "kits/clap/ext/latency.h"
#include "kits/clap/ext/params.h"
#include "kits/clap/ext/state.h"
#include "tests/kits/clap/fixture_gain/fixture_gain.h"

namespace orvt::fixture_gain_clap {

namespace {

#if defined(_WIN32)
constexpr const char* kWindowApi = CLAP_WINDOW_API_WIN32;
#else
constexpr const char* kWindowApi = CLAP_WINDOW_API_X11;
#endif

// The host reaches an instance through the C functions below, which recover it with self().
// Parameter events, editor edits and loaded state all end in _gain, which process reads for each
// stretch of samples. Edits also wait in _queue until process or flush hands them to the host.
class Plugin {
 public:
  explicit Plugin(const clap_host_t* host) : _host(host) {}

  // The host holds a pointer to this member, so it stays valid exactly as long as the Plugin
  // around it.
  clap_plugin_t clap{};
  // Not owned. queue_edit calls through it, so the host object must outlive the instance.
  const clap_host_t* _host;
  // Written by the host's threads and the editor, read by the audio thread.
  std::atomic<double> _gain{kGainDefault};
  // Set by start and stop and read by queue_edit, which asks the host for a process call only
  // while this is false.
  std::atomic<bool> _processing{false};
  bool _active = false;
  // Makes a second gui_create fail and keeps gui_set_parent from opening a window before the
  // first.
  bool _guiCreated = false;
  EditorWindow _window;
  clap_kit::ParamQueue<> _queue;

  // Gain events act at their sample; every other event is skipped by its header.
  void apply(const clap_event_header_t* e) {
    // The size is checked before the cast, because a shorter event would be read past its end.
    if (!e || e->space_id != CLAP_CORE_EVENT_SPACE_ID || e->type != CLAP_EVENT_PARAM_VALUE ||
        e->size < sizeof(clap_event_param_value_t))
      return;
    const auto* pv = reinterpret_cast<const clap_event_param_value_t*>(e);
    // NaN has to be turned away here, since std::clamp would let it through. Finite values outside
    // the range are pulled in, so 1.7 is stored as 1.0.
    if (pv->param_id != kGainId || !std::isfinite(pv->value)) return;
    _gain.store(std::clamp(pv->value, 0.0, 1.0), std::memory_order_relaxed);
  }

  // The oldest queued edit leaves the queue only once the host has taken it.
  void drain(const clap_output_events_t* out) {
    if (!out || !out->try_push) return;
    while (const clap_event_param_value_t* e = _queue.peek()) {
      // Stopping at the first refusal keeps the order: a gesture end can never overtake its value.
      // The refused edit is offered again at the next drain.
      if (!out->try_push(out, &e->header)) break;
      _queue.pop();
    }
  }

  // An edit from the editor: applied at once, queued for the host, a process call asked for.
  void queue_edit(uint16_t type, double value) {
    clap_event_param_value_t e{};
    const bool isValue = type == CLAP_EVENT_PARAM_VALUE;
    // Gestures travel in the larger value struct so that the queue holds one type. Both structs
    // begin with the header and param_id, and the size in the header tells the host how much of it
    // is meant.
    e.header = {isValue ? uint32_t(sizeof(clap_event_param_value_t)) : uint32_t(sizeof(clap_event_param_gesture_t)),
                0, CLAP_CORE_EVENT_SPACE_ID, type, 0};
    e.param_id = kGainId;
    e.channel = -1;
    e.key = -1;
    e.value = value;
    // Only a value edit may touch the gain. gui_show passes 0.0 with its gestures, which would
    // otherwise silence the output.
    if (isValue) _gain.store(value, std::memory_order_relaxed);
    _queue.try_push(e);
    // While processing runs, the next process call drains the queue anyway.
    if (!_processing.load(std::memory_order_relaxed) && _host->request_process) _host->request_process(_host);
  }

  // Splits the block at event times and gives each stretch one constant gain. With 64 frames and
  // an event at 16, samples 0 to 15 use the old gain; the event is then applied and samples 16 to
  // 63 use the new one.
  clap_process_status process(const clap_process_t* p) {
    if (!p) return CLAP_PROCESS_ERROR;
    const uint32_t frames = p->frames_count;
    const clap_input_events_t* in = p->in_events;
    const uint32_t count = in && in->size && in->get ? in->size(in) : 0;
    // Without 32-bit buffers the pointer is null and the channel count below becomes 0, so nothing
    // is read or written on that side.
    float* const* src = p->audio_inputs_count > 0 && p->audio_inputs ? p->audio_inputs[0].data32 : nullptr;
    float* const* dst = p->audio_outputs_count > 0 && p->audio_outputs ? p->audio_outputs[0].data32 : nullptr;
    const uint32_t nIn = src ? p->audio_inputs[0].channel_count : 0;
    const uint32_t nOut = dst ? p->audio_outputs[0].channel_count : 0;
    // Lives outside the loop so that events already applied are not visited again in later
    // stretches.
    uint32_t e = 0;
    for (uint32_t pos = 0; pos < frames;) {
      uint32_t next = frames;
      for (; e < count; ++e) {
        const clap_event_header_t* h = in->get(in, e);
        // An event timed before pos counts as due now, so the position never moves backwards. A
        // null event is treated the same way and ignored by apply.
        const uint32_t t = h ? std::max(h->time, pos) : pos;
        if (t != pos) {
          // Leaves e where it is, so this event is fetched again once pos has reached its time. As
          // t is greater than pos here, every stretch has at least one sample and the outer loop
          // ends.
          next = std::min(t, frames);
          break;
        }
        apply(h);
      }
      // A stored 0.5 gives a factor of 1.0, and 0.25 gives 0.5.
      const float g = static_cast<float>(2.0 * _gain.load(std::memory_order_relaxed));
      for (uint32_t c = 0; c < nOut; ++c) {
        float* o = dst[c];
        if (!o) continue;
        const float* i = c < nIn ? src[c] : nullptr;
        // An output channel without a matching input is filled with silence, so it does not keep
        // old buffer contents.
        for (uint32_t s = pos; s < next; ++s) o[s] = i ? i[s] * g : 0.0f;
      }
      pos = next;
    }
    drain(p->out_events);
    return CLAP_PROCESS_CONTINUE;
  }

  bool save(const clap_ostream_t* stream) {
    if (!stream || !stream->write) return false;
    unsigned char record[kStateBytes];
    const float g = static_cast<float>(_gain.load());
    std::memcpy(record, &kStateTag, 4);
    std::memcpy(record + 4, &g, 4);
    // The stream may take fewer bytes than offered, so the rest is offered again. A count of zero,
    // below zero or above the remainder ends the save as failed; the last would push done past the
    // record.
    for (uint32_t done = 0; done < kStateBytes;) {
      const int64_t n = stream->write(stream, record + done, kStateBytes - done);
      if (n <= 0 || n > int64_t(kStateBytes - done)) return false;
      done += uint32_t(n);
    }
    return true;
  }

  // Collects the whole record first and stores the gain only after all checks, so a failed load
  // changes nothing.
  bool load(const clap_istream_t* stream) {
    if (!stream || !stream->read) return false;
    unsigned char record[kStateBytes];
    uint32_t done = 0;
    while (done < kStateBytes) {
      const int64_t n = stream->read(stream, record + done, kStateBytes - done);
      if (n <= 0 || n > int64_t(kStateBytes - done)) break;
      done += uint32_t(n);
    }
    uint32_t tag;
    float g;
    // After a short read these copies hold meaningless bytes. The condition below tests done
    // first, so neither value is looked at in that case.
    std::memcpy(&tag, record, 4);
    std::memcpy(&g, record + 4, 4);
    // A short, foreign or damaged record keeps the current settings.
    if (done < kStateBytes || tag != kStateTag || !std::isfinite(g) || g < 0.0f || g > 1.0f) return false;
    _gain.store(g);
    return true;
  }
};

// plugin_data is set in create. A null plug-in pointer gives null, which the callers turn into a
// failure or no action.
Plugin* self(const clap_plugin_t* p) { return p ? static_cast<Plugin*>(p->plugin_data) : nullptr; }

// --- clap_plugin ---
bool CLAP_ABI plugin_init(const clap_plugin_t* p) { return self(p) != nullptr; }
// Also closes an open editor window through EditorWindow's destructor, and frees the clap struct
// that p points to.
void CLAP_ABI plugin_destroy(const clap_plugin_t* p) { delete self(p); }
// The rate and block size are checked but not kept, because the gain depends on neither.
bool CLAP_ABI plugin_activate(const clap_plugin_t* p, double rate, uint32_t, uint32_t max_frames) {
  Plugin* s = self(p);
  if (!s || !std::isfinite(rate) || rate <= 0.0 || max_frames < 1) return false;
  s->_active = true;
  return true;
}
void CLAP_ABI plugin_deactivate(const clap_plugin_t* p) {
  if (Plugin* s = self(p)) s->_active = false;
}
bool CLAP_ABI plugin_start(const clap_plugin_t* p) {
  Plugin* s = self(p);
  // Processing can start only after a successful activate.
  if (!s || !s->_active) return false;
  s->_processing.store(true);
  return true;
}
void CLAP_ABI plugin_stop(const clap_plugin_t* p) {
  if (Plugin* s = self(p)) s->_processing.store(false);
}
// Nothing to clear: each output sample depends only on its input sample and the current gain.
void CLAP_ABI plugin_reset(const clap_plugin_t*) {}
clap_process_status CLAP_ABI plugin_process(const clap_plugin_t* p, const clap_process_t* process) {
  Plugin* s = self(p);
  return s ? s->process(process) : CLAP_PROCESS_ERROR;
}
void CLAP_ABI plugin_on_main_thread(const clap_plugin_t*) {}

// --- latency, audio ports ---
uint32_t CLAP_ABI latency_get(const clap_plugin_t*) { return 0; }
const clap_plugin_latency_t kLatency = {latency_get};

uint32_t CLAP_ABI ports_count(const clap_plugin_t*, bool) { return 1; }
// The same description serves both directions, apart from the name. in_place_pair is left invalid,
// so no shared buffer is offered to the host.
bool CLAP_ABI ports_get(const clap_plugin_t*, uint32_t index, bool is_input, clap_audio_port_info_t* info) {
  if (index != 0 || !info) return false;
  *info = clap_audio_port_info_t{};
  info->id = 0;
  std::snprintf(info->name, sizeof info->name, "%s", is_input ? "Stereo In" : "Stereo Out");
  info->flags = CLAP_AUDIO_PORT_IS_MAIN;
  info->channel_count = 2;
  info->port_type = CLAP_PORT_STEREO;
  info->in_place_pair = CLAP_INVALID_ID;
  return true;
}
const clap_plugin_audio_ports_t kAudioPorts = {ports_count, ports_get};

// --- params ---
uint32_t CLAP_ABI params_count(const clap_plugin_t*) { return 1; }
bool CLAP_ABI params_info(const clap_plugin_t*, uint32_t index, clap_param_info_t* info) {
  if (index != 0 || !info) return false;
  *info = clap_param_info_t{};
  info->id = kGainId;
  info->flags = CLAP_PARAM_IS_AUTOMATABLE | CLAP_PARAM_REQUIRES_PROCESS;
  std::snprintf(info->name, sizeof info->name, "Gain");
  // These bounds match the clamp in apply and the range load accepts; all three have to change
  // together.
  info->min_value = 0.0;
  info->max_value = 1.0;
  info->default_value = kGainDefault;
  return true;
}
bool CLAP_ABI params_value(const clap_plugin_t* p, clap_id id, double* out) {
  Plugin* s = self(p);
  if (!s || !out || id != kGainId) return false;
  *out = s->_gain.load();
  return true;
}
bool CLAP_ABI params_text(const clap_plugin_t*, clap_id id, double value, char* buffer, uint32_t capacity) {
  if (!buffer || capacity == 0 || id != kGainId || !std::isfinite(value)) return false;
  const double linear = 2.0 * std::clamp(value, 0.0, 1.0);
  if (linear <= 0.0) std::snprintf(buffer, capacity, "-inf dB");
  else std::snprintf(buffer, capacity, "%.1f dB", 20.0 * std::log10(linear));
  return true;
}
// Typed text is not supported; the output is still set so that it holds a defined number.
bool CLAP_ABI params_from_text(const clap_plugin_t*, clap_id, const char*, double* out) {
  if (out) *out = 0.0;
  return false;
}
// Does the event work of process without audio: each event is applied at once whatever its time,
// so the last value wins, and then waiting edits go out.
void CLAP_ABI params_flush(const clap_plugin_t* p, const clap_input_events_t* in, const clap_output_events_t* out) {
  Plugin* s = self(p);
  if (!s) return;
  if (in && in->size && in->get) {
    for (uint32_t i = 0, n = in->size(in); i < n; ++i) s->apply(in->get(in, i));
  }
  s->drain(out);
}
const clap_plugin_params_t kParams = {params_count, params_info, params_value, params_text, params_from_text,
                                      params_flush};

// --- state ---
bool CLAP_ABI state_save(const clap_plugin_t* p, const clap_ostream_t* stream) {
  Plugin* s = self(p);
  return s && s->save(stream);
}
bool CLAP_ABI state_load(const clap_plugin_t* p, const clap_istream_t* stream) {
  Plugin* s = self(p);
  return s && s->load(stream);
}
const clap_plugin_state_t kState = {state_save, state_load};

// --- gui: an empty child window. Showing it stands in for one user drag on Gain (gesture
// begin, the value 0.25, gesture end), so hosts see edits arrive through process or flush. ---
bool CLAP_ABI gui_supported(const clap_plugin_t*, const char* api, bool floating) {
  return api && !floating && std::strcmp(api, kWindowApi) == 0;
}
bool CLAP_ABI gui_preferred(const clap_plugin_t*, const char** api, bool* floating) {
  if (!api || !floating) return false;
  *api = kWindowApi;
  *floating = false;
  return true;
}
// Only marks the editor as created. The native window appears in gui_set_parent, once the parent
// is known.
bool CLAP_ABI gui_create(const clap_plugin_t* p, const char* api, bool floating) {
  Plugin* s = self(p);
  if (!s || s->_guiCreated || !gui_supported(p, api, floating)) return false;
  s->_guiCreated = true;
  return true;
}
// Clearing the flag lets the host create the editor again later.
void CLAP_ABI gui_destroy(const clap_plugin_t* p) {
  Plugin* s = self(p);
  if (!s) return;
  s->_window.destroy();
  s->_guiCreated = false;
}
bool CLAP_ABI gui_set_scale(const clap_plugin_t*, double) { return false; }
bool CLAP_ABI gui_get_size(const clap_plugin_t* p, uint32_t* w, uint32_t* h) {
  if (!self(p) || !w || !h) return false;
  *w = kEditorWidth;
  *h = kEditorHeight;
  return true;
}
bool CLAP_ABI gui_can_resize(const clap_plugin_t*) { return false; }
bool CLAP_ABI gui_hints(const clap_plugin_t*, clap_gui_resize_hints_t*) { return false; }
bool CLAP_ABI gui_adjust(const clap_plugin_t*, uint32_t*, uint32_t*) { return false; }
bool CLAP_ABI gui_set_size(const clap_plugin_t*, uint32_t w, uint32_t h) {
  return w == kEditorWidth && h == kEditorHeight;
}
bool CLAP_ABI gui_set_parent(const clap_plugin_t* p, const clap_window_t* window) {
  Plugin* s = self(p);
  // The window struct holds a union, and api says which member is valid, so it must match this
  // platform before open reads the handle.
  if (!s || !s->_guiCreated || !window || !window->api || std::strcmp(window->api, kWindowApi) != 0) return false;
  return s->_window.open(window);
}
bool CLAP_ABI gui_set_transient(const clap_plugin_t*, const clap_window_t*) { return false; }
void CLAP_ABI gui_suggest_title(const clap_plugin_t*, const char*) {}
// Each successful call leaves the gain at 0.25 and queues the three edits in this order, so the
// value lies between its gesture begin and end. Without an open window nothing is queued.
bool CLAP_ABI gui_show(const clap_plugin_t* p) {
  Plugin* s = self(p);
  if (!s || !s->_window.is_open()) return false;
  s->_window.show(true);
  s->queue_edit(CLAP_EVENT_PARAM_GESTURE_BEGIN, 0.0);
  s->queue_edit(CLAP_EVENT_PARAM_VALUE, 0.25);
  s->queue_edit(CLAP_EVENT_PARAM_GESTURE_END, 0.0);
  return true;
}
bool CLAP_ABI gui_hide(const clap_plugin_t* p) {
  Plugin* s = self(p);
  if (!s || !s->_window.is_open()) return false;
  s->_window.show(false);
  return true;
}
// The initialiser is positional, so the functions must stay in the order of the struct's members.
const clap_plugin_gui_t kGui = {gui_supported, gui_preferred,  gui_create,     gui_destroy,      gui_set_scale,
                                gui_get_size,  gui_can_resize, gui_hints,      gui_adjust,       gui_set_size,
                                gui_set_parent, gui_set_transient, gui_suggest_title, gui_show, gui_hide};

// The tables are constants shared by all instances, so the returned pointers do not depend on p.
const void* CLAP_ABI plugin_extension(const clap_plugin_t*, const char* id) {
  if (!id) return nullptr;
  if (!std::strcmp(id, CLAP_EXT_LATENCY)) return &kLatency;
  if (!std::strcmp(id, CLAP_EXT_AUDIO_PORTS)) return &kAudioPorts;
  if (!std::strcmp(id, CLAP_EXT_PARAMS)) return &kParams;
  if (!std::strcmp(id, CLAP_EXT_STATE)) return &kState;
  if (!std::strcmp(id, CLAP_EXT_GUI)) return &kGui;
  return nullptr;
}

}  // namespace

// Expects a usable host, which factory_create checks first. The instance belongs to the host from
// here on and is freed only by plugin_destroy.
const clap_plugin_t* create(const clap_host_t* host) {
  auto* s = new Plugin(host);
  s->clap = {&kDescriptor,    s,           plugin_init,    plugin_destroy, plugin_activate, plugin_deactivate,
             plugin_start,    plugin_stop, plugin_reset,   plugin_process, plugin_extension, plugin_on_main_thread};
  return &s->clap;
}

}  // namespace orvt::fixture_gain_clap
