// The VST2 effect every product shares: host indices through the family's laws into the engine,
// programs and chunks through the core's record codec, bypass, and the core's block runner.
// The product P is tables plus a few hooks (plug_table.h).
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
    for (int32_t i = 0; i < P::num_params; ++i) _values[i].store(P::params[i].start, std::memory_order_relaxed);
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
    P::init_audio_engine(*_LFx, *this, P::setup_rate(getSampleRate()));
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

  void suspend() override {
    clear_meter();
    _LFx->lx_clear();
  }
  VstInt32 stopProcess() override {
    clear_meter();
    _LFx->lx_clear();
    return 1;
  }

  void setSampleRate(float rate) override {
    const float r = P::setup_rate(rate);
    if (!plugin::rate_supported(double(r))) return;  // outside the engines' range: keep the set-up
    _LFx->lx_srate(r);
    _LFx->lx_init();
    AudioEffectX::setSampleRate(rate);
  }

  void processReplacing(float** inputs, float** outputs, VstInt32 frames) noexcept override {
    if (frames <= 0 || !inputs || !outputs) return;
    P::before_pieces(*_LFx);
    plugin::run_block(*_LFx, _meters, inputs, 2, outputs, 2, frames);
    if constexpr (kHasMeter) {
      _meter.store(_meters.report(*_LFx)[0].value, std::memory_order_relaxed);
      if (_gui) _gui->parameter(P::meter_index, _meter.load(std::memory_order_relaxed));
    }
  }

  void setParameter(VstInt32 index, float value) override {
    std::lock_guard<std::mutex> lock(_mutex);
    if (index == kEditorWidthIndex || index == kEditorHeightIndex) {
      const int word = index - kEditorWidthIndex;
      _editorSize[word].store(value, std::memory_order_relaxed);
      _programs[size_t(curProgram)].slots[size_t(index)] = value;
      return;
    }
    if (index < 0 || index >= P::num_params || P::params[index].control == kNoControl) return;
    _values[index].store(value, std::memory_order_relaxed);
    _programs[size_t(curProgram)].slots[size_t(index)] = value;
    if (index == P::effect_index)
      push_effect_in();
    else
      plugin::apply_law(*_LFx, control(index), value, 0.0f);
    if (_gui) _gui->parameter(index, value);
  }

  float getParameter(VstInt32 index) override {
    if constexpr (kHasMeter)
      if (index == P::meter_index) return _meter.load(std::memory_order_relaxed);
    if (index == kEditorWidthIndex || index == kEditorHeightIndex)
      return _editorSize[index - kEditorWidthIndex].load(std::memory_order_relaxed);
    if (index < 0 || index >= P::num_params || P::params[index].control == kNoControl) return 0.0f;
    return _values[index].load(std::memory_order_relaxed);
  }

  bool setBypass(bool bypass) override {
    _hostBypass.store(bypass ? 0.0f : 1.0f, std::memory_order_relaxed);
    std::lock_guard<std::mutex> lock(_mutex);
    push_effect_in();
    if (_gui) _gui->host_bypass(_hostBypass.load(std::memory_order_relaxed));
    return true;
  }

  void setProgram(VstInt32 p) override {
    plugin::ProgramValues record;
    {
      std::lock_guard<std::mutex> lock(_mutex);
      curProgram = std::clamp<VstInt32>(p, 0, P::num_programs - 1);
      record = _programs[size_t(curProgram)];
    }
    for (int32_t i : P::program_order) setParameterAutomated(i, record.slots[size_t(i)]);
    std::snprintf(_title, sizeof(_title), P::titles(Pl).program, record.name);
    if (_gui) _gui->program(curProgram, _title);
  }

  void setProgramName(char* name) override {
    std::lock_guard<std::mutex> lock(_mutex);
    // The host's buffer need not end within the record's name: read no further than is kept.
    char* to = _programs[size_t(curProgram)].name;
    const size_t n = strnlen(name, plugin::kRecordNameBytes - 1);
    std::memcpy(to, name, n);
    to[n] = 0;
    std::snprintf(_title, sizeof(_title), P::titles(Pl).rename, to);
    if (_gui) _gui->title(_title);
  }
  void getProgramName(char* text) override {
    vst2_copy_string(text, _programs[size_t(curProgram)].name, kVstMaxProgNameLen);
  }
  bool getProgramNameIndexed(VstInt32, VstInt32 index, char* text) override {
    if (index < 0 || index >= P::num_programs) return false;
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
    const float v = _values[index].load(std::memory_order_relaxed);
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
      *static_cast<float*>(ptr) = static_cast<float>(P::gain_reduction_db(_meter.load(std::memory_order_relaxed)));
      return 1;
    }
    return 0;
  }

  // Every record carries the editor's size as it is now, so a session reopens it at that size.
  VstInt32 getChunk(void** data, bool isPreset) override {
    std::lock_guard<std::mutex> lock(_mutex);  // hosts automate while they save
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
      std::lock_guard<std::mutex> lock(_mutex);
      _programs[r->index] = *r;
      curProgram = static_cast<VstInt32>(r->index);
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
      std::lock_guard<std::mutex> lock(_mutex);
      for (int32_t p = 0; p < P::num_programs; ++p) _programs[size_t(p)] = loaded[size_t(p)];
    }
    const bool young = elapsed_ms() < kEditorSizeWindowMs;
    if (young) {
      std::lock_guard<std::mutex> lock(_mutex);
      const plugin::ProgramValues& current = _programs[size_t(curProgram)];
      for (int word = 0; word < 2; ++word)
        _editorSize[word].store(current.slots[size_t(kEditorWidthIndex + word)], std::memory_order_relaxed);
    }
    if (_gui && young) resize_editor_from_chunk();
    setProgram(curProgram);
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
  // Before the toolkit goes: the editor closes its window and lets its images go.
  void drop_editor() {
    _gui = nullptr;
    delete editor;
    setEditor(nullptr);
  }
  EditorLink* editor_link() const { return _gui; }

  // For tests and the editor.
  Engine& engine() { return *_LFx; }
  const char* title() const { return _title; }
  float host_bypass() const { return _hostBypass.load(std::memory_order_relaxed); }
  const plugin::ProgramValues& program(int32_t p) const { return _programs[size_t(p)]; }
  float meter() const { return _meter.load(std::memory_order_relaxed); }

  // Pushes the stored value of index into the engine through its law (init_audio_engine).
  void push(int32_t index) noexcept {
    if (index == P::effect_index)
      push_effect_in();
    else
      plugin::apply_law(*_LFx, control(index), _values[index].load(std::memory_order_relaxed), 0.0f);
  }

 private:
  static constexpr uint32_t kEditorSizeWindowMs = 2000;
  static constexpr bool kHasMeter = requires { P::meter_index; };
  static constexpr bool kReportsGainReduction = requires { P::gain_reduction_db(0.0f); };
  static constexpr VstIntPtr kGainReductionCode = vst2_fourcc('G', 'R', 'd', 'B');
  static const auto& control(int32_t index) { return P::controls[P::params[index].control]; }

  // The effect-in switch: on when host bypass x Effect, each limited to 0..1, reaches one half.
  void push_effect_in() noexcept {
    const float effect = _values[P::effect_index].load(std::memory_order_relaxed);
    const float product = plugin::effect_product(effect, 1.0f - _hostBypass.load(std::memory_order_relaxed));
    plugin::apply_law(*_LFx, control(P::effect_index), effect, product);
  }

  // One record as a chunk brings it: exactly one record with the tag, its values limited to 0..1,
  // its name terminated within the field, editor-size words the editor could take or else 0.
  std::optional<plugin::ProgramValues> read_record(const uint8_t* bytes, size_t size) const {
    std::optional<plugin::ProgramValues> r = plugin::decode_program(P::layout, bytes, size);
    if (!r) return r;
    r->name[plugin::kRecordNameBytes - 1] = 0;
    for (int32_t i = 0; i < P::num_params; ++i)
      if (P::params[i].control != kNoControl) r->slots[size_t(i)] = plugin::sanitise_normalised(r->slots[size_t(i)], 0.0f);
    r->slots[kEditorWidthIndex] = editor_word(r->slots[kEditorWidthIndex], P::editor.min_width, P::editor.max_width);
    r->slots[kEditorHeightIndex] = editor_word(r->slots[kEditorHeightIndex], P::editor.min_height, P::editor.max_height);
    return r;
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
      factory_name(p, preset.name, r.name, sizeof(r.name));
    }
  }

  uint32_t now_ms_raw() const { return _clock ? _clock() : _time.get_ms(); }
  uint32_t elapsed_ms() const { return now_ms_raw() - _started; }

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

  void clear_meter() {
    _meter.store(0.0f, std::memory_order_relaxed);
    if constexpr (kHasMeter)
      if (_gui) _gui->parameter(P::meter_index, 0.0f);
  }

  EditorLink* _gui = nullptr;
  std::unique_ptr<Engine> _LFx;
  typename P::Readout _readout{};
  typename P::Meters _meters{};
  std::array<std::atomic<float>, 100> _values{};
  std::array<std::atomic<float>, 2> _editorSize{};
  std::atomic<float> _hostBypass{1.0f};
  std::atomic<float> _meter{0.0f};  // latest value of the audio thread's last block
  std::vector<plugin::ProgramValues> _programs;
  std::vector<uint8_t> _preset, _bank;
  std::mutex _mutex;
  char _title[256] = {};
  ERect _fixedRect{0, 0, 538, 144};
  Clock _clock = nullptr;
  mutable ULXSysTime _time;
  uint32_t _started = 0;
};

}  // namespace orvt::vst2
