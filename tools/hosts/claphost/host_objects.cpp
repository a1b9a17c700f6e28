// The host side of the CLAP ABI for tests.
#include "tools/hosts/claphost/host_objects.h"

#include <algorithm>
#include <cstdio>
#include <cstring>

#include "kits/clap/ext/latency.h"

namespace claphost {

namespace {

// Fills the C function tables a plug-in calls into and turns those calls into counters, strings
// and bytes that a test reads afterwards. An object stores its own address in its table, as
// host_data or ctx, and the callbacks cast that pointer back to reach it. So an object must stay
// at its address while a plug-in holds its table, and a copied one would still point at the
// original. The host's callbacks carry out no request, they count it or ignore it, while the lists
// and streams apply the limits a test has set.
Host* host_of(const clap_host_t* h) { return static_cast<Host*>(h->host_data); }

void CLAP_ABI request_restart(const clap_host_t* h) { ++host_of(h)->requestRestart; }
void CLAP_ABI request_process(const clap_host_t* h) { ++host_of(h)->requestProcess; }
void CLAP_ABI request_callback(const clap_host_t* h) { ++host_of(h)->requestCallback; }

void CLAP_ABI gui_hints_changed(const clap_host_t*) {}
// Answers true but changes no window: the size asked for is dropped and only the count remains for
// the report.
bool CLAP_ABI gui_request_resize(const clap_host_t* h, uint32_t, uint32_t) {
  ++host_of(h)->resizeRequests;
  return true;
}
bool CLAP_ABI gui_request_show(const clap_host_t*) { return false; }
bool CLAP_ABI gui_request_hide(const clap_host_t*) { return false; }
void CLAP_ABI gui_closed(const clap_host_t*, bool) {}
const clap_host_gui_t kHostGui = {gui_hints_changed, gui_request_resize, gui_request_show, gui_request_hide,
                                  gui_closed};

void CLAP_ABI params_rescan(const clap_host_t*, clap_param_rescan_flags) {}
void CLAP_ABI params_clear(const clap_host_t*, clap_id, clap_param_clear_flags) {}
void CLAP_ABI params_request_flush(const clap_host_t* h) { ++host_of(h)->requestFlush; }
const clap_host_params_t kHostParams = {params_rescan, params_clear, params_request_flush};

void CLAP_ABI state_mark_dirty(const clap_host_t* h) { ++host_of(h)->markDirty; }
const clap_host_state_t kHostState = {state_mark_dirty};

void CLAP_ABI latency_changed(const clap_host_t*) {}
const clap_host_latency_t kHostLatency = {latency_changed};

const void* CLAP_ABI host_extension(const clap_host_t* h, const char* id) {
  if (!id) return nullptr;
  // Recorded before the id is matched, so ids this host does not offer are listed too, and a
  // repeated query is listed again.
  host_of(h)->extensionQueries.emplace_back(id);
  if (!std::strcmp(id, CLAP_EXT_GUI)) return &kHostGui;
  if (!std::strcmp(id, CLAP_EXT_PARAMS)) return &kHostParams;
  if (!std::strcmp(id, CLAP_EXT_STATE)) return &kHostState;
  if (!std::strcmp(id, CLAP_EXT_LATENCY)) return &kHostLatency;
  return nullptr;
}

// The structs listed here must fit in clap_event_param_value_t, which add_other uses as storage:
// add copies as many bytes as this returns. A type not listed is sent as a bare header.
uint16_t type_size(uint16_t type) {
  switch (type) {
    case CLAP_EVENT_PARAM_VALUE:
      return sizeof(clap_event_param_value_t);
    case CLAP_EVENT_PARAM_MOD:
      return sizeof(clap_event_param_mod_t);
    case CLAP_EVENT_PARAM_GESTURE_BEGIN:
    case CLAP_EVENT_PARAM_GESTURE_END:
      return sizeof(clap_event_param_gesture_t);
    case CLAP_EVENT_NOTE_ON:
    case CLAP_EVENT_NOTE_OFF:
    case CLAP_EVENT_NOTE_CHOKE:
    case CLAP_EVENT_NOTE_END:
      return sizeof(clap_event_note_t);
    default:
      return sizeof(clap_event_header_t);
  }
}

}  // namespace

Host::Host() {
  _clap.clap_version = CLAP_VERSION;
  _clap.host_data = this;
  _clap.name = "claphost";
  _clap.vendor = "Orvanta Ltd";
  _clap.url = "https://example.invalid/claphost";
  _clap.version = "3.1.4";
  _clap.get_extension = host_extension;
  _clap.request_restart = request_restart;
  _clap.request_process = request_process;
  _clap.request_callback = request_callback;
}

InputEvents::InputEvents() {
  _clap.ctx = this;
  // Lambdas without captures convert to the plain function pointers the C table wants, so ctx is
  // their only way to the object.
  _clap.size = [](const clap_input_events_t* l) -> uint32_t { return static_cast<InputEvents*>(l->ctx)->size(); };
  _clap.get = [](const clap_input_events_t* l, uint32_t i) -> const clap_event_header_t* {
    auto* self = static_cast<InputEvents*>(l->ctx);
    // With 3 events, get(2) is the last one and get(3) answers null.
    if (i >= self->_events.size()) return nullptr;
    // Points into the list's own copy, so it is valid until clear() or the end of the list.
    return reinterpret_cast<const clap_event_header_t*>(self->_events[i].data());
  };
}

// Reads event.size bytes from the header's address, so the header must be the first member of an
// event at least that large. The caller's event may go away afterwards.
void InputEvents::add(const clap_event_header_t& event) {
  const auto* p = reinterpret_cast<const unsigned char*>(&event);
  // Kept in 8-byte aligned storage: the vectors' buffers come from operator new.
  _events.emplace_back(p, p + event.size);
}

void InputEvents::add_param(clap_id id, double value, uint32_t time) {
  clap_event_param_value_t e{};
  e.header = {sizeof(e), time, CLAP_CORE_EVENT_SPACE_ID, CLAP_EVENT_PARAM_VALUE, 0};
  e.param_id = id;
  // In CLAP, -1 for note, port, channel and key is a wildcard: the value is meant for the
  // parameter as a whole, not for one voice.
  e.note_id = -1;
  e.port_index = -1;
  e.channel = -1;
  e.key = -1;
  e.value = value;
  add(e.header);
}

void InputEvents::add_other(uint16_t type, uint32_t time, clap_id id) {
  // The largest core event we build; the header's size tells the reader how much is real.
  clap_event_param_value_t e{};
  e.header = {type_size(type), time, CLAP_CORE_EVENT_SPACE_ID, type, 0};
  // Only these three types carry a parameter id; for others the id argument is ignored.
  if (type == CLAP_EVENT_PARAM_MOD || type == CLAP_EVENT_PARAM_GESTURE_BEGIN || type == CLAP_EVENT_PARAM_GESTURE_END)
    e.param_id = id;
  add(e.header);
}

OutputEvents::OutputEvents() {
  _clap.ctx = this;
  _clap.try_push = [](const clap_output_events_t* l, const clap_event_header_t* e) -> bool {
    auto* self = static_cast<OutputEvents*>(l->ctx);
    if (!e) return false;
    // Comes before any recording, so a refused event leaves no text behind. With a budget of 2,
    // four pushes give refused = 2 and two entries in received. A null event is turned away
    // earlier and uses up no budget.
    if (self->refuseBudget > 0) {
      --self->refuseBudget;
      ++self->refused;
      return false;
    }
    char buf[96];
    const bool core = e->space_id == CLAP_CORE_EVENT_SPACE_ID;
    if (core && e->type == CLAP_EVENT_PARAM_VALUE) {
      const auto* v = reinterpret_cast<const clap_event_param_value_t*>(e);
      // snprintf cuts text that does not fit in buf: 1e300 printed with %.6f has over 300
      // characters.
      std::snprintf(buf, sizeof buf, "value(%u, %.6f)", v->param_id, v->value);
      // A wrong size is noted here, yet the event is still accepted and also appears in received.
      if (e->size != sizeof(clap_event_param_value_t)) self->malformed.push_back(buf);
    } else if (core && (e->type == CLAP_EVENT_PARAM_GESTURE_BEGIN || e->type == CLAP_EVENT_PARAM_GESTURE_END)) {
      const auto* g = reinterpret_cast<const clap_event_param_gesture_t*>(e);
      std::snprintf(buf, sizeof buf, "%s(%u)", e->type == CLAP_EVENT_PARAM_GESTURE_BEGIN ? "begin" : "end",
                    g->param_id);
      if (e->size != sizeof(clap_event_param_gesture_t)) self->malformed.push_back(buf);
    } else {
      // Other events are named by numbers alone and their size is not checked; a core note on
      // (type 0) becomes "space0.type0".
      std::snprintf(buf, sizeof buf, "space%u.type%u", e->space_id, e->type);
    }
    self->received.emplace_back(buf);
    return true;
  };
}

OutputStream::OutputStream() {
  _clap.ctx = this;
  _clap.write = [](const clap_ostream_t* s, const void* buffer, uint64_t size) -> int64_t {
    auto* self = static_cast<OutputStream*>(s->ctx);
    ++self->calls;
    if (!buffer) return -1;
    // Reaching the limit fails the call and stores nothing, so failAfter 0 fails from the first
    // write. It also keeps the subtraction below from wrapping.
    if (self->failAfter >= 0 && int64_t(self->bytes.size()) >= self->failAfter) return -1;
    uint64_t n = self->chunk ? std::min(size, self->chunk) : size;
    // The write that meets the limit is shortened first. With failAfter 10, chunk 4 and large
    // writes, the calls return 4, 4, 2 and then -1.
    if (self->failAfter >= 0) n = std::min<uint64_t>(n, uint64_t(self->failAfter) - self->bytes.size());
    const auto* p = static_cast<const unsigned char*>(buffer);
    self->bytes.insert(self->bytes.end(), p, p + n);
    return int64_t(n);
  };
}

InputStream::InputStream() {
  _clap.ctx = this;
  _clap.read = [](const clap_istream_t* s, void* buffer, uint64_t size) -> int64_t {
    auto* self = static_cast<InputStream*>(s->ctx);
    ++self->calls;
    if (self->broken || !buffer) return -1;
    // A limit beyond the data is capped to the data's size.
    const uint64_t end = self->limit >= 0 ? std::min<uint64_t>(uint64_t(self->limit), self->bytes.size())
                                          : self->bytes.size();
    // 0 means end of stream, unlike the -1 of a failure. Testing pos here also keeps end - pos
    // from wrapping if the limit was lowered below pos.
    if (self->pos >= end) return 0;
    uint64_t n = std::min(size, end - self->pos);
    // 10 bytes with limit 7 and chunk 4 are read as 4, 3 and then 0.
    if (self->chunk) n = std::min(n, self->chunk);
    std::memcpy(buffer, self->bytes.data() + self->pos, n);
    // pos stays where reading stopped, so a second load from the same object needs it set back to
    // 0.
    self->pos += n;
    return int64_t(n);
  };
}

}  // namespace claphost
