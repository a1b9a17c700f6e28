// The VST2 editor of every product: the shared panel editor built for VST2 indices, bound to the
// effect (edits, programs, sizes, knob mode) and opened inside the host's window. On Linux the
// toolkit's own thread pumps it; on Windows the window's 40 ms timer on the host's thread does.
//
// Scenarios:
// 1. The host shows the editor: effEditGetRect (answered before any open too), a host window of
//    that size, effEditOpen(window): the toolkit window is made, embedded (a refused window is
//    retried once after 100 ms) and shown.
// 2. The user drags a knob: on the toolkit thread the press sends beginEdit (host callback 43),
//    every motion setParameterAutomated (the effect stores the value, the editor gets it back
//    through its inbox, host callback 0), the release endEdit (44).
// 3. The host automates from its own thread: the effect stores the value and posts it; the
//    editor's next tick takes it over and redraws.
#pragma once

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <mutex>
#include <string>

#include "editor/editor_window.h"
#include "editor/panel_editor.h"
#include "kits/vst2/audio_effect_x.h"
#include "kits/vst2/opcodes.h"
#include "plugin/toolkit_scale.h"
#include "UCP/DS49_user_control_panel.h"
#include "ULX/ulx_diagnostic/ULX_diagnostic.h"
#include "ULX/ulx_engine/ULX_engine.h"
#include "ULX/ulx_engine/ULX_font_engine.h"
#include "vst2/common/editor_host_window.h"
#include "vst2/common/editor_link.h"
#include "vst2/common/plug_table.h"

namespace orvt::vst2 {

// The window title a product's editor starts with: its table's, else the product code.
template <class P>
const char* editor_title(Platform p) {
  if constexpr (requires { P::editor_title(p); })
    return P::editor_title(p);
  else
    return P::code;
}

// The VST2 version line where the product's table gives one (null: the panel's).
template <class P>
const char* editor_version_format(Platform p) {
  if constexpr (requires { P::version_format(p); })
    return P::version_format(p);
  else
    return nullptr;
}

// The info display's capacity where the product's table gives its own (0: the panel's).
template <class P>
constexpr int editor_info_chars() {
  if constexpr (requires { P::info_chars; })
    return P::info_chars;
  else
    return 0;
}

template <class P, Platform Pl = kBuildPlatform>
class CEditorGUI final : public EditorLink {
 public:
  explicit CEditorGUI(AudioEffectX* effect)
      : EditorLink(effect),
        _fx(effect),
        _engine(ULXEngine::Instance(false)),
        _editor(P::panel(), _engine, ULXFontEngine::Instance(false), plugin::toolkit_dpi_scale(), 0, 0, binding(),
                editor::kPlatformButtons, editor::Format::vst2) {
    DS49::hold_panel();
    _editor.set_preset_count(effect->getNumPrograms());
    if (const char* v = editor_version_format<P>(Pl)) _editor.set_version_format(v);
    if constexpr (editor_info_chars<P>() > 0) _editor.set_info_chars(editor_info_chars<P>());
    std::snprintf(_title, sizeof(_title), "%s", editor_title<P>(Pl));
  }

  ~CEditorGUI() override {
    if (_editor.is_open()) editor::close_editor_window(_editor, _engine);
    DS49::let_go_of_panel();
  }

  // Window pixels, before the first open too.
  bool getRect(ERect** rect) override {
    const auto edge = [](int v) { return VstInt16(std::clamp(v, 0, 0x7FFF)); };
    int w = 0, h = 0;
    _editor.size_any_thread(&w, &h);
    _rect = {0, 0, edge(h), edge(w)};
    *rect = &_rect;
    return true;
  }

  // The host hears 1 whether or not the window opened: a refusal is logged (Linux) and the host's
  // window stays empty.
  bool open(void* parent) override {
    if (_editor.is_open()) return true;
    _parent = reinterpret_cast<uintptr_t>(parent);
    start_editor();
    wait_after_open();
    return true;
  }

  void close() override {
    if (!_editor.is_open()) return;
    editor::close_editor_window(_editor, _engine);
    if (DS49::UserControlPanel* panel = DS49::UserControlPanel::Instance(false); panel && panel->is_open())
      panel->ucxclose();
    _parent = 0;
  }

  // The wheel reaches the editor as the toolkit's button events.
  bool onWheel(float) override { return false; }

  bool setKnobMode(VstInt32 mode) override {
    _editor.post_knob_mode(int(mode));
    return true;
  }

  // EditorLink: every value is posted, never applied on the caller's thread.
  void parameter(int32_t index, float v) noexcept override { _editor.post(int(index), v); }
  void host_bypass(float v) noexcept override { _editor.post_host_bypass(v); }
  void program(int32_t index, const char* title) override {
    this->title(title);
    _editor.post_program(int(index));
  }
  void title(const char* title) override {
    std::lock_guard<std::mutex> lock(_title_lock);
    std::snprintf(_title, sizeof(_title), "%s", title ? title : "");
  }
  void unscaled_size(float* w, float* h) override {
    const float d = _editor.dpi_scale();
    int iw = 0, ih = 0;
    _editor.size_any_thread(&iw, &ih);
    *w = float(iw) / d;
    *h = float(ih) / d;
  }
  // A closed editor takes the size at once (no window, no tick); an open one at its next tick,
  // which also asks the host to follow.
  void set_unscaled_size(float w, float h) override {
    const float d = _editor.dpi_scale();
    const int W = int(w * d + 0.5f), H = int(h * d + 0.5f);
    if (_editor.is_open())
      _editor.post_size(W, H);
    else
      _editor.onSize(W, H);
  }

  // For tests and the host tool.
  editor::PanelEditor& panel_editor() { return _editor; }
  std::string window_title() {
    std::lock_guard<std::mutex> lock(_title_lock);
    return _title;
  }

 private:
  static CEditorGUI* self(void* c) { return static_cast<CEditorGUI*>(c); }

  editor::EditorBinding binding() {
    editor::EditorBinding b;
    b.ctx = this;
    b.begin = [](void* c, int index) { self(c)->_fx->beginEdit(index); };
    // The effect stores the value, hands it back through parameter() and tells the host.
    b.set = [](void* c, int index, float v) { self(c)->_fx->setParameterAutomated(index, v); };
    b.end = [](void* c, int index) { self(c)->_fx->endEdit(index); };
    b.report_size = [](void* c, float w, float h) {
      self(c)->_fx->setParameter(kEditorWidthIndex, w);
      self(c)->_fx->setParameter(kEditorHeightIndex, h);
    };
    b.resize_request = [](void* c, int w, int h) { self(c)->resize_parent_window(w, h); };
    b.apply_preset = [](void* c, int index) {
      self(c)->_fx->setProgram(index);
      self(c)->_fx->updateDisplay();
    };
    b.preset_name = [](void* c, int index, char* out, size_t size) {
      char name[kVstMaxProgNameLen + 1] = {};
      self(c)->_fx->getProgramNameIndexed(0, index, name);
      std::snprintf(out, size, "%s", name);
    };
    return b;
  }

  void start_editor() {
    if (!_engine) {
      diagnostic_msg("PM12:Plugin Editor - ERROR: GUI Engine is not running or was not started\n");
      return;
    }
    if (!start_toolkit_pump(_engine)) return;
    // The effect's values as they are now; what changes later arrives through the inbox.
    editor::fill_start_values(_editor, [this](int index) { return _fx->getParameter(index); });
    const std::string wm_class = std::string(P::code) + "-VST";
    const editor::OpenResult r = editor::open_editor_window(_editor, _engine, _parent, wm_class.c_str());
    if (r == editor::OpenResult::no_window) diagnostic_msg("PM12:Plugin Editor - ERROR: Could not create GUI window\n");
    if (r != editor::OpenResult::opened) return;
    _host_w = _editor.width();
    _host_h = _editor.height();
    std::lock_guard<std::mutex> lock(_title_lock);
    _engine->set_ulx_window_title(_editor.window(), _title);
  }

  // Only a shown editor has a host window to resize.
  void resize_parent_window(int w, int h) {
    if (!_parent) return;
    resize_host_window(_parent, w - _host_w, h - _host_h);
    _host_w = w;
    _host_h = h;
    _fx->sizeWindow(w, h);
  }

  AudioEffectX* _fx;
  ULXEngine* _engine;
  editor::PanelEditor _editor;
  ERect _rect{};
  uintptr_t _parent = 0;
  int _host_w = 0, _host_h = 0;
  std::mutex _title_lock;
  char _title[256] = {};
};

}  // namespace orvt::vst2
