// The editor every product and format shares: a fixed-size panel drawn into a design surface,
// fitted into a window of any size, a 40 ms tick that times the info line and redraws what
// changed, and pointer input turned into edits. The format binding supplies the edit protocol
// and the host requests; the panel table supplies everything about the product. The editor is
// built for one format and speaks that format's parameter numbers ("ids") throughout.
#pragma once

#include <array>
#include <atomic>
#include <bitset>
#include <memory>
#include <cstdint>
#include <mutex>
#include <vector>

#include "editor/editor_inbox.h"
#include "editor/panel_faces.h"
#include "editor/panel_table.h"
#include "editor/panel_widget.h"
#include "ULX/ulx_engine/ULX_pixbuf.h"

class ULXEngine;
class ULXFontEngine;
class ULXFlatScrollableInfoDisplay;

namespace orvt::editor {

class NeedleFace;

// What the format gives the editor. Every function may be null except those the format uses.
// Every id is the chosen format's.
struct EditorBinding {
  void* ctx = nullptr;
  void (*begin)(void* ctx, int id) = nullptr;
  void (*set)(void* ctx, int id, float v) = nullptr;  // stores and hands the value back to update or post
  void (*perform)(void* ctx, int id, float v) = nullptr;
  void (*end)(void* ctx, int id) = nullptr;
  void (*report_size)(void* ctx, float w, float h) = nullptr;  // unscaled, width first
  // A host told after the editor took its new size.
  void (*resize_request)(void* ctx, int w, int h) = nullptr;
  // A host asked before the editor changes size, for hosts that give the size back (the editor
  // takes it through onSize): w x h within the bounds. Set, it replaces resize_request for the
  // editor's own sizes (the corner, the double click); the binding decides when onSize follows.
  void (*request_size)(void* ctx, int w, int h) = nullptr;
  void (*apply_preset)(void* ctx, int index) = nullptr;
  void (*preset_name)(void* ctx, int index, char* out, size_t size) = nullptr;
};

// Pointer buttons of the platform.
struct ButtonCodes {
  int left, wheel_up, wheel_down;
  bool press_closes_popup;
};
inline constexpr ButtonCodes kX11Buttons{1, 4, 5, false};
inline constexpr ButtonCodes kWin32Buttons{0, 2, 3, true};
extern const ButtonCodes kPlatformButtons;  // those of the platform built for

inline constexpr int kTagCount = 100;  // ids of every format stay below it
inline constexpr int kInfoTimerStart = 625;    // value text shown
inline constexpr int kInfoTimerVersion = 563;  // version line from here
inline constexpr int kInfoTimerBlank = 63;     // blanks from here
inline constexpr int kInfoTextSize = 256;

class PanelEditor {
 public:
  // engine and fonts may be null (no window then); d is the toolkit's DPI scale. w, h: the
  // host's rectangle, or 0 for the default size. format: whose ids the table rows, the binding
  // and update speak. sizing: a plug-in's window or the standalone application's.
  PanelEditor(const PanelDef& panel, ULXEngine* engine, ULXFontEngine* fonts, float d, int w, int h,
              const EditorBinding& binding, ButtonCodes buttons, Format format, Sizing sizing = Sizing::plugin);
  ~PanelEditor();
  PanelEditor(const PanelEditor&) = delete;
  PanelEditor& operator=(const PanelEditor&) = delete;

  // Life cycle (panel_editor.cpp).
  int create_gui_objects();  // 0, or -1 when an image failed to wrap
  void init_editor();
  void draw_editor_window_contents();
  void cleanup_gui_objects();

  // Sizing (window pixels; panel_sizing.cpp).
  bool onSize(int width, int height);
  void fit_first_open();  // S at the first open, offset at every open
  int width() const { return _mUIWidth; }  // the editor's thread
  int height() const { return _mUIHeight; }
  // Any thread: the window size, or the one a size request waiting in the inbox will give.
  void size_any_thread(int* w, int* h) const noexcept;
  float scale() const { return _mUIScaleFactor; }
  int offset_x() const { return _mUIx; }
  int offset_y() const { return _mUIy; }
  float dpi_scale() const { return _mDPIScaleFactor; }
  // A proposed window size within the bounds of the window this editor fills.
  void constrain(int* w, int* h) const { constrain_bounds(_sizing, _panel.design, _mDPIScaleFactor, w, h); }

  // Host to editor, on the editor's thread (panel_host_values.cpp).
  void update(int id, float v);  // ids of the table, Host Bypass; others ignored
  void control_update(size_t widget, float v);
  void control_update_host_bypass(float v);  // in the format's polarity
  // Host to editor from any thread: stored, and applied by update at the next tick (or drain).
  void post(int id, float v) noexcept { _inbox.post(id, v); }
  void post_host_bypass(float v) noexcept { _inbox.post(kHostBypassSlot, v); }
  // Requests of a host thread that does not own the editor, carried out by the next drain: a
  // program change (its name shown as setProgramName does, the name from the binding), the knob
  // mode, and a new window size (onSize, then, unless the host itself set it, the host's resize
  // request). The toolkit's thread draws from the size, so only it changes the size of an open
  // editor.
  void post_program(int index) noexcept { _inbox.post(kProgramSlot, float(index)); }
  void post_knob_mode(int mode) noexcept { _inbox.post(kKnobModeSlot, float(mode)); }
  void post_size(int w, int h, bool ask_host = true) noexcept;
  void drain_inbox();  // the editor's thread

  // The format and its numbers.
  Format format() const { return _format; }
  int id_of(size_t widget) const { return def(widget).ids.of(_format); }
  int host_bypass_id() const { return _panel.host_bypass.of(_format); }
  int preset_id() const { return _panel.preset.of(_format); }
  size_t start_count() const { return _panel.start_count; }
  int start_id(size_t k) const { return id_of(_panel.start_order[k]); }  // read from the host at open
  bool setKnobMode(int mode);
  void setProgramName(int index, const char* name);
  void set_preset_index(int index) { _curProgIdx = index; }
  // A format whose programs are not the panel's presets steps through its own count (0: the
  // panel's), and a format with its own version line gives its format.
  void set_preset_count(int n) { _preset_count = n; }
  int preset_count() const { return _preset_count > 0 ? _preset_count : _panel.design.presets; }
  void set_version_format(const char* format) { _version_format = format; }
  // How many characters the info display holds; a format may give more before the window opens.
  void set_info_chars(int n) { _info_chars = n; }
  int info_chars() const { return _info_chars; }
  float mirror(int id) const { return id >= 0 && id < kTagCount ? _mirror[size_t(id)] : 0.0f; }
  void set_mirror(int id, float v);  // start of an open: the host's value, no text
  float host_bypass() const { return _host_bypass; }
  bool desaturated() const { return _desaturate; }
  void set_desaturate(bool on) { _desaturate = on; }
  // At open: the host's bypass value, which greys by the same rule as an update.
  void set_host_bypass_at_open(float v);

  // Info line (panel_info_line.cpp).
  void control_redraw_param_info();
  void host_update_info_display();
  void revert_info_display1();
  void revert_info_display2();
  void info_msg(const char* text);
  void info_clear();
  const char* info_text() const { return _info_text; }
  const char* displayed_text() const { return _display_text; }
  int info_timer() const { return _info_display_timer; }
  bool preset_navigation() const { return _presetCtrlGroupActive; }
  int preset_index() const { return _curProgIdx; }
  void version_line(char* out, size_t size) const;

  // Toolbar (panel_toolbar.cpp).
  void control_update_left_button();
  void control_update_right_button();
  void control_update_logo_tab();
  void control_update_info_button();

  // Input (window pixels; panel_input.cpp).
  void button_press_handler(int x, int y, int button);
  void motion_notify_handler(int x, int y);
  void button_release_handler(int x, int y, int button);
  void double_click_handler(int x, int y, int button);
  bool window_close_handler();

  // The 40 ms tick (panel_tick.cpp) and the expose (panel_window.cpp).
  void gui_update_handler();
  void expose_handler(int x, int y, int w, int h);

  // Window of the format (set by the binding around open and close).
  void set_window(int window) { main_window = window; }
  int window() const { return main_window; }
  // The toolkit's thread clears this when the window manager closes the window, while host
  // threads ask; it falls after the window index does, so whoever sees it closed sees no window.
  void set_open(bool open) { _editor_open.store(open, std::memory_order_release); }
  bool is_open() const { return _editor_open.load(std::memory_order_acquire); }
  // A hidden editor's tick stands still. CLAP hides from the host's thread while the toolkit's
  // thread ticks, hence an atomic.
  void set_hidden(bool hidden) { _hidden.store(hidden, std::memory_order_relaxed); }
  bool hidden() const { return _hidden.load(std::memory_order_relaxed); }
  bool live_resize() const { return _live_resize; }

  // For the format and the tests.
  const PanelDef& panel() const { return _panel; }
  WidgetState& widget(size_t i) { return _state[i]; }
  const WidgetState& widget(size_t i) const { return _state[i]; }
  int find(const char* name) const;  // widget index by member name, -1 when none
  float needle_angle_deg() const;    // the needle meter's angle from upright, 0 without one
  const ulx_pixbuf* surface() const { return _mIRTsurf; }
  void draw_all();  // the whole panel into the design surface (no queueing)
  int knob_mode() const { return _knobMode; }

 private:
  // The inbox's own slots past the ids: VST2 has no id for its host bypass, and the requests.
  static constexpr int kHostBypassSlot = kTagCount;
  static constexpr int kProgramSlot = kTagCount + 1;
  static constexpr int kKnobModeSlot = kTagCount + 2;
  static constexpr int kWidthSlot = kTagCount + 3;
  static constexpr int kHeightSlot = kTagCount + 4;
  static constexpr int kSizeSlot = kTagCount + 5;  // completes a size request: 1 asks the host
  static constexpr int kInboxSlots = kTagCount + 6;
  const WidgetDef& def(size_t i) const { return _panel.widgets[i]; }
  bool is_knob(size_t i) const { return def(i).kind == Kind::knob; }
  void compose_text(size_t i, float v);
  bool bypass_greys(float v) const;  // v in the format's polarity
  void parameter_show(size_t i) { compose_text(i, _state[i].value / 100.0f); }
  void control_redraw(size_t i);
  void control_redraw_info_display();
  void queue_design_rect(int x, int y, int w, int h);
  void invalid_area(size_t i, int* x, int* y, int* w, int* h) const;
  void show_text(const char* text);  // into the display, marked dirty
  void resize_to(int w, int h);      // the host asked first, or onSize then the host told
  // A posted size, published when it was posted: publishing it again here could come after a
  // newer post had published its own, and a host would read back an older size than it set.
  void take_posted_size(bool ask_host);
  void apply_size(int width, int height, bool publish);
  bool toolbar_hit(size_t i, int x, int y) const;
  void step_preset(Action button, int step);  // LEFT -1, RIGHT +1
  bool popup_blocks();

  // Edits (panel_edits.cpp); the view remembers what it began and ends exactly that.
  void edit_begin(int id);
  void edit_set_perform(int id, float v);
  void edit_end(int id);
  void full_edit(int id, float v);

  // Platform window services (panel_window.cpp; no-ops without an open window).
  void win_queue(int x, int y, int w, int h);
  void win_grab(bool on);
  void win_sizing_cursor(bool on);
  void win_resize(int w, int h);
  void win_backdrop(int w, int h);
  void win_put(int x, int y, int w, int h);
  void win_free_backdrop();

  const PanelDef& _panel;
  EditorBinding _binding;
  ButtonCodes _buttons;
  Format _format;
  Sizing _sizing;

  ULXEngine* _mUIEngine;
  ULXFontEngine* _mFontEngine;
  void* _mControlReadout = nullptr;
  int main_window = -1;
  std::atomic<bool> _editor_open{false};
  std::atomic<bool> _hidden{false};
  bool _gui_update_required = false;
  bool _dirty = false;
  bool _desaturate = false;
  int _info_display_timer = 0;
  char _info_text[kInfoTextSize] = {};
  char _display_text[kInfoTextSize] = {};
  bool _info_dirty = false;
  bool _presetCtrlGroupActive = false;
  int _curProgIdx = 0;
  int _knobMode = 1;
  int _mUIWidth = 0, _mUIHeight = 0;
  int _mUIx = 0, _mUIy = 0;
  float _mUIScaleFactor = 0.0f;
  float _mDPIScaleFactor = 1.0f;
  int _mUIBackingWidth = 0, _mUIBackingHeight = 0;
  bool _live_resize = false;
  float _fNewUIWidth = 0.0f, _fNewUIHeight = 0.0f;
  int _resizeCnt = 0;
  int _mouse_x = 0, _mouse_y = 0;  // reference of the pointer deltas
  void* _main_pixmap = nullptr;    // the platform's window image
  ulx_pixbuf* _mIRTsurf = nullptr;
  std::mutex _mGUICS;
  std::array<float, kTagCount> _mirror{};
  float _host_bypass = 0.0f;
  EditorInbox<kInboxSlots> _inbox;
  int _posted_width = 0, _posted_height = 0;  // of a size request still to be completed
  // The size for other threads, width in the high half; written wherever the size changes.
  std::atomic<uint64_t> _size_any_thread{0};
  void publish_size(int w, int h) noexcept;
  int _preset_count = 0;
  const char* _version_format = nullptr;
  int _info_chars = 64;
  std::bitset<kTagCount> _begun;
  std::vector<WidgetState> _state;
  std::unique_ptr<KnobFace[]> _faces;  // by widget; kept until the images they were drawn over go
  std::vector<ulx_pixbuf*> _images;  // wrappers of the built-in images, by PanelDef::images
  // Null for kNoImage, an image that failed to wrap, and after cleanup.
  const ulx_pixbuf* image_at(int index) const {
    return index >= 0 && size_t(index) < _images.size() ? _images[size_t(index)] : nullptr;
  }
  bool _widgets_created = false;
  std::unique_ptr<ULXFlatScrollableInfoDisplay> _mInfoDisplay;  // needs the font engine
  std::unique_ptr<NeedleFace> _needle;                          // the panel's needle meter, if any
  void draw_info(ulx_pixbuf* surf);
  void draw_one(size_t i, ulx_pixbuf* surf);
  void redraw_meters();
};

// At every open, before the window: the host's value of each widget the panel reads at start
// into its mirror, and Host Bypass where the format numbers it. read(id) answers the format's
// normalised value of id.
template <class Read>
void fill_start_values(PanelEditor& ed, Read&& read) {
  for (size_t k = 0; k < ed.start_count(); ++k) ed.set_mirror(ed.start_id(k), float(read(ed.start_id(k))));
  if (const int id = ed.host_bypass_id(); id >= 0) ed.set_host_bypass_at_open(float(read(id)));
}

}  // namespace orvt::editor
