// The editor view the controller talks to. This stand-in keeps what the controller tells it
// (values, knob mode, info text, preset, size) and opens no window; the product editors
// replace it with the real panel.
#pragma once

#include <algorithm>
#include <array>
#include <cmath>
#include <cstring>

#include "kits/vst3/plug_view.h"
#include "vst3/common/product_table.h"
#include "vst3/common/toolkit_scale.h"

namespace orvt::vst3 {

template <class P>
class PlugEditorView : public Steinberg::Vst::EditorView {
 public:
  using ViewRect = Steinberg::ViewRect;

  PlugEditorView(Steinberg::Vst::EditController* controller, ViewRect* size)
      : EditorView(controller, size) {
    _scale = toolkit_dpi_scale();
    if (!size)
      _rect = {0, 0, static_cast<Steinberg::int32>(P::editor.width * _scale),
               static_cast<Steinberg::int32>(P::editor.height * _scale)};
  }

  // Keeps the size within the editor's limits (times the screen scale).
  Steinberg::tresult PLUGIN_API onSize(ViewRect* r) override {
    if (!r) return Steinberg::kInvalidArgument;
    const float w = std::clamp(float(r->right - r->left), P::editor.min_width * _scale, P::editor.max_width * _scale);
    const float h =
        std::clamp(float(r->bottom - r->top), P::editor.min_height * _scale, P::editor.max_height * _scale);
    _rect = {r->left, r->top, r->left + static_cast<Steinberg::int32>(w), r->top + static_cast<Steinberg::int32>(h)};
    return Steinberg::kResultOk;
  }

  bool restoreCustomViewSize(ViewRect* size) {
    Steinberg::tresult r = onSize(size);
    if (_plugFrame) {
      ViewRect want{0, 0, _rect.getWidth(), _rect.getHeight()};
      _plugFrame->resizeView(this, &want);
    }
    return r == Steinberg::kResultOk;
  }

  bool setKnobMode(int mode) {
    _knobMode = mode;
    static constexpr const char* kTexts[] = {"Ctrl Mode - Circular", "Ctrl Mode - Relative", "Ctrl Mode - Linear"};
    set_info(mode >= 0 && mode <= 2 ? kTexts[mode] : "Ctrl Mode - Default");
    return true;
  }

  void setProgramName(int index, const char* name) {
    set_info(name ? name : "");
    _preset = index;
    _presetNavigation = true;
  }

  void update(unsigned int tag, double value) {
    const float v = static_cast<float>(value);
    if (tag == kHostBypassTag) {
      _values[tag] = v;
      _greyed = P::bypass_greys_at_half ? v >= 0.5f : v > 0.5f;
      return;
    }
    if (tag < kTagSlots && handles(tag)) _values[tag] = v;
  }

  float value(unsigned int tag) const { return _values[tag]; }
  bool greyed() const { return _greyed; }
  int knob_mode() const { return _knobMode; }
  int preset() const { return _preset; }
  const char* info_text() const { return _info; }

 private:
  static constexpr bool handles(unsigned int tag) {
    for (unsigned int t : P::editor_tags)
      if (t == tag) return true;
    return false;
  }
  void set_info(const char* text) {
    std::strncpy(_info, text, sizeof(_info) - 1);
    _info[sizeof(_info) - 1] = 0;
  }

  float _scale = 1.0f;
  std::array<float, kTagSlots> _values{};
  bool _greyed = false;
  int _knobMode = 1;
  int _preset = 0;
  bool _presetNavigation = false;
  char _info[64] = {};
};

}  // namespace orvt::vst3
