// The VST3 editor view of every product: the shared panel editor bound to the edit controller
// (edits, sizes, presets, knob mode) and embedded into the host's window, pumped on Linux by
// the host's run loop. The editor speaks VST3 tags.
#pragma once

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdio>
#include <cstdint>
#include <cstring>
#include <iterator>
#include <string>
#include <utility>

#include "editor/editor_window.h"
#include "editor/panel_editor.h"
#include "kits/vst3/edit_controller.h"
#include "kits/vst3/plug_view.h"
#include "UCP/DS49_user_control_panel.h"
#include "ULX/ulx_engine/ULX_engine.h"
#include "ULX/ulx_engine/ULX_font_engine.h"
#include "vst3/common/editor_view_platform.h"
#include "vst3/common/product_table.h"
#include "vst3/common/toolkit_scale.h"

namespace orvt::vst3 {

// The product's panel.
template <class P>
const orvt::editor::PanelDef& panel_of() {
  return P::panel();
}

// A host's rectangle may span the whole int32 range, where right - left overflows: its width
// and height are taken in 64 bits, and false when either does not fit an int.
inline bool rect_extent(const Steinberg::ViewRect& r, int& w, int& h) {
  const int64_t w64 = int64_t(r.right) - int64_t(r.left), h64 = int64_t(r.bottom) - int64_t(r.top);
  if (w64 < INT32_MIN || w64 > INT32_MAX || h64 < INT32_MIN || h64 > INT32_MAX) return false;
  w = int(w64);
  h = int(h64);
  return true;
}

// left + extent where it fits an int32.
inline bool rect_edge(Steinberg::int32 origin, int extent, Steinberg::int32& edge) {
  const int64_t e = int64_t(origin) + int64_t(extent);
  if (e < INT32_MIN || e > INT32_MAX) return false;
  edge = Steinberg::int32(e);
  return true;
}

template <class P>
class PlugEditorView : public Steinberg::Vst::EditorView {
 public:
  using ViewRect = Steinberg::ViewRect;
  using tresult = Steinberg::tresult;

  // C: the product's controller, whose knob mode and preset names the view reads.
  template <class C>
  PlugEditorView(C* controller, ViewRect* size)
      : EditorView(controller, size),
        _engine(ULXEngine::Instance(false)),
        _editor(panel_of<P>(), _engine, ULXFontEngine::Instance(false), toolkit_dpi_scale(),
                extent_of(size).first, extent_of(size).second, binding(),
                orvt::editor::kPlatformButtons, orvt::editor::Format::vst3) {
    if constexpr (requires { controller->getKnobMode(); }) {
      _knob_mode = [](Steinberg::Vst::EditController* c) { return int(static_cast<C*>(c)->getKnobMode()); };
      _preset_name = [](Steinberg::Vst::EditController* c, int i, char* out) {
        static_cast<C*>(c)->getPresetName(i, out);
      };
    }
    _rect = {0, 0, _editor.width(), _editor.height()};
  }

  // Some hosts release a view without removing it first: its handlers must not stay behind on
  // a frame that is going away.
  ~PlugEditorView() override {
    if (_editor.is_open()) orvt::editor::close_editor_window(_editor, _engine);
    if (_pumped) disconnect_editor_pump(this);
  }

  tresult PLUGIN_API isPlatformTypeSupported(Steinberg::FIDString type) override {
    return type && std::strcmp(type, kEditorPlatformType) == 0 ? Steinberg::kResultTrue
                                                               : Steinberg::kInvalidArgument;
  }

  // A window of another kind or no window at all is refused before anything opens.
  tresult PLUGIN_API attached(void* parent, Steinberg::FIDString type) override {
    if (!type || !parent) return Steinberg::kInvalidArgument;
    if (isPlatformTypeSupported(type) != Steinberg::kResultTrue) return Steinberg::kResultFalse;
    // A window the host's window did not take is still shown (a host that hands over its window
    // too early gets an editor once that window exists), but the host hears of the failure.
    const bool embedded = _editor.is_open() || start_editor(parent);
    const tresult r = EditorView::attached(parent, type);
    return embedded ? r : Steinberg::kResultFalse;
  }

  tresult PLUGIN_API removed() override {
    // A window the window system closed still holds the run-loop handlers.
    if (_editor.is_open() || _pumped) stop_editor();
    return EditorView::removed();
  }

  // The size the host last gave, also while a request of ours is out: a host compares it with
  // the size we ask for to decide whether its window has to change.
  tresult PLUGIN_API getSize(ViewRect* r) override {
    if (!r) return Steinberg::kInvalidArgument;
    *r = {0, 0, _editor.width(), _editor.height()};
    return Steinberg::kResultOk;
  }

  tresult PLUGIN_API onSize(ViewRect* r) override {
    int w = 0, h = 0;
    if (!r || !rect_extent(*r, w, h)) return Steinberg::kInvalidArgument;
    _size_given = true;
    take_size(w, h);
    return Steinberg::kResultOk;
  }

  tresult PLUGIN_API canResize() override { return Steinberg::kResultTrue; }

  tresult PLUGIN_API checkSizeConstraint(ViewRect* r) override {
    int w = 0, h = 0;
    if (!r || !rect_extent(*r, w, h)) return Steinberg::kInvalidArgument;
    _editor.constrain(&w, &h);
    Steinberg::int32 right = 0, bottom = 0;
    if (!rect_edge(r->left, w, right) || !rect_edge(r->top, h, bottom)) return Steinberg::kInvalidArgument;
    r->right = right;
    r->bottom = bottom;
    return Steinberg::kResultTrue;
  }

  // A size of our own, asked of the host like the corner's.
  bool restoreCustomViewSize(ViewRect* size) {
    if (!size) return false;
    int w = 0, h = 0;
    if (rect_extent(*size, w, h)) {
      _editor.constrain(&w, &h);
      request_size(w, h);
    }
    return true;
  }
  bool setRect(ViewRect* size) { return restoreCustomViewSize(size); }

  // The controller tells its views on the host's user-interface thread, which owns the editor:
  // the value goes through the editor's inbox and is taken over at once.
  void update(unsigned int tag, double value) {
    if (tag == kEditorWidthTag || tag == kEditorHeightTag) return;
    _editor.post(int(tag), float(value));
    _editor.drain_inbox();
  }
  bool setKnobMode(int mode) { return _editor.setKnobMode(mode); }
  void setProgramName(int index, const char* name) { _editor.setProgramName(index, name ? name : ""); }

  // Read by tests and the host tool.
  float value(unsigned int tag) const { return _editor.mirror(int(tag)); }
  bool greyed() const { return _editor.desaturated(); }
  int knob_mode() const { return _editor.knob_mode(); }
  int preset() const { return _editor.preset_index(); }
  const char* info_text() const { return _editor.info_text(); }
  bool is_open() const { return _editor.is_open(); }
  orvt::editor::PanelEditor& editor() { return _editor; }

 private:
  Steinberg::Vst::EditController* ctl() const { return getController(); }
  static std::pair<int, int> extent_of(const ViewRect* size) {
    int w = 0, h = 0;
    if (!size || !rect_extent(*size, w, h)) return {0, 0};
    return {w, h};
  }
  static PlugEditorView* self(void* c) { return static_cast<PlugEditorView*>(c); }

  orvt::editor::EditorBinding binding() {
    orvt::editor::EditorBinding b;
    b.ctx = this;
    b.begin = [](void* c, int tag) {
      if (auto* e = self(c)->ctl()) e->beginEdit(Steinberg::Vst::ParamID(tag));
    };
    b.set = [](void* c, int tag, float v) {
      if (auto* e = self(c)->ctl())
        e->setParamNormalized(Steinberg::Vst::ParamID(tag), v);
      else
        self(c)->_editor.update(tag, v);
    };
    b.perform = [](void* c, int tag, float v) {
      if (auto* e = self(c)->ctl()) e->performEdit(Steinberg::Vst::ParamID(tag), v);
    };
    b.end = [](void* c, int tag) {
      if (auto* e = self(c)->ctl()) e->endEdit(Steinberg::Vst::ParamID(tag));
    };
    b.report_size = [](void* c, float w, float h) {
      if (auto* e = self(c)->ctl()) {
        e->setParamNormalized(kEditorWidthTag, w);
        e->setParamNormalized(kEditorHeightTag, h);
      }
    };
    b.request_size = [](void* c, int w, int h) { self(c)->request_size(w, h); };
    b.apply_preset = [](void* c, int index) { self(c)->apply_preset(index); };
    b.preset_name = [](void* c, int index, char* out, size_t n) {
      char name[64] = "";
      if (self(c)->_preset_name && self(c)->ctl()) self(c)->_preset_name(self(c)->ctl(), index, name);
      std::snprintf(out, n, "%s", name);
    };
    return b;
  }

  int preset_steps() const {
    Steinberg::Vst::ParameterInfo info{};
    const int tag = _editor.preset_id();
    if (ctl() && ctl()->getParameterInfoByTag(Steinberg::Vst::ParamID(tag), info) == Steinberg::kResultOk)
      return int(info.stepCount);
    return panel_of<P>().preset_last;
  }

  void apply_preset(int index) {
    const int steps = preset_steps();
    if (ctl() && steps > 0)
      ctl()->setParamNormalized(Steinberg::Vst::ParamID(_editor.preset_id()), double(index) / double(steps));
  }

  void take_size(int w, int h) {
    _editor.onSize(w, h);
    _rect = {0, 0, _editor.width(), _editor.height()};
  }

  // The host resizes its window and gives the view the size through onSize, from inside
  // resizeView or later; until then the editor keeps the size it has, which getSize answers.
  // Some hosts resize their window and answer kResultTrue without ever calling onSize: the view
  // then takes the size itself, as the host's window has it now. Without a frame there is no
  // host to ask and the editor takes the size at once.
  void request_size(int w, int h) {
    if (!_plugFrame) {
      take_size(w, h);
      return;
    }
    _size_given = false;
    ViewRect want{0, 0, w, h};
    const tresult r = _plugFrame->resizeView(this, &want);
    if (r == Steinberg::kResultTrue && !_size_given) take_size(w, h);
  }

  // False only when the window opened but the host's window would not take it.
  bool start_editor(void* parent) {
    const orvt::editor::PanelDef& panel = panel_of<P>();
    if (auto* e = ctl()) {
      orvt::editor::fill_start_values(_editor,
                                      [e](int tag) { return e->getParamNormalized(Steinberg::Vst::ParamID(tag)); });
      const int last = std::max(0, panel.preset_last);
      const int preset = _editor.preset_id();
      const float v = preset >= 0 ? float(e->getParamNormalized(Steinberg::Vst::ParamID(preset))) : 0.0f;
      Steinberg::Vst::ParameterInfo info{};
      float x;
      if (e->getParameterInfoByTag(Steinberg::Vst::ParamID(preset), info) == Steinberg::kResultOk)
        x = std::min(float(info.stepCount), v * float(info.stepCount + 1));
      else
        x = std::min(float(last), v * float(last + 1));
      _editor.set_preset_index(std::clamp(int(std::floor(x)), 0, last));
      if (_knob_mode) _editor.setKnobMode(_knob_mode(e));
    }
    _parent = reinterpret_cast<uintptr_t>(parent);
    return start_editor_main();
  }

  // The steps of open_editor_window, apart so the embedding's outcome is known.
  bool start_editor_main() {
    const std::string wm_class = std::string(P::code) + "-VST3";
    if (orvt::editor::create_editor_window(_editor, _engine, {wm_class.c_str(), _parent}) !=
        orvt::editor::OpenResult::opened)
      return true;
    const bool embedded = orvt::editor::embed_editor_window(_editor, _engine, _parent, 2);
    orvt::editor::show_editor_window(_editor, _engine);
    _pumped = connect_editor_pump(this, _plugFrame);
    return embedded;
  }

  void stop_editor() {
    orvt::editor::close_editor_window(_editor, _engine);
    if (DS49::UserControlPanel* p = DS49::UserControlPanel::Instance(false); p && p->is_open()) p->ucxclose();
    if (_pumped) {
      disconnect_editor_pump(this);
      _pumped = false;
    }
  }

  ULXEngine* _engine;
  orvt::editor::PanelEditor _editor;
  uintptr_t _parent = 0;
  bool _pumped = false;
  bool _size_given = false;  // onSize came since the last request went out
  int (*_knob_mode)(Steinberg::Vst::EditController*) = nullptr;
  void (*_preset_name)(Steinberg::Vst::EditController*, int, char*) = nullptr;
};

}  // namespace orvt::vst3
