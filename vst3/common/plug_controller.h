// The edit controller every product shares: parameters, program list and factory presets,
// display texts, the controller's view of the processor state, the editor size and the views.
#pragma once

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <memory>
#include <vector>

#include "UCP/DS49_user_control_panel.h"
#include "ULX/ulx_diagnostic/ULX_diagnostic.h"
#include "ULX/ulx_time/ULX_sys_time.h"
#include "kits/vst3/edit_controller_ex1.h"
#include "kits/vst3/imidimapping.h"
#include "kits/vst3/plug_view.h"
#include "kits/vst3/ustring.h"
#include "vst3/common/gain_reduction.h"
#include "vst3/common/product_access.h"
#include "vst3/common/state_stream.h"
#include "plugin/toolkit_scale.h"

namespace orvt::vst3 {

// One factory preset: one float per parameter in the product's record order, then its name.
template <size_t N>
struct FactoryPresetRecord {
  // Indexed by position in the record order, never by tag; record_field turns a tag into this
  // index.
  float values[N];
  char name[64];
};

// Product tables P supply the constants and View is the editor class. Values from the host and
// from restored state pass through setParamNormalized, which filters them, stores them in the base
// class, copies them for the gain-reduction report and updates the open views. A change of the
// preset tag also runs select_preset, which writes the carried controls and reports each one to
// the host as an edit.
template <class P, class View, Platform Pl = kBuildPlatform>
class PlugController : public Steinberg::Vst::EditControllerEx1,
                       public Steinberg::Vst::IMidiMapping,
                       public GainReductionReport<P> {
 public:
  using tresult = Steinberg::tresult;
  using ParamID = Steinberg::Vst::ParamID;
  using ParamValue = Steinberg::Vst::ParamValue;
  using String128 = Steinberg::Vst::String128;
  using Readout = typename P::Readout;
  static constexpr size_t kStateCount = std::size(P::state_order);
  static constexpr size_t kRecordCount = std::size(P::record_order);
  static constexpr size_t kPresetCount = std::size(P::presets);
  using CPlugFactoryPreset = FactoryPresetRecord<kRecordCount>;
  static_assert(table_is_sound<P>());

  PlugController() = default;

  tresult PLUGIN_API queryInterface(const Steinberg::TUID iid, void** obj) override {
    if (!obj) return Steinberg::kInvalidArgument;
    // The interfaces this class adds are tried first, and whatever is left goes to the base class.
    if (Steinberg::query_as<IMidiMapping>(iid, obj, this)) return Steinberg::kResultOk;
    // Products without a report have an empty base that does not derive from this interface, so
    // the query must not even be compiled for them.
    if constexpr (GainReductionReport<P>::kReports)
      if (Steinberg::query_as<Presonus::IGainReductionInfo>(iid, obj, this)) return Steinberg::kResultOk;
    return EditControllerEx1::queryInterface(iid, obj);
  }
  // The interfaces inherited beside the base class share its one reference count through these two
  // overrides.
  Steinberg::uint32 PLUGIN_API addRef() override { return EditControllerEx1::addRef(); }
  Steinberg::uint32 PLUGIN_API release() override { return EditControllerEx1::release(); }

  tresult receiveText(const char*) override { return Steinberg::kResultOk; }

  tresult PLUGIN_API initialize(Steinberg::FUnknown* context) override {
    using namespace Steinberg::Vst;
    tresult r = EditControllerEx1::initialize(context);
    // Leaving here takes no hold on the panel, so _holdsPanel stays false and terminate has
    // nothing to let go of.
    if (r != Steinberg::kResultOk) return r;
    // The root unit names its program list by the preset tag, the same id that getProgramListInfo
    // and getProgramName use; the three must agree.
    addUnit(Unit("Root", kRootUnitId, kNoParentUnitId, static_cast<ProgramListID>(P::preset_tag)));
    for (const auto& p : P::params)
      parameters.addParameter(p.title, nullptr, p.steps, p.default_value, p.flags, p.tag, kRootUnitId, nullptr);
    // select_preset indexes this array directly, so the records must be built before a preset can
    // be chosen.
    _mFactoryPresets = std::make_unique<CPlugFactoryPreset[]>(kPresetCount);
    initFactoryPresets();
    _mControlReadout = std::make_unique<Readout>();
    _fUIWidth = P::editor.width;
    _fUIHeight = P::editor.height;
    _DPIScaleFactor = plugin::toolkit_dpi_scale();
    _knobMode = 1;
    DS49::hold_panel();
    _holdsPanel = true;
    log("BC27:Plugin Controller - Init\n");
    return Steinberg::kResultOk;
  }

  tresult PLUGIN_API terminate() override {
    log("BC27:Plugin Controller - Terminate\n");
    // Only the reference initialize took is dropped: a terminate without it (a failed or
    // repeated initialize) must not release another controller's share of the panel.
    if (_holdsPanel) {
      DS49::let_go_of_panel();
      _holdsPanel = false;
    }
    // From here on getParamStringByValue finds no readout and falls back to the base class's text.
    _mControlReadout.reset();
    // This drops the pointers and destroys no view.
    viewsArray.clear();
    return EditControllerEx1::terminate();
  }

  tresult PLUGIN_API setComponentState(Steinberg::IBStream* stream) override {
    if (!stream) return Steinberg::kResultOk;
    stream->seek(0, Steinberg::IBStream::kIBSeekSet, nullptr);
    float record[kStateCount] = {};
    // A short stream is accepted. If a channel compressor state ends after 8 floats, positions 0
    // to 7 are restored, and Host Bypass, Trim, Polarity and Sch HPF take their defaults.
    size_t n = read_floats(stream, record, kStateCount);
    if (n == 0) {  // nothing readable: keep the settings
      log("BC27:Plugin Controller - Empty processor state ignored\n");
      return Steinberg::kResultFalse;
    }
    constexpr auto fallbacks = default_values<P>();
    // The order of application may differ from the stream order, so i stays the position in the
    // stream and picks both the tag and the float.
    for (size_t i : restore_positions<P>()) {
      const uint32_t tag = P::state_order[i];
      // A product opts in by declaring this name; its output parameters then keep their current
      // value instead of a saved reading.
      if constexpr (requires { P::controller_skips_outputs; })
        if (control_of<P>(P::params[static_cast<size_t>(param_index<P>(tag))]).law == Law::output) continue;
      float fallback = fallbacks[tag];
      // Goes through this class's own override, so open views and the gain-reduction copy follow
      // the restored value.
      setParamNormalized(tag, i < n ? sanitise_normalised(record[i], fallback) : fallback);
    }
    return Steinberg::kResultOk;
  }

  tresult PLUGIN_API setState(Steinberg::IBStream* stream) override {
    if (!stream) return Steinberg::kResultOk;
    stream->seek(0, Steinberg::IBStream::kIBSeekSet, nullptr);
    uint32_t tag = 0;
    float size[2] = {};
    // The layout is a platform tag, then width and height as floats. A short read or a different
    // tag refuses the state before anything is changed.
    if (!read_u32(stream, tag) || read_floats(stream, size, 2) != 2 ||
        tag != platform_facts(Pl).controller_state_tag) {
      log("BC27:Plugin Controller - Controller state refused\n");
      return Steinberg::kResultFalse;
    }
    // A saved size is applied only during the first two seconds after the controller is created.
    // Later the state is still accepted, but the current size stays.
    if (elapsed_ms() >= 2000) return Steinberg::kResultOk;
    // A size outside the limits is dropped whole, not clamped as in setParamNormalized, and the
    // call still succeeds.
    if (!size_within_limits(size[0], size[1])) {
      log("BC27:Plugin Controller - Editor size in state ignored\n");
      return Steinberg::kResultOk;
    }
    _fUIWidth = size[0];
    _fUIHeight = size[1];
    Steinberg::ViewRect rect = scaled_rect();
    for (View* v : viewsArray)
      if (v) v->restoreCustomViewSize(&rect);
    return Steinberg::kResultOk;
  }

  tresult PLUGIN_API getState(Steinberg::IBStream* stream) override {
    if (!stream) return Steinberg::kResultOk;
    // The size is saved before DPI scaling, so a state loaded under another scale factor is scaled
    // afresh by scaled_rect.
    const float size[2] = {_fUIWidth, _fUIHeight};
    if (!write_u32(stream, platform_facts(Pl).controller_state_tag) || !write_floats(stream, size, 2))
      return Steinberg::kResultFalse;
    return Steinberg::kResultOk;
  }

  // Formatted into 256 bytes, then at most 128 UTF-16 units: bounded whatever the value.
  tresult PLUGIN_API getParamStringByValue(ParamID tag, ParamValue value, String128 string) override {
    const int i = param_index<P>(tag);
    const auto text_fn = i < 0 ? nullptr : control_of<P>(P::params[static_cast<size_t>(i)]).text;
    // Unknown tags, controls without a text function and calls made while no readout exists are
    // left to the base class.
    if (!text_fn || !_mControlReadout || !string) return EditControllerEx1::getParamStringByValue(tag, value, string);
    char text[256];
    text_fn(*_mControlReadout, static_cast<float>(value), text, sizeof(text));
    Steinberg::utf8_to_utf16(text, string, 128);
    return Steinberg::kResultOk;
  }

  tresult PLUGIN_API getParamValueByString(ParamID, Steinberg::TChar*, ParamValue&) override {
    return Steinberg::kResultFalse;
  }

  tresult PLUGIN_API setParamNormalized(ParamID tag, ParamValue value) override {
    // The editor's size in its own units: held within the product's limits, since it is saved
    // with the state and turned into whole pixels when a view is created.
    if (tag == kEditorWidthTag || tag == kEditorHeightTag) {
      // Tested before the clamp because a NaN fails both of its comparisons and would come out
      // unchanged.
      if (!std::isfinite(value)) {
        log("BC27:Plugin Controller - Non-finite editor size ignored\n");
        return Steinberg::kResultFalse;
      }
      // The two size tags are no parameters: they return here without reaching the base class, the
      // report or the open views. The new size shows in the next getState or createView.
      if (tag == kEditorWidthTag)
        _fUIWidth = static_cast<float>(std::clamp<double>(value, P::editor.min_width, P::editor.max_width));
      else
        _fUIHeight = static_cast<float>(std::clamp<double>(value, P::editor.min_height, P::editor.max_height));
      return Steinberg::kResultOk;
    }
    if (param_index<P>(tag) >= 0) {
      // A value that is not finite is no value: the parameter keeps the one it has, as in the
      // processor, and no preset is chosen by it.
      if (!std::isfinite(value)) return Steinberg::kResultFalse;
      value = limit_normalised(value);
    }
    // The preset's controls are written first; the preset value itself is then stored again and
    // shown to the views by the steps below.
    if (tag == P::preset_tag) select_preset(value);
    tresult r = EditControllerEx1::setParamNormalized(tag, value);
    this->follow_value(tag, value);
    for (View* v : viewsArray)
      if (v) v->update(tag, value);
    return r;
  }

  Steinberg::IPlugView* PLUGIN_API createView(Steinberg::FIDString name) override {
    // The editor is the one view type on offer; other names and null get no view.
    if (!name || std::strcmp(name, "editor") != 0) return nullptr;
    Steinberg::ViewRect rect = scaled_rect();
    return new View(this, &rect);
  }

  tresult PLUGIN_API setKnobMode(Steinberg::Vst::KnobMode mode) override {
    _knobMode = mode;
    for (View* v : viewsArray)
      if (v) v->setKnobMode(mode);
    return Steinberg::kResultOk;
  }

  // A view released without being removed first leaves the list here.
  void editorDestroyed(Steinberg::Vst::EditorView* editor) override { remove_view(editor); }
  void editorAttached(Steinberg::Vst::EditorView* editor) override {
    // An editor of another class gives null from the cast and is not listed.
    if (View* v = dynamic_cast<View*>(editor)) addDependentView(v);
  }
  void editorRemoved(Steinberg::Vst::EditorView* editor) override { remove_view(editor); }

  // The host's program names are numbered in two digits and never checked against the count
  // (some hosts ask past it); an index no two digits can name is refused.
  static constexpr Steinberg::int32 kLastNamedProgram = 99;

  Steinberg::int32 PLUGIN_API getProgramListCount() override { return has_preset_parameter() ? 1 : 0; }

  tresult PLUGIN_API getProgramListInfo(Steinberg::int32 listIndex, Steinberg::Vst::ProgramListInfo& info) override {
    if (!has_preset_parameter() || listIndex != 0) return Steinberg::kResultFalse;
    info.id = static_cast<Steinberg::Vst::ProgramListID>(P::preset_tag);
    // This is the real number of presets, while getProgramName answers for indices up to 99
    // whatever the count.
    info.programCount = static_cast<Steinberg::int32>(kPresetCount);
    Steinberg::utf8_to_utf16("Factory Presets", info.name, 128);
    return Steinberg::kResultOk;
  }

  tresult PLUGIN_API getProgramName(Steinberg::Vst::ProgramListID listId, Steinberg::int32 programIndex,
                                    String128 name) override {
    if (listId != static_cast<Steinberg::Vst::ProgramListID>(P::preset_tag) || !has_preset_parameter() || !name ||
        programIndex < 0 || programIndex > kLastNamedProgram)
      return Steinberg::kResultFalse;
    char text[64];
    // These names are generated from the index, 7 giving "Factory Preset 07"; the records' own
    // names reach the editor through getPresetName.
    if (programIndex == 0)
      std::snprintf(text, sizeof(text), "Factory Defaults");
    else
      std::snprintf(text, sizeof(text), "Factory Preset %02d", static_cast<int>(programIndex));
    Steinberg::utf8_to_utf16(text, name, 128);
    return Steinberg::kResultOk;
  }

  tresult PLUGIN_API getMidiControllerAssignment(Steinberg::int32 busIndex, Steinberg::int16,
                                                 Steinberg::Vst::CtrlNumber midiControllerNumber,
                                                 ParamID& id) override {
    // Only controller 7 on bus 0 is mapped, and the channel is ignored, so it drives the same
    // parameter on all channels.
    if (busIndex != 0 || midiControllerNumber != 7) return Steinberg::kResultFalse;
    id = P::midi_cc7_tag;
    return Steinberg::kResultOk;
  }

  // Editor side.
  Steinberg::int32 getKnobMode() const { return _knobMode; }
  // Add a view once per attachment: duplicates are not filtered, and remove_view erases a single
  // entry.
  void addDependentView(View* view) { viewsArray.push_back(view); }
  void removeDependentView(View* view) { remove_view(view); }
  void getPresetName(int index, char* name) const {
    if (!name || !_mFactoryPresets) return;
    // An index out of range gives the first or last preset's name. The caller's buffer must hold
    // 64 bytes.
    index = std::clamp(index, 0, static_cast<int>(kPresetCount) - 1);
    Steinberg::copy_cstring(name, 64, _mFactoryPresets[static_cast<size_t>(index)].name);
  }

  // For tests.
  float ui_width() const { return _fUIWidth; }
  float ui_height() const { return _fUIHeight; }
  float dpi_scale() const { return _DPIScaleFactor; }
  size_t view_count() const { return viewsArray.size(); }
  const CPlugFactoryPreset& preset(size_t i) const { return _mFactoryPresets[i]; }

 protected:
  // Milliseconds since the controller was created; tests give their own clock.
  virtual uint32_t elapsed_ms() { return _mTimer.get_ms(); }

 private:
  void initFactoryPresets() {
    for (size_t i = 0; i < kPresetCount; ++i) {
      CPlugFactoryPreset& rec = _mFactoryPresets[i];
      // Each field starts at its parameter's default, so a control without a preset column still
      // has a defined value; the columns then overwrite their own fields.
      for (size_t f = 0; f < kRecordCount; ++f) rec.values[f] = default_of<P>(P::record_order[f]);
      Steinberg::copy_cstring(rec.name, sizeof(rec.name), P::presets[i].name);
      for (size_t c = 0; c < std::size(P::preset_columns); ++c)
        rec.values[record_field(tag_of_control<P>(P::preset_columns[c]))] = P::presets[i].values[c];
    }
  }

  static constexpr size_t record_field(uint32_t tag) {
    for (size_t f = 0; f < kRecordCount; ++f)
      if (P::record_order[f] == tag) return f;
    // A tag missing from the record order also gives 0, the first field, so carry_order and
    // preset_columns must name only tags that are in it.
    return 0;
  }

  void select_preset(ParamValue value) {
    const ParamID ptag = P::preset_tag;
    beginEdit(ptag);
    // The base class is called directly here and in the loop below, because this class's override
    // would enter select_preset again for the preset tag.
    EditControllerEx1::setParamNormalized(ptag, value);
    performEdit(ptag, value);
    endEdit(ptag);
    float x;
    Steinberg::Vst::ParameterInfo info{};
    if (getParameterInfoByTag(ptag, info) == Steinberg::kResultOk) {
      const float steps = static_cast<float>(info.stepCount);
      // With 5 steps, a value of 0.5 gives min(5, 3) = 3 and a value of 1 gives min(5, 6) = 5, so
      // the top of the range stays on the last step.
      x = std::min(steps, (steps + 1.0f) * static_cast<float>(value));
    } else {
      x = P::preset_fallback_factor * static_cast<float>(value);
    }
    // The step count and the number of presets come from separate tables, so the index is held
    // within the records whatever the step count says.
    const int index = std::clamp(static_cast<int>(std::floor(x)), 0, static_cast<int>(kPresetCount) - 1);
    const CPlugFactoryPreset& rec = _mFactoryPresets[static_cast<size_t>(index)];
    for (uint32_t tag : P::carry_order) {
      const ParamValue v = rec.values[record_field(tag)];
      beginEdit(tag);
      EditControllerEx1::setParamNormalized(tag, v);
      // Bypassing the override also bypasses its copy for the gain-reduction report, so the copy
      // is made here.
      this->follow_value(tag, v);
      performEdit(tag, v);
      endEdit(tag);
    }
    // Views are updated only after all carried controls are stored, and they get the preset's name
    // last.
    for (View* view : viewsArray) {
      if (!view) continue;
      for (uint32_t tag : P::carry_order) view->update(tag, rec.values[record_field(tag)]);
      view->setProgramName(index, rec.name);
    }
    notifyProgramListChange(static_cast<Steinberg::Vst::ProgramListID>(ptag), index);
  }

  bool has_preset_parameter() const { return parameters.getParameter(P::preset_tag) != nullptr; }

  static bool size_within_limits(float w, float h) {
    return std::isfinite(w) && std::isfinite(h) && w >= P::editor.min_width && w <= P::editor.max_width &&
           h >= P::editor.min_height && h <= P::editor.max_height;
  }

  Steinberg::ViewRect scaled_rect() const {
    // Adding 0.5 before truncation rounds to the nearest pixel: 333 at a scale of 1.5 is 499.5 and
    // becomes 500.
    return {0, 0, static_cast<Steinberg::int32>(_fUIWidth * _DPIScaleFactor + 0.5f),
            static_cast<Steinberg::int32>(_fUIHeight * _DPIScaleFactor + 0.5f)};
  }

  // Compares as the base class, so a view already half destroyed is still found.
  void remove_view(Steinberg::Vst::EditorView* editor) {
    for (auto it = viewsArray.begin(); it != viewsArray.end(); ++it)
      if (static_cast<Steinberg::Vst::EditorView*>(*it) == editor) {
        viewsArray.erase(it);
        // Erasing invalidates the iterator, so the loop must end here.
        return;
      }
  }

  static void log(const char* text) {
    if (plugin::platform_logs(Pl)) diagnostic_msg("%s", text);
  }

  // Runs from construction and sets the two-second window in setState.
  ULXSysTime _mTimer;
  // Borrowed pointers: a view must be taken out through remove_view before it is gone, since the
  // update loops call each entry.
  std::vector<View*> viewsArray;
  std::unique_ptr<CPlugFactoryPreset[]> _mFactoryPresets;
  std::unique_ptr<Readout> _mControlReadout;
  // Unscaled editor units; scaled_rect turns them into pixels.
  float _fUIWidth = P::editor.width;
  float _fUIHeight = P::editor.height;
  float _DPIScaleFactor = 1.0f;
  Steinberg::int32 _knobMode = 1;
  bool _holdsPanel = false;
};

}  // namespace orvt::vst3
