// The VST2 effect every product shares: host indices through the family's laws into the engine,
// programs and chunks through the core's record codec, bypass, and the core's block runner.
// The product P is tables plus a few hooks (plug_table.h).
//
// Host values reach the engine on the audio thread: setParameter, from any thread, stores the
// latest value of its index and marks it, and processReplacing pushes the marked values through
// their laws at the top of its block. A program or chunk writes all its values while holding a
// flag the audio thread only tries: a block that finds it held keeps the values it has and takes
// the whole record at the next one, so no block runs on half a program.
#pragma once

#include "plugin/rates.h"

#include <algorithm>
#include <array>
#include <atomic>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <memory>
#include <mutex>
#include <optional>
#include <thread>
#include <type_traits>
#include <vector>

#include "kits/vst2/audio_effect_x.h"
#include "kits/vst2/opcodes.h"
#include "kits/vst2/string_copy.h"
#include "plugin/block_runner.h"
#include "plugin/control.h"
#include "plugin/normalised.h"
#include "plugin/program_record.h"
#include "ULX/ulx_time/ULX_sys_time.h"
#include "vst2/common/chunk_rules.h"
#include "vst2/common/editor_link.h"
#include "vst2/common/plug_table.h"

namespace orvt::vst2 {

// Milliseconds since an effect was made; tests inject their own.
using Clock = uint32_t (*)();

template <class P, Platform Pl = kBuildPlatform>
class CPlug : public AudioEffectX {
 public:
  using Engine = typename P::Engine;
  using Layout = std::remove_cvref_t<decltype(P::layout)>;
  static constexpr size_t kRecordSize = Layout::kSize;
  static_assert(table_is_sound<P>());

  explicit CPlug(audioMasterCallback master, Clock clock = nullptr)
      : AudioEffectX(master, P::num_programs, P::num_params), _clock(clock) {
    _started = now_ms_raw();
    for (int32_t i = 0; i < P::num_params; ++i) {
      _values[size_t(i)].store(P::params[i].start, std::memory_order_relaxed);
      _engineValues[size_t(i)].store(P::params[i].start, std::memory_order_relaxed);
    }
    _programs.resize(P::num_programs);
    init_programs();
    _preset.resize(kRecordSize);
    _bank.resize(kRecordSize * P::num_programs);
    setNumInputs(2);
    setNumOutputs(2);
    setUniqueID(P::unique_id);
    canProcessReplacing();
    programsAreChunks();
    _LFx = std::make_unique<Engine>();
    P::init_audio_engine(*_LFx, *this, setup_rate<P>(getSampleRate()));
    if constexpr (requires { P::fixed_rect_right; }) _fixedRect.right = P::fixed_rect_right;
  }

  // The host's opcodes whose answers this effect gives itself; the rest go to the kit.
  VstIntPtr dispatcher(VstInt32 opcode, VstInt32 index, VstIntPtr value, void* ptr, float opt) override {
    switch (opcode) {
      case effEditGetRect:
        if (!ptr) return 0;
        if (editor) return AudioEffectX::dispatcher(opcode, index, value, ptr, opt);
        *static_cast<ERect**>(ptr) = &_fixedRect;
        return 1;
      case effEditIdle:
        return 0;
      case effProcessEvents:
        return ptr ? 1 : 0;
      case effGetProgramNameIndexed:
        if (!ptr) return 0;
        getProgramNameIndexed(static_cast<VstInt32>(value), index, static_cast<char*>(ptr));
        return 1;
      case effSetBypass:
        setBypass(value != 0);
        return 1;
      case effSetProgram:  // out-of-range programs are clamped, not refused
        setProgram(static_cast<VstInt32>(std::clamp<VstIntPtr>(value, INT32_MIN, INT32_MAX)));
        return 1;
      case effSetEditKnobMode:
        if (editor) AudioEffectX::dispatcher(opcode, index, value, ptr, opt);
        return 1;
      case effStopProcess:
        if constexpr (Pl == Platform::windows) return 0;
        return stopProcess();
      default:
        return AudioEffectX::dispatcher(opcode, index, value, ptr, opt);
    }
  }

  // Products whose engine keeps its state across a pause say so (keeps_state_when_suspended).
  void suspend() override {
    if constexpr (kSuspendClears) clear_engine();
  }
  VstInt32 stopProcess() override {
    if constexpr (kSuspendClears) clear_engine();
    return 1;
  }

  // Hosts change the rate only while processing is off, so the engine is the set-up's here.
  // Values set since the last block go in first, so that the set-up takes them over at once
  // rather than gliding to them in the first block.
  void setSampleRate(float rate) override {
    const float r = setup_rate<P>(rate);
    if (!plugin::rate_supported(double(r))) return;  // outside the engines' range: keep the set-up
    apply_pending();
    change_rate<P>(*_LFx, *this, r);
    AudioEffectX::setSampleRate(rate);
  }

  // Meters are read after every block, also one without samples.
  void processReplacing(float** inputs, float** outputs, VstInt32 frames) noexcept override {
    if (frames < 0 || !inputs || !outputs) return;
    apply_pending();
    if (frames > 0) {
      P::before_pieces(*_LFx);
      plugin::run_block(*_LFx, _meters, inputs, 2, outputs, 2, frames);
    }
    if constexpr (kMeterCount > 0) {
      const auto report = _meters.report(*_LFx);
      for (size_t m = 0; m < kMeterCount; ++m) {
        _meter[m].store(report[m].value, std::memory_order_relaxed);
        if (_gui) _gui->parameter(meter_id(m), report[m].value);
      }
    }
  }

  // Any thread, the audio thread included: no lock, no allocation. Hosts may send any float: one
  // that is not finite is ignored, any other limited to 0..1 before the law, the record, the
  // editor and getParameter see it. The editor's size words take what a chunk's may carry (a size
  // the editor could have, or 0 for none); anything else leaves them as they are.
  void setParameter(VstInt32 index, float value) override {
    if (index == kEditorWidthIndex || index == kEditorHeightIndex) {
      const int word = index - kEditorWidthIndex;
      if (value != size_word(word, value)) return;
      _editorSize[size_t(word)].store(value, std::memory_order_relaxed);
      return;
    }
    if (!is_param(index) || !std::isfinite(value)) return;
    value = std::clamp(value, 0.0f, 1.0f);
    _values[size_t(index)].store(value, std::memory_order_relaxed);
    _engineValues[size_t(index)].store(value, std::memory_order_relaxed);
    mark(index);
    if (_gui) _gui->parameter(index, value);
  }

  float getParameter(VstInt32 index) override {
    if constexpr (kMeterCount > 0 && !kMetersHidden)
      if (index >= P::meter_index && index < P::meter_index + int32_t(kMeterCount))
        return _meter[size_t(index - P::meter_index)].load(std::memory_order_relaxed);
    if (index == kEditorWidthIndex || index == kEditorHeightIndex)
      return _editorSize[index - kEditorWidthIndex].load(std::memory_order_relaxed);
    if (!is_param(index)) return 0.0f;
    return _values[size_t(index)].load(std::memory_order_relaxed);
  }

  bool setBypass(bool bypass) override {
    _hostBypass.store(bypass ? 0.0f : 1.0f, std::memory_order_relaxed);
    mark(P::effect_index);
    if (_gui) _gui->host_bypass(_hostBypass.load(std::memory_order_relaxed));
    return true;
  }

  // The current program keeps the values the host set while it was current.
  void setProgram(VstInt32 p) override {
    std::unique_lock<std::mutex> lock(_mutex);
    commit_live();
    select_program(p, lock);
  }

  void setProgramName(char* name) override {
    std::lock_guard<std::mutex> lock(_mutex);
    if (!name) return;
    // The host's buffer need not end within the record's name: read no further than is kept.
    char* to = _programs[size_t(curProgram)].name;
    const size_t n = strnlen(name, plugin::kRecordNameBytes - 1);
    std::memcpy(to, name, n);
    to[n] = 0;
    std::snprintf(_title, sizeof(_title), P::titles(Pl).rename, to);
    if (_gui) _gui->title(_title);
  }
  void getProgramName(char* text) override {
    std::lock_guard<std::mutex> lock(_mutex);
    vst2_copy_string(text, _programs[size_t(curProgram)].name, kVstMaxProgNameLen);
  }
  bool getProgramNameIndexed(VstInt32, VstInt32 index, char* text) override {
    if (index < 0 || index >= P::num_programs) return false;
    std::lock_guard<std::mutex> lock(_mutex);
    vst2_copy_string(text, _programs[size_t(index)].name, kVstMaxProgNameLen);
    return true;
  }

  void getParameterName(VstInt32 index, char* text) override {
    if (index < 0 || index >= P::num_params) return;
    vst2_copy_string(text, P::params[index].name, kVstMaxParamStrLen);
  }
  void getParameterDisplay(VstInt32 index, char* text) override {
    if (index < 0 || index >= P::num_params || P::params[index].control == kNoControl) return;
    char full[64] = {};
    const float v = _values[size_t(index)].load(std::memory_order_relaxed);
    if (P::params[index].text)
      P::params[index].text(v, full, sizeof(full));
    else if (control(index).text)
      control(index).text(_readout, v, full, sizeof(full));
    vst2_copy_string(text, full, kVstMaxParamStrLen);
  }

  bool getEffectName(char* text) override {
    vst2_copy_string(text, P::code, kVstMaxEffectNameLen);
    return true;
  }
  bool getVendorString(char* text) override {
    vst2_copy_string(text, "Orvanta Ltd", kVstMaxVendorStrLen);
    return true;
  }
  bool getProductString(char* text) override {
    vst2_copy_string(text, P::product_string, kVstMaxProductStrLen);
    return true;
  }
  VstInt32 getVendorVersion() override { return P::vendor_version; }
  VstInt32 canDo(const char* text) override {
    if (kReportsGainReduction && std::strcmp(text, "supportsGainReductionInfo") == 0) return 1;
    return std::strcmp(text, "bypass") == 0 ? 1 : 0;
  }
  // "GRdB": the gain reduction in dB into the host's float.
  VstIntPtr vendorSpecific(VstInt32, VstIntPtr value, void* ptr, float) override {
    if constexpr (kReportsGainReduction) {
      if (value != kGainReductionCode || !ptr) return 0;
      *static_cast<float*>(ptr) = static_cast<float>(P::gain_reduction_db(_meter[0].load(std::memory_order_relaxed)));
      return 1;
    }
    return 0;
  }

  // Every record carries the editor's size as it is now, so a session reopens it at that size.
  VstInt32 getChunk(void** data, bool isPreset) override {
    std::lock_guard<std::mutex> lock(_mutex);
    commit_live();
    for (plugin::ProgramValues& r : _programs)
      for (int word = 0; word < 2; ++word)
        r.slots[size_t(kEditorWidthIndex + word)] = _editorSize[word].load(std::memory_order_relaxed);
    if (isPreset) {
      plugin::encode_program(P::layout, _programs[size_t(curProgram)], _preset.data());
      *data = _preset.data();
      return static_cast<VstInt32>(kRecordSize);
    }
    for (int32_t p = 0; p < P::num_programs; ++p)
      plugin::encode_program(P::layout, _programs[size_t(p)], _bank.data() + size_t(p) * kRecordSize);
    *data = _bank.data();
    return static_cast<VstInt32>(_bank.size());
  }

  // Nothing changes unless the whole chunk is sound: every record checked before any is taken.
  VstInt32 setChunk(void* data, VstInt32 byteSize, bool isPreset) override {
    if (!data || byteSize <= 0) return 0;
    const auto* bytes = static_cast<const uint8_t*>(data);
    const size_t size = size_t(byteSize);
    if (isPreset) {
      std::optional<plugin::ProgramValues> r = read_record(bytes, size);
      if (!r || r->index >= uint32_t(P::num_programs)) return 0;
      std::unique_lock<std::mutex> lock(_mutex);
      _programs[r->index] = *r;
      curProgram = static_cast<VstInt32>(r->index);
      if (take_loaded(lock) && _gui) resize_editor_from_chunk();
    } else {
      if (size != kRecordSize * size_t(P::num_programs)) return 0;
      std::vector<plugin::ProgramValues> loaded;
      loaded.reserve(size_t(P::num_programs));
      for (int32_t p = 0; p < P::num_programs; ++p) {
        std::optional<plugin::ProgramValues> r = read_record(bytes + size_t(p) * kRecordSize, kRecordSize);
        if (!r) return 0;
        r->index = uint32_t(p);
        loaded.push_back(*r);
      }
      std::unique_lock<std::mutex> lock(_mutex);
      for (int32_t p = 0; p < P::num_programs; ++p) _programs[size_t(p)] = loaded[size_t(p)];
      if (take_loaded(lock) && _gui) resize_editor_from_chunk();
    }
    return 1;
  }

  // The editor, made by the module once the toolkit exists and owned through the kit's editor
  // pointer; its size is what chunks carry until it reports another.
  void install_editor(EditorLink* e) {
    _gui = e;
    setEditor(e);
    float w = 0, h = 0;
    e->unscaled_size(&w, &h);
    _editorSize[0].store(w, std::memory_order_relaxed);
    _editorSize[1].store(h, std::memory_order_relaxed);
  }
  // Before the toolkit goes, and before anything the editor's callbacks reach: the editor closes
  // its window (after a callback of it in flight has returned) and lets its images go.
  void drop_editor() {
    if (editor) editor->close();
    _gui = nullptr;
    delete editor;
    setEditor(nullptr);
  }
  EditorLink* editor_link() const { return _gui; }

  // For tests and the editor.
  Engine& engine() { return *_LFx; }
  const char* title() const { return _title; }
  float host_bypass() const { return _hostBypass.load(std::memory_order_relaxed); }
  plugin::ProgramValues program(int32_t p) {
    std::lock_guard<std::mutex> lock(_mutex);
    commit_live();
    return _programs[size_t(p)];
  }
  float meter(size_t m = 0) const { return m < kMeterCount ? _meter[m].load(std::memory_order_relaxed) : 0.0f; }

  // Pushes the stored value of index into the engine through its law: the set-up thread in
  // init_audio_engine, the audio thread for marked values.
  void push(int32_t index) noexcept {
    if (index == P::effect_index)
      push_effect_in();
    else
      plugin::apply_law(*_LFx, control(index), _engineValues[size_t(index)].load(std::memory_order_relaxed), 0.0f);
  }

 private:
  static constexpr uint32_t kEditorSizeWindowMs = 2000;
  static constexpr size_t kMeterCount = [] {
    if constexpr (requires { P::meter_index; }) return P::Meters::kOutputs;
    return size_t(0);
  }();
  static constexpr bool kMetersHidden = requires { requires P::meters_hidden; };
  static constexpr bool kSuspendClears = !requires { requires P::keeps_state_when_suspended; };
  static constexpr bool kReportsGainReduction = requires { P::gain_reduction_db(0.0f); };
  static constexpr VstIntPtr kGainReductionCode = vst2_fourcc('G', 'R', 'd', 'B');
  static const auto& control(int32_t index) { return P::controls[P::params[index].control]; }
  static bool is_param(int32_t index) {
    return index >= 0 && index < P::num_params && P::params[index].control != kNoControl;
  }

  void clear_engine() {
    for (size_t m = 0; m < kMeterCount; ++m) {
      _meter[m].store(0.0f, std::memory_order_relaxed);
      if (_gui) _gui->parameter(meter_id(m), 0.0f);
    }
    _LFx->lx_clear();
  }
  // The editor's id of meter m: the host indices that follow the meter index.
  static constexpr int32_t meter_id(size_t m) {
    if constexpr (requires { P::meter_index; })
      return P::meter_index + int32_t(m);
    else
      return -1;
  }

  // A chunk's size reaches the editor outside the lock: the editor reports its new size back
  // through setParameter. A size the chunk does not carry (0) leaves the editor as it is.
  void resize_editor_from_chunk() {
    const float w = _editorSize[0].load(std::memory_order_relaxed), h = _editorSize[1].load(std::memory_order_relaxed);
    if (w > 0.0f && h > 0.0f) {
      _gui->set_unscaled_size(w, h);
      return;
    }
    float ew = 0.0f, eh = 0.0f;
    _gui->unscaled_size(&ew, &eh);
    _editorSize[0].store(ew, std::memory_order_relaxed);
    _editorSize[1].store(eh, std::memory_order_relaxed);
  }

  // The effect-in switch: host bypass x Effect, each limited to 0..1.
  void push_effect_in() noexcept {
    const float effect = _engineValues[size_t(P::effect_index)].load(std::memory_order_relaxed);
    const float product = plugin::effect_product(effect, 1.0f - _hostBypass.load(std::memory_order_relaxed));
    plugin::apply_law(*_LFx, control(P::effect_index), effect, product);
  }

  // Release order: the value is stored before its mark, and the mark before the summary flag
  // the audio thread reads first.
  void mark(int32_t index) noexcept {
    _dirty[size_t(index)].store(true, std::memory_order_release);
    _anyDirty.store(true, std::memory_order_release);
  }

  // Audio thread: the marked values in program order, then any others, unless a program or
  // chunk is being written; never waits.
  void apply_pending() noexcept {
    if (!_anyDirty.load(std::memory_order_acquire)) return;
    if (_loading.test_and_set(std::memory_order_acquire)) return;
    if (_anyDirty.exchange(false, std::memory_order_acq_rel)) {
      for (int32_t i : P::program_order)
        if (_dirty[size_t(i)].exchange(false, std::memory_order_acq_rel)) push(i);
      for (int32_t i = 0; i < P::num_params; ++i)
        if (_dirty[size_t(i)].exchange(false, std::memory_order_acq_rel)) push(i);
    }
    _loading.clear(std::memory_order_release);
  }

  // The live values into the current record (the mutex held): setParameter leaves records alone
  // so that it takes no lock.
  void commit_live() {
    plugin::ProgramValues& r = _programs[size_t(curProgram)];
    for (int32_t i : P::program_order) r.slots[size_t(i)] = _engineValues[size_t(i)].load(std::memory_order_relaxed);
  }

  // Makes program p (clamped) current and sends its values as parameter changes, the whole
  // record within one hold of the loading flag; the host hears of them after it is released.
  // The engine takes a record's value as it stands (a factory program may lie beyond 1); the
  // host is handed it limited to 0..1, as a parameter value must be.
  void select_program(VstInt32 p, std::unique_lock<std::mutex>& lock) {
    curProgram = std::clamp<VstInt32>(p, 0, P::num_programs - 1);
    const plugin::ProgramValues record = _programs[size_t(curProgram)];
    std::snprintf(_title, sizeof(_title), P::titles(Pl).program, record.name);
    if (_gui) _gui->program(curProgram, _title);
    std::array<float, 100> host{};
    while (_loading.test_and_set(std::memory_order_acquire)) std::this_thread::yield();
    for (int32_t i : P::program_order) {
      const float raw = record.slots[size_t(i)];
      host[size_t(i)] = std::clamp(raw, 0.0f, 1.0f);
      setParameter(i, host[size_t(i)]);
      _engineValues[size_t(i)].store(raw, std::memory_order_relaxed);
    }
    _loading.clear(std::memory_order_release);
    lock.unlock();
    for (int32_t i : P::program_order) callHost(audioMasterAutomate, i, 0, nullptr, host[size_t(i)]);
  }

  // After a chunk replaced records: an editor size it carries counts within the first 2000 ms
  // only (whether it did is the answer), then the current program is selected again.
  bool take_loaded(std::unique_lock<std::mutex>& lock) {
    const bool young = elapsed_ms() < kEditorSizeWindowMs;
    if (young) {
      const plugin::ProgramValues& current = _programs[size_t(curProgram)];
      for (int word = 0; word < 2; ++word)
        _editorSize[size_t(word)].store(current.slots[size_t(kEditorWidthIndex + word)], std::memory_order_relaxed);
    }
    select_program(curProgram, lock);
    return young;
  }

  // One record as a chunk brings it: exactly one record with the tag, its values limited to 0..1,
  // its name terminated within the field, editor-size words the editor could take or else 0.
  std::optional<plugin::ProgramValues> read_record(const uint8_t* bytes, size_t size) const {
    std::optional<plugin::ProgramValues> r = plugin::decode_program(P::layout, bytes, size);
    if (!r) return r;
    r->name[plugin::kRecordNameBytes - 1] = 0;
    for (size_t s = size_t(P::num_params); s < size_t(kEditorWidthIndex); ++s) r->slots[s] = 0.0f;  // reserved words
    for (int32_t i = 0; i < P::num_params; ++i) {
      if (P::params[i].control == kNoControl) continue;
      const float v = r->slots[size_t(i)];
      r->slots[size_t(i)] = std::isfinite(v) ? std::clamp(v, 0.0f, loaded_limit(i)) : 0.0f;
    }
    for (int word = 0; word < 2; ++word)
      r->slots[size_t(kEditorWidthIndex + word)] = size_word(word, r->slots[size_t(kEditorWidthIndex + word)]);
    return r;
  }

  // An editor-size word (0 width, 1 height) as the editor could take it, else 0.
  static float size_word(int word, float v) {
    return word == 0 ? editor_word(v, P::editor.min_width, P::editor.max_width)
                     : editor_word(v, P::editor.min_height, P::editor.max_height);
  }

  // The largest value a record may bring for index i: 1, or a factory program's value beyond
  // it, so that a session saved with such a program sounds the same when it is loaded again.
  static constexpr float loaded_limit(int32_t i) {
    float limit = 1.0f;
    if constexpr (requires { P::raw_program_values; })
      for (const RawProgramValue& v : P::raw_program_values)
        if (v.index == i) limit = std::max(limit, v.value);
    return limit;
  }

  void init_programs() {
    for (int32_t p = 0; p < P::num_programs; ++p) {
      plugin::ProgramValues& r = _programs[size_t(p)];
      r.index = uint32_t(p);
      for (int32_t i = 0; i < P::num_params; ++i) r.slots[size_t(i)] = P::params[i].start;
      if (p < kUserPrograms) {
        std::snprintf(r.name, sizeof(r.name), "%02d User Preset %d", p + 1, p + 1);
        continue;
      }
      std::snprintf(r.name, sizeof(r.name), "%02d Factory Preset %d", p + 1, p + 1 - kUserPrograms + 1);
      const size_t f = size_t(p - kUserPrograms + 1);  // the family's first preset is its defaults
      if (f >= std::size(P::presets)) continue;
      const auto& preset = P::presets[f];
      for (size_t c = 0; c < std::size(P::preset_columns); ++c)
        for (int32_t i = 0; i < P::num_params; ++i)
          if (P::params[i].control == P::preset_columns[c]) r.slots[size_t(i)] = preset.values[c];
      const char* base = preset.name;
      if constexpr (requires { P::factory_names; }) base = P::factory_names[f - 1];  // the build's own spelling
      factory_name(p, base, r.name, sizeof(r.name));
    }
    if constexpr (requires { P::raw_program_values; })
      for (const RawProgramValue& v : P::raw_program_values) _programs[size_t(v.program)].slots[size_t(v.index)] = v.value;
  }

  uint32_t now_ms_raw() const { return _clock ? _clock() : _time.get_ms(); }
  uint32_t elapsed_ms() const { return now_ms_raw() - _started; }

  EditorLink* _gui = nullptr;
  std::unique_ptr<Engine> _LFx;
  typename P::Readout _readout{};
  typename P::Meters _meters{};
  std::array<std::atomic<float>, 100> _values{};        // as the host reads them
  std::array<std::atomic<float>, 100> _engineValues{};  // as the engine takes them; the records' values
  std::array<std::atomic<bool>, 100> _dirty{};  // set by writers, cleared by the audio thread
  std::atomic<bool> _anyDirty{false};
  std::atomic_flag _loading = ATOMIC_FLAG_INIT;  // held while a program or chunk is written
  std::array<std::atomic<float>, 2> _editorSize{};
  std::atomic<float> _hostBypass{1.0f};
  std::array<std::atomic<float>, kMeterCount> _meter{};  // latest values of the audio thread's last block
  std::vector<plugin::ProgramValues> _programs;
  std::vector<uint8_t> _preset, _bank;
  std::mutex _mutex;  // records, names and the current program, between non-audio threads
  char _title[256] = {};
  ERect _fixedRect{0, 0, 538, 144};
  Clock _clock = nullptr;
  mutable ULXSysTime _time;
  uint32_t _started = 0;
};

}  // namespace orvt::vst2
