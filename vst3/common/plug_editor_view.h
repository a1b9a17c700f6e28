// The VST3 editor view of every product: the shared panel editor bound to the edit controller
// (edits, sizes, presets, knob mode) and embedded into the host's window, pumped on Linux by
// the host's run loop. The editor speaks VST3 tags.
#pragma once

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdint>
#include <cstring>
#include <iterator>
#include <string>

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
                size ? size->getWidth() : 0, size ? size->getHeight() : 0, binding(),
                orvt::editor::kPlatformButtons, orvt::editor::Format::vst3) {
    if constexpr (requires { controller->getKnobMode(); }) {
      _knob_mode = [](Steinberg::Vst::EditController* c) { return int(static_cast<C*>(c)->getKnobMode()); };
      _preset_name = [](Steinberg::Vst::EditController* c, int i, char* out) {
        static_cast<C*>(c)->getPresetName(i, out);
      };
    }
    _rect = {0, 0, _editor.width(), _editor.height()};
  }

  ~PlugEditorView() override {
    if (_editor.is_open()) orvt::editor::close_editor_window(_editor, _engine);
  }

  tresult PLUGIN_API isPlatformTypeSupported(Steinberg::FIDString type) override {
    return type && std::strcmp(type, kEditorPlatformType) == 0 ? Steinberg::kResultTrue
                                                               : Steinberg::kInvalidArgument;
  }

  tresult PLUGIN_API attached(void* parent, Steinberg::FIDString type) override {
    if (!_editor.is_open()) start_editor(parent);
    return EditorView::attached(parent, type);
  }

  tresult PLUGIN_API removed() override {
    // A window the window system closed still holds the run-loop handlers.
    if (_editor.is_open() || _pumped) stop_editor();
    return EditorView::removed();
  }

  tresult PLUGIN_API getSize(ViewRect* r) override {
    if (!r) return Steinberg::kInvalidArgument;
    *r = {0, 0, _editor.width(), _editor.height()};
    return Steinberg::kResultOk;
  }

  tresult PLUGIN_API onSize(ViewRect* r) override {
    if (!r) return Steinberg::kInvalidArgument;
    _editor.onSize(r->getWidth(), r->getHeight());
    _rect = {0, 0, _editor.width(), _editor.height()};
    return Steinberg::kResultOk;
  }

  tresult PLUGIN_API canResize() override { return Steinberg::kResultTrue; }

  tresult PLUGIN_API checkSizeConstraint(ViewRect* r) override {
    if (!r) return Steinberg::kInvalidArgument;
    int w = r->getWidth(), h = r->getHeight();
    orvt::editor::constrain_window_bounds(panel_of<P>().design, _editor.dpi_scale(), &w, &h);
    r->right = r->left + w;
    r->bottom = r->top + h;
    return Steinberg::kResultTrue;
  }

  bool restoreCustomViewSize(ViewRect* size) {
    if (!size) return false;
    onSize(size);
    resize_request();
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
    b.resize_request = [](void* c, int, int) { self(c)->resize_request(); };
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

  void resize_request() {
    if (!_plugFrame) return;
    ViewRect want{0, 0, _editor.width(), _editor.height()};
    _plugFrame->resizeView(this, &want);
  }

  void start_editor(void* parent) {
    const orvt::editor::PanelDef& panel = panel_of<P>();
    if (auto* e = ctl()) {
      for (size_t i = 0; i < _editor.start_count(); ++i) {
        const int tag = _editor.start_id(i);
        _editor.set_mirror(tag, float(e->getParamNormalized(Steinberg::Vst::ParamID(tag))));
      }
      _editor.set_host_bypass_at_open(
          float(e->getParamNormalized(Steinberg::Vst::ParamID(_editor.host_bypass_id()))));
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
    start_editor_main();
  }

  void start_editor_main() {
    const std::string wm_class = std::string(P::code) + "-VST3";
    if (orvt::editor::open_editor_window(_editor, _engine, _parent, wm_class.c_str()) !=
        orvt::editor::OpenResult::opened)
      return;
    _pumped = connect_editor_pump(_plugFrame);
  }

  void stop_editor() {
    orvt::editor::close_editor_window(_editor, _engine);
    if (DS49::UserControlPanel* p = DS49::UserControlPanel::Instance(false); p && p->is_open()) p->ucxclose();
    if (_pumped) {
      disconnect_editor_pump();
      _pumped = false;
    }
  }

  ULXEngine* _engine;
  orvt::editor::PanelEditor _editor;
  uintptr_t _parent = 0;
  bool _pumped = false;
  int (*_knob_mode)(Steinberg::Vst::EditController*) = nullptr;
  void (*_preset_name)(Steinberg::Vst::EditController*, int, char*) = nullptr;
};

}  // namespace orvt::vst3
