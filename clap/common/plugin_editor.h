// CPluginEditor: the shared panel editor bound to one CLAP instance. The host's gui calls arrive
// on its main thread; on Linux the toolkit thread pumps the window, runs the handlers and the
// 40 ms tick (on Windows the host's window thread does). Values reach the editor from any thread
// through its inbox; its own edits go to the owner as gestures and values.
#pragma once

#include <algorithm>
#include <atomic>
#include <climits>
#include <cstdint>
#include <memory>
#include <string>

#include "editor/editor_window.h"
#include "editor/panel_editor.h"
#include "kits/clap/window.h"
#include "plugin/toolkit_scale.h"
#include "UCP/DS49_user_control_panel.h"
#include "ULX/ulx_diagnostic/ULX_diagnostic.h"
#include "ULX/ulx_engine/ULX_engine.h"
#include "ULX/ulx_engine/ULX_font_engine.h"

namespace orvt::clap {

// The standalone application compiles a product's module into its own program, built with
// ORVT_APPLICATION_EDITOR: there the editor is the main window, not a window inside a host's.
#ifdef ORVT_APPLICATION_EDITOR
inline constexpr editor::Sizing kEditorSizing = editor::Sizing::application;
#else
inline constexpr editor::Sizing kEditorSizing = editor::Sizing::plugin;
#endif

// What the editor asks of its instance (CPlugin<P>):
//   getParameter(id), beginEdit(id), setParameterAutomated(id, v), endEdit(id),
//   setProgram(index), getProgramName(index, out, size), current_program(), sizeWindow(w, h)
template <class Owner>
class CPluginEditor {
 public:
  // The editor holds a share of the pop-up panel for its whole life: INFO shows the About box
  // there, and the standalone application asks its questions there.
  CPluginEditor(Owner& owner, const editor::PanelDef& panel) : _owner(owner), _panel(panel) {
    _wm_class = std::string(panel.product_code ? panel.product_code : "") + "-CLAP";
    DS49::hold_panel();
  }
  ~CPluginEditor() {
    destroy();
    DS49::let_go_of_panel();
  }
  CPluginEditor(const CPluginEditor&) = delete;
  CPluginEditor& operator=(const CPluginEditor&) = delete;

  // The toolkit engine is looked up here, not when the instance is made: a host may create the
  // instance before the module's init made the engine, and a later create still opens.
  bool create() {
    if (is_open()) return true;
    ULXEngine* engine = ULXEngine::Instance(false);
    if (!engine) {
      diagnostic_msg("PM12:Plugin Editor - ERROR: GUI Engine is not running or was not started\n");
      return false;
    }
    if (!_editor) {
      _engine = engine;
      _editor = std::make_unique<editor::PanelEditor>(_panel, engine, ULXFontEngine::Instance(false),
                                                      plugin::toolkit_dpi_scale(), 0, 0, binding(),
                                                      editor::kPlatformButtons, editor::Format::clap, kEditorSizing);
      _posted.store(_editor.get(), std::memory_order_release);
    }
    editor::PanelEditor& ed = *_editor;
    // Whatever was posted before this open is older than the values read now.
    ed.drain_inbox();
    editor::fill_start_values(ed, [this](int id) { return _owner.getParameter(uint32_t(id)); });
    ed.set_preset_index(int(_owner.current_program()));
    _parent = 0;
    const editor::OpenResult r = editor::create_editor_window(ed, _engine, {_wm_class.c_str(), 0});
    if (r == editor::OpenResult::no_window)
      diagnostic_msg("PM12:Plugin Editor - ERROR: Could not create GUI window\n");
    return r == editor::OpenResult::opened;
  }

  void destroy() {
    if (!_editor || !_editor->is_open()) return;
    editor::close_editor_window(*_editor, _engine);
    if (DS49::UserControlPanel* p = DS49::UserControlPanel::Instance(false); p && p->is_open()) p->ucxclose();
    _parent = 0;
  }

  bool is_open() const { return _editor && _editor->is_open(); }

  // Once, without a retry: the host decides what to do with an editor its window refused.
  bool set_parent(const clap_window_t* window) {
    if (!window || !is_open()) return false;
    const uintptr_t parent = window_handle(*window);
    if (!parent) return false;
    if (!editor::embed_editor_window(*_editor, _engine, parent, 1)) return false;
    _parent = parent;
    return true;
  }

  bool show() {
    if (!is_open()) return false;
    editor::show_editor_window(*_editor, _engine);
    return true;
  }
  bool hide() {
    if (!is_open()) return false;
    editor::hide_editor_window(*_editor, _engine);
    return true;
  }

  // Sizes in window pixels. Before the first create the editor reports its default size.
  void get_size(uint32_t* w, uint32_t* h) const {
    if (_editor) {
      int iw = 0, ih = 0;
      _editor->size_any_thread(&iw, &ih);
      *w = uint32_t(std::max(iw, 0));
      *h = uint32_t(std::max(ih, 0));
    } else {
      const float d = plugin::toolkit_dpi_scale();
      *w = uint32_t(float(_panel.design.dw) * d + 0.5f);
      *h = uint32_t(float(_panel.design.ph) * d + 0.5f);
    }
  }
  // The proposal within the window's limits, and the editor takes it at once.
  bool adjust_size(uint32_t* w, uint32_t* h) {
    if (!_editor) return false;
    int iw = clamp_int(*w), ih = clamp_int(*h);
    _editor->constrain(&iw, &ih);
    *w = uint32_t(iw);
    *h = uint32_t(ih);
    take_size(iw, ih);
    return true;
  }
  bool set_size(uint32_t w, uint32_t h) {
    if (!_editor) return false;
    take_size(clamp_int(w), clamp_int(h));
    return true;
  }

  // Any thread: the value waits in the inbox for the editor's own thread.
  void setParameter(uint32_t id, float v) noexcept {
    if (editor::PanelEditor* ed = _posted.load(std::memory_order_acquire)) ed->post(int(id), v);
  }

  // For tests.
  editor::PanelEditor* panel_editor() { return _editor.get(); }

 private:
  static int clamp_int(uint32_t v) { return int(std::min<uint32_t>(v, uint32_t(INT_MAX))); }
  static uintptr_t window_handle(const clap_window_t& w) {
#ifdef _WIN32
    return reinterpret_cast<uintptr_t>(w.win32);
#else
    return uintptr_t(w.x11);
#endif
  }
  static CPluginEditor* self(void* c) { return static_cast<CPluginEditor*>(c); }

  // The host's size, not sent back to it. An open editor is drawn from its size on the toolkit's
  // thread: called on another (the host's main thread on Linux), the size waits for that thread's
  // next tick (get_size tells it at once); a closed editor, or a call on that thread (Windows, the
  // application's own window), takes it here.
  void take_size(int w, int h) {
    if (_editor->is_open() && !(_engine && _engine->in_callback_thread()))
      _editor->post_size(w, h, false);
    else
      _editor->onSize(w, h);
  }

  // The CLAP edit protocol: set and perform are one call, which applies the value, hands it back
  // to the editor's inbox and queues it for the host.
  editor::EditorBinding binding() {
    editor::EditorBinding b;
    b.ctx = this;
    b.begin = [](void* c, int id) { self(c)->_owner.beginEdit(uint32_t(id)); };
    b.set = [](void* c, int id, float v) { self(c)->_owner.setParameterAutomated(uint32_t(id), v); };
    b.end = [](void* c, int id) { self(c)->_owner.endEdit(uint32_t(id)); };
    // A size the editor chose itself reaches the host only once it embedded the editor.
    b.resize_request = [](void* c, int w, int h) {
      if (self(c)->_parent && w > 0 && h > 0) self(c)->_owner.sizeWindow(uint32_t(w), uint32_t(h));
    };
    b.apply_preset = [](void* c, int index) { self(c)->_owner.setProgram(uint32_t(std::max(index, 0))); };
    b.preset_name = [](void* c, int index, char* out, size_t n) {
      self(c)->_owner.getProgramName(uint32_t(std::max(index, 0)), out, n);
    };
    return b;
  }

  Owner& _owner;
  const editor::PanelDef& _panel;
  std::string _wm_class;
  ULXEngine* _engine = nullptr;
  std::unique_ptr<editor::PanelEditor> _editor;
  // The editor as other threads see it: set once with release, never cleared before the
  // instance goes.
  std::atomic<editor::PanelEditor*> _posted{nullptr};
  std::atomic<uintptr_t> _parent{0};  // read on the toolkit thread by a live resize
};

}  // namespace orvt::clap
