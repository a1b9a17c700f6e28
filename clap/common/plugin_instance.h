// CPlugin: one CLAP instance of product P. The block is split at every input event and each
// piece goes whole to the core's block runner, so the engine sees the same calls as in every
// other format; edits queued for the host leave the queue only once the host took them.
#pragma once

#include "plugin/rates.h"

#include <algorithm>
#include <array>
#include <atomic>
#include <cmath>
#include <cstring>
#include <memory>

#include "clap/common/plugin_editor.h"
#include "clap/common/product_table.h"
#include "clap/common/program_bank.h"
#include "clap/common/state_stream.h"
#include "editor/editor_inbox.h"
#include "kits/clap/events.h"
#include "kits/clap/event_lists.h"
#include "kits/clap/ext/gui.h"
#include "kits/clap/ext/params.h"
#include "kits/clap/host.h"
#include "kits/clap/param_queue.h"
#include "kits/clap/plugin.h"
#include "kits/clap/process.h"
#include "plugin/block_runner.h"
#include "plugin/control.h"
#include "plugin/program_record.h"

namespace orvt::clap {

// A product whose table names its panel has an editor; the others offer no gui.
template <class P>
concept HasPanel = requires { P::panel(); };

template <class P>
class CPlugin {
 public:
  using Engine = typename P::Engine;
  using Readout = typename P::Readout;
  static constexpr uint32_t N = std::size(P::params);
  static constexpr size_t kRecordBytes = std::remove_cvref_t<decltype(P::record)>::kSize;
  static_assert(programs_are_sound<P>());

  static constexpr uint32_t kPrograms = ProgramBank<P>::kCount;
  using Editor = CPluginEditor<CPlugin>;

  explicit CPlugin(const clap_host_t* host) : _host(host) {
    for (uint32_t id = 0; id < N; ++id) _values[id].store(P::params[id].default_value, std::memory_order_relaxed);
    if constexpr (HasPanel<P>) _editor = std::make_unique<Editor>(*this, P::panel());
    init_audio_engine(48000.0f);
  }

  clap_plugin_t clap{};

  void host_init() {
    if (_host && _host->get_extension)
      _hostGui = static_cast<const clap_host_gui_t*>(_host->get_extension(_host, CLAP_EXT_GUI));
  }

  bool activate(double rate, uint32_t /*min_frames*/, uint32_t max_frames) {
    // Outside the engines' range a set-up is refused and the previous one stays.
    if (!plugin::rate_supported(rate) || max_frames < 1) return false;
    // Every activation sets the engine up from the settings as they are, whatever the rate, as
    // the other formats do before they run: engines that glide to new values start on them.
    _rate = static_cast<float>(rate);
    init_audio_engine(_rate);
    take_loaded_state();
    _active = true;
    return true;
  }
  // The next activation starts from silence.
  void deactivate() {
    _active = false;
    _engine->lx_clear();
  }
  bool start_processing() {
    if (!_active) return false;
    _processing.store(true, std::memory_order_release);
    return true;
  }
  void stop_processing() { _processing.store(false, std::memory_order_release); }
  void reset() noexcept { _engine->lx_clear(); }

  // Values and texts ------------------------------------------------------------------------
  float getParameter(uint32_t id) const noexcept {
    return id < N ? _values[id].load(std::memory_order_relaxed) : 0.0f;
  }
  // Stores the value and hands it to the engine through the control's law.
  void setParameter(uint32_t id, float v) noexcept {
    if (id >= N) return;
    store(id, v);
    push(id);
  }
  // The stored value of id into the engine, without storing; the set-up order calls it.
  void push(uint32_t id) noexcept {
    const float effect = plugin::effect_product(getParameter(P::effect_id), getParameter(P::host_bypass_id));
    plugin::apply_law(*_engine, control(id), getParameter(id), effect);
  }
  // A stored value may lie beyond 1 where a program put it there; hosts only see 0..1.
  bool get_value(clap_id id, double* out) const noexcept {
    if (!out || id >= N) return false;
    *out = std::clamp(getParameter(id), 0.0f, 1.0f);
    return true;
  }
  // The latest reading of a meter or clip light by its CLAP id; 0 for any other id.
  float output_value(clap_id id) const noexcept {
    if constexpr (requires { P::outputs; })
      for (const ClapOutput& o : P::outputs)
        if (o.id == id) return _meters.value(o.control);
    return 0.0f;
  }

  // Programs -----------------------------------------------------------------------------------
  static constexpr uint32_t program_count() noexcept { return kPrograms; }
  // An index past the last program takes the last; the program's values reach the engine as
  // the record holds them and the host through one value event each.
  void setProgram(uint32_t index) {
    index = std::min(index, program_count() - 1);
    _program.store(index, std::memory_order_relaxed);
    const plugin::ProgramValues& r = _programs->programs[index];
    ProgramBank<P>::for_each_program_id([&](uint32_t id) { setParameterAutomated(id, r.slots[id]); });
  }
  uint32_t current_program() const noexcept { return _program.load(std::memory_order_relaxed); }
  // The current program's name, bounded by the caller's buffer.
  void getProgramName(char* buffer, size_t size) const { getProgramName(current_program(), buffer, size); }
  // The name of program index (the current one when out of range), bounded by the buffer.
  void getProgramName(uint32_t index, char* buffer, size_t size) const {
    if (!buffer || size == 0) return;
    if (index >= program_count()) index = current_program();
    const char* name = _programs->programs[index].name;
    const size_t n = std::min(strnlen(name, sizeof _programs->programs[index].name), size - 1);
    std::memcpy(buffer, name, n);
    buffer[n] = '\0';
  }
  const plugin::ProgramValues& program(uint32_t index) const {
    return _programs->programs[std::min(index, program_count() - 1)];
  }
  bool value_to_text(clap_id id, double value, char* buffer, uint32_t size) const {
    if (!buffer || size == 0 || id >= N || !std::isfinite(value)) return false;
    const auto text = P::params[id].text ? P::params[id].text : control(id).text;
    buffer[0] = '\0';
    if (text) text(_readout, static_cast<float>(value), buffer, size);
    buffer[size - 1] = '\0';
    return true;
  }

  // Events -----------------------------------------------------------------------------------
  // A core-space value event of one of our ids takes effect; everything else is skipped.
  void process_event(const clap_event_header_t* e) noexcept {
    if (!e || e->space_id != CLAP_CORE_EVENT_SPACE_ID || e->type != CLAP_EVENT_PARAM_VALUE ||
        e->size < sizeof(clap_event_param_value_t))
      return;
    const auto* pv = reinterpret_cast<const clap_event_param_value_t*>(e);
    if (pv->param_id >= N || !std::isfinite(pv->value)) return;
    setParameter(pv->param_id, static_cast<float>(std::clamp(pv->value, 0.0, 1.0)));
  }

  // The oldest queued edit leaves the queue only once the host accepted it.
  void processGUIParamChanges(const clap_output_events_t* out) noexcept {
    if (!out || !out->try_push) return;
    while (const clap_event_param_value_t* e = _queue.peek()) {
      if (!out->try_push(out, &e->header)) break;
      _queue.pop();
    }
  }

  // An edit made in the editor, on its thread: stored and shown at once, taken into the engine
  // by the audio thread at its next block (or by the next flush), queued for the host (dropped
  // when full: the engine still takes the value, and the host reads it back with get_value).
  void setParameterAutomated(uint32_t id, float v) {
    if (id >= N || !std::isfinite(v)) return;
    v = std::clamp(v, 0.0f, P::params[id].record_max);
    store(id, v);
    _edits.post(int(id), v);
    queue_event(CLAP_EVENT_PARAM_VALUE, id, v);
  }
  void beginEdit(uint32_t id) { queue_event(CLAP_EVENT_PARAM_GESTURE_BEGIN, id, 0.0); }
  void endEdit(uint32_t id) { queue_event(CLAP_EVENT_PARAM_GESTURE_END, id, 0.0); }

  void flush(const clap_input_events_t* in, const clap_output_events_t* out) noexcept {
    take_loaded_state();
    take_edits();
    if (in && in->size && in->get)
      for (uint32_t i = 0; i < in->size(in); ++i) process_event(in->get(in, i));
    processGUIParamChanges(out);
  }

  clap_process_status process(const clap_process_t* p) noexcept {
    if (!p) return CLAP_PROCESS_ERROR;
    take_loaded_state();
    take_edits();
    const uint32_t frames = p->frames_count;
    const clap_input_events_t* in = p->in_events;
    const uint32_t count = in && in->size && in->get ? in->size(in) : 0;
    // Events at the block's first sample reach the engine before its once-a-block model
    // refresh, as every other format hands over a block's settings: the same settings give the
    // same audio whatever the format.
    uint32_t e = 0;
    if (frames > 0)
      for (; e < count; ++e) {
        const clap_event_header_t* h = in->get(in, e);
        if (h && h->time != 0) break;
        process_event(h);
      }
    P::before_pieces(*_engine);
    if (frames == 0) {
      // A block without audio still reports: meters that read the block's last sample pair
      // read nothing, the clip light says whether anything clipped since it was last asked.
      P::clear_meters(_meters);
      report_meters();
      return CLAP_PROCESS_CONTINUE;
    }

    // Missing ports or channel arrays read as silence and are not written.
    const clap_audio_buffer_t* ip = p->audio_inputs_count > 0 ? p->audio_inputs : nullptr;
    clap_audio_buffer_t* op = p->audio_outputs_count > 0 ? p->audio_outputs : nullptr;
    float* const* src = ip ? ip->data32 : nullptr;
    float* const* dst = op ? op->data32 : nullptr;
    const int ni = src ? int(std::min<uint32_t>(ip->channel_count, plugin::kMaxChannels)) : 0;
    const int no = dst ? int(std::min<uint32_t>(op->channel_count, plugin::kMaxChannels)) : 0;
    float* in_at[plugin::kMaxChannels];
    float* out_at[plugin::kMaxChannels];

    uint32_t next = e == count ? frames : 0;
    for (uint32_t pos = 0; pos < frames;) {
      while (next == pos && e < count) {
        const clap_event_header_t* h = in->get(in, e);
        const uint32_t t = h ? std::max(h->time, pos) : pos;
        if (t != pos) {
          next = std::min(t, frames);
          break;
        }
        process_event(h);
        if (++e == count) next = frames;
      }
      for (int c = 0; c < ni; ++c) in_at[c] = src[c] ? src[c] + pos : nullptr;
      for (int c = 0; c < no; ++c) out_at[c] = dst[c] ? dst[c] + pos : nullptr;
      plugin::run_block(*_engine, _meters, in_at, ni, out_at, no, int(next - pos));
      pos = next;
      processGUIParamChanges(p->out_events);
    }
    if (op) op->constant_mask = 0;
    report_meters();
    return CLAP_PROCESS_CONTINUE;
  }

  // State --------------------------------------------------------------------------------------
  bool save(const clap_ostream_t* stream) const {
    plugin::ProgramValues v;
    for (uint32_t id = 0; id < N; ++id) v.slots[id] = getParameter(id);
    uint8_t record[kRecordBytes];
    plugin::encode_program(P::record, v, record);
    return write_all(stream, record, kRecordBytes);
  }

  // A record that ends early, runs on, carries another tag or a value outside 0..1 (NaN and the
  // infinities among them; a few programs' values reach past 1) is refused and nothing changes.
  bool load(const clap_istream_t* stream) {
    uint8_t record[kRecordBytes + 1];
    const size_t got = read_up_to(stream, record, sizeof record);
    const auto v = plugin::decode_program(P::record, record, got);
    if (!v) return false;
    for (uint32_t id = 0; id < N; ++id)
      if (!(v->slots[id] >= 0.0f && v->slots[id] <= P::params[id].record_max)) return false;
    for (uint32_t id = 0; id < N; ++id) store(id, v->slots[id]);
    // From activation the audio thread owns the engine, processing or not (the host may call
    // flush there, or start processing, at any moment): it takes the new values at its next
    // flush or process. Only while inactive does this thread hand them over itself.
    if (_active)
      _pending.store(true, std::memory_order_release);
    else
      push_all();
    return true;
  }

  // Editor ---------------------------------------------------------------------------------------
  Editor* editor() noexcept { return _editor.get(); }
  // The editor's own size, asked of a host that offered its gui extension.
  void sizeWindow(uint32_t w, uint32_t h) {
    if (_hostGui && _hostGui->request_resize) _hostGui->request_resize(_host, w, h);
  }

  // For tests.
  Engine& engine() noexcept { return *_engine; }
  float sample_rate() const noexcept { return _rate; }

 private:
  static constexpr const auto& control(uint32_t id) { return P::controls[P::params[id].control]; }

  void init_audio_engine(float rate) { P::init_audio_engine(*_engine, *this, rate); }

  // The stored value, and the editor hears of it (through its inbox: any thread).
  void store(uint32_t id, float v) noexcept {
    _values[id].store(v, std::memory_order_relaxed);
    if (_editor) _editor->setParameter(id, v);
  }
  // Edits the editor made since the last block reach the engine on the thread that runs it.
  void take_edits() noexcept {
    _edits.drain([this](int id, float) { push(uint32_t(id)); });
  }
  // The block's readings, then the editor hears of them by their CLAP ids.
  void report_meters() noexcept {
    _meters.report(*_engine);
    if constexpr (requires { P::outputs; })
      if (_editor)
        for (const ClapOutput& o : P::outputs) _editor->setParameter(o.id, _meters.value(o.control));
  }
  // In the product's own order where it has one.
  void push_all() noexcept {
    if constexpr (requires { P::load_order; })
      for (uint32_t id : P::load_order) push(id);
    else
      for (uint32_t id = 0; id < N; ++id) push(id);
  }
  void take_loaded_state() noexcept {
    if (_pending.exchange(false, std::memory_order_acq_rel)) push_all();
  }

  void queue_event(uint16_t type, uint32_t id, double value) {
    clap_event_param_value_t e{};
    const bool is_value = type == CLAP_EVENT_PARAM_VALUE;
    e.header = {is_value ? uint32_t(sizeof(clap_event_param_value_t)) : uint32_t(sizeof(clap_event_param_gesture_t)),
                0, CLAP_CORE_EVENT_SPACE_ID, type, 0};
    e.param_id = id;
    e.cookie = nullptr;
    e.note_id = 0;  // hosts have always seen 0 here, not -1
    e.port_index = 0;
    e.channel = -1;
    e.key = -1;
    e.value = std::clamp(value, 0.0, 1.0);
    _queue.try_push(e);
    if (!_processing.load(std::memory_order_acquire) && _host && _host->request_process)
      _host->request_process(_host);
  }

  clap_kit::ParamQueue<> _queue;
  const clap_host_t* _host;
  const clap_host_gui_t* _hostGui = nullptr;
  std::unique_ptr<Readout> _readoutHolder = std::make_unique<Readout>();
  const Readout& _readout = *_readoutHolder;
  std::unique_ptr<Engine> _engine = std::make_unique<Engine>();
  typename P::Meters _meters{};
  std::unique_ptr<const ProgramBank<P>> _programs = std::make_unique<const ProgramBank<P>>();
  std::atomic<uint32_t> _program{0};
  float _rate = 48000.0f;
  bool _active = false;  // the main thread's: between activate and deactivate
  std::atomic<bool> _processing{false};
  std::atomic<bool> _pending{false};  // a loaded state waits for the audio thread
  std::array<std::atomic<float>, N> _values{};
  editor::EditorInbox<int(N)> _edits;  // editor edits waiting for the engine's thread
  std::unique_ptr<Editor> _editor;  // made with the instance; its window only at gui create
};

}  // namespace orvt::clap
