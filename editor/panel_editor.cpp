#include "editor/panel_editor.h"

#include <algorithm>
#include <cstdio>
#include <cstring>

#include "editor/panel_faces.h"
#include "editor/panel_meters.h"
#include "plugin/version.h"
#include "ULX/ulx_objects/flat/ULX_flat_scrollable_info_display.h"
#include "ULX/ulx_images/ULX_images.h"

namespace orvt::editor {

namespace {
constexpr char kBlanks[] = "                ";  // 16: the display at rest after the version line
constexpr const char* kKnobModeTexts[] = {"Ctrl Mode - Circular", "Ctrl Mode - Relative", "Ctrl Mode - Linear"};

void copy_text(char* dst, size_t size, const char* src, size_t max_chars) {
  const size_t n = std::min({std::strlen(src ? src : ""), max_chars, size - 1});
  std::memcpy(dst, src ? src : "", n);
  dst[n] = 0;
}
}  // namespace

PanelEditor::PanelEditor(const PanelDef& panel, ULXEngine* engine, ULXFontEngine* fonts, float d, int w, int h,
                         const EditorBinding& binding, ButtonCodes buttons, Format format, Sizing sizing)
    : _panel(panel),
      _binding(binding),
      _buttons(buttons),
      _format(format),
      _sizing(sizing),
      _mUIEngine(engine),
      _mFontEngine(fonts) {
  _mDPIScaleFactor = d > 0.0f ? d : 1.0f;  // the format passes 1 when there is no engine
  if (panel.new_readout) _mControlReadout = panel.new_readout();
  _state.resize(panel.widget_count);
  _faces = std::make_unique<KnobFace[]>(panel.widget_count);
  for (size_t i = 0; i < panel.widget_count; ++i) {
    const WidgetDef& wd = def(i);
    const int id = id_of(i);
    if (id < 0 || id >= kTagCount) continue;
    const bool half = wd.kind == Kind::knob || wd.kind == Kind::toolbar_adjuster;
    const bool in = wd.kind == Kind::push_button || wd.kind == Kind::illuminated_switch;
    _mirror[size_t(id)] = half ? 0.5f : in ? 1.0f : 0.0f;
  }
  // VST2 hands over its own sense of the value: 1.0 while the effect runs.
  _host_bypass = bypass_greys_when_low(format) ? 1.0f : 0.0f;
  set_mirror(host_bypass_id(), _host_bypass);
  const float D = _mDPIScaleFactor;
  if (w > 0 && h > 0) {
    _fNewUIWidth = float(w);
    _fNewUIHeight = float(h);
  } else {
    _fNewUIWidth = float(panel.design.dw) * D;
    _fNewUIHeight = float(panel.design.ph) * D;
  }
  _mUIWidth = _mUIBackingWidth = int(_fNewUIWidth + 0.5f);
  _mUIHeight = _mUIBackingHeight = int(_fNewUIHeight + 0.5f);
  publish_size(_mUIWidth, _mUIHeight);
}

PanelEditor::~PanelEditor() {
  cleanup_gui_objects();
  if (_panel.delete_readout) _panel.delete_readout(_mControlReadout);
}

float PanelEditor::needle_angle_deg() const {
  const int k = find_kind(_panel, Kind::needle_meter);
  return k >= 0 && _needle ? _needle->angle_deg(_state[size_t(k)].value) : 0.0f;
}

int PanelEditor::find(const char* name) const {
  for (size_t i = 0; i < _panel.widget_count; ++i)
    if (std::strcmp(def(i).name, name) == 0) return int(i);
  return -1;
}

// ---- life cycle ----

int PanelEditor::create_gui_objects() {
  int rc = 0;
  _widgets_created = true;
  if (_images.empty()) _images.assign(_panel.image_count, nullptr);
  for (size_t i = 0; i < _panel.image_count; ++i) {
    const ImageDef& img = _panel.images[i];
    if (_images[i]) continue;
    if (img.gdkp)
      _images[i] = ulx_pixbuf_new_from_inline(img.gdkp);
    else if (img.toolkit_image)
      _images[i] = ulx_builtin_image(*img.toolkit_image);
    if (!_images[i]) rc = -1;
  }
  if (_panel.front_image >= 0 && !_images[size_t(_panel.front_image)]) rc = -1;
  if (!_mInfoDisplay && _mFontEngine && find_kind(_panel, Kind::info_display) >= 0)
    _mInfoDisplay = std::make_unique<ULXFlatScrollableInfoDisplay>(_mUIEngine, _mFontEngine);
  if (!_needle && find_kind(_panel, Kind::needle_meter) >= 0) _needle = std::make_unique<NeedleFace>();
  return rc;
}

void PanelEditor::init_editor() {
  for (size_t i = 0; i < _panel.widget_count; ++i) {
    const WidgetDef& d = def(i);
    WidgetState& s = _state[i];
    const int id = id_of(i);
    const float m = id >= 0 && id < kTagCount ? _mirror[size_t(id)] : 0.0f;
    s.select = s.focus = false;
    s.dirty = true;
    switch (d.kind) {
      case Kind::knob:
        s.value = 100.0f * m;
        s.mode = _knobMode;
        s.inertial = d.inertial;
        break;
      case Kind::toolbar_adjuster:
        s.value = s.disp_value = 100.0f * m;
        s.mode = 2;
        s.inertial = false;
        s.shown_frame = -1;
        break;
      case Kind::slide_switch:
      case Kind::push_button:
      case Kind::illuminated_switch:
        s.state = m >= 0.5f;
        break;
      case Kind::toolbar_button:
        s.value = s.disp_value = toggles_on_release(d.action) ? 100.0f * m : 0.0f;
        break;
      case Kind::needle_meter:
      case Kind::bar_meter:
      case Kind::led:
        // Meters start at rest and follow the next reading from the audio side.
        s.value = 0.0f;
        s.state = false;
        s.shown_frame = -1;
        break;
      default:
        break;
    }
  }
  if (const int k = find_kind(_panel, Kind::info_display); k >= 0 && _mInfoDisplay) {
    const WidgetDef& d = def(size_t(k));
    ULXFlatScrollableInfoDisplay& info = *_mInfoDisplay;
    info.set_x_pos(d.x);
    info.set_y_pos(d.y);
    info.set_width(d.w);
    info.set_height(d.h);
    info.set_max_chars(_info_chars);
    info.set_bold(false);
    info.set_frame(d.framed);
    info.set_colour(d.colours[0].r, d.colours[0].g, d.colours[0].b);
    info.set_background_colour(d.colours[1].r, d.colours[1].g, d.colours[1].b);
    info.set_frame_colour(d.colours[2].r, d.colours[2].g, d.colours[2].b);
    if (d.image >= 0 && size_t(d.image) < _images.size()) info.set_background_pixbuf(_images[size_t(d.image)]);
    info.init(main_window);
  }
  if (const int k = find_kind(_panel, Kind::needle_meter); k >= 0 && _needle) {
    const ulx_pixbuf* bg = _panel.front_image >= 0 && size_t(_panel.front_image) < _images.size()
                               ? _images[size_t(_panel.front_image)]
                               : nullptr;
    _needle->init(def(size_t(k)), bg);
  }
  version_line(_info_text, sizeof(_info_text));
  show_text(_info_text);
  _info_display_timer = kInfoTimerStart;
  _presetCtrlGroupActive = false;
}

// The scrolling display when the font engine exists, a plain line of text otherwise.
void PanelEditor::draw_info(ulx_pixbuf* surf) {
  const int k = find_kind(_panel, Kind::info_display);
  if (k < 0 || !surf) return;
  if (_mInfoDisplay) {
    _mInfoDisplay->undraw(surf);
    _mInfoDisplay->draw(surf);
    return;
  }
  const ulx_pixbuf* bg = _panel.front_image >= 0 && size_t(_panel.front_image) < _images.size()
                             ? _images[size_t(_panel.front_image)]
                             : nullptr;
  draw_info_display(def(size_t(k)), _mFontEngine, _display_text, surf, bg);
}

void PanelEditor::draw_editor_window_contents() {
  win_backdrop(_mUIWidth, _mUIHeight);
  if (!_mIRTsurf) _mIRTsurf = ulx_pixbuf_new_with_allocation(_panel.design.pw, _panel.design.ph);
  draw_all();
}

void PanelEditor::draw_all() {
  if (!_mIRTsurf) _mIRTsurf = ulx_pixbuf_new_with_allocation(_panel.design.pw, _panel.design.ph);
  if (!_mIRTsurf) return;
  for (size_t i = 0; i < _panel.widget_count; ++i) draw_one(i, _mIRTsurf);
}

void PanelEditor::draw_one(size_t i, ulx_pixbuf* surf) {
  const WidgetDef& d = def(i);
  WidgetState& s = _state[i];
  const ulx_pixbuf* bg = _panel.front_image >= 0 && size_t(_panel.front_image) < _images.size()
                             ? _images[size_t(_panel.front_image)]
                             : nullptr;
  const ulx_pixbuf* img = d.image >= 0 && size_t(d.image) < _images.size() ? _images[size_t(d.image)] : nullptr;
  switch (d.kind) {
    case Kind::info_display:
      draw_info(surf);
      break;
    case Kind::needle_meter:
      if (_needle) {
        _needle->draw(s.value, surf);
        s.shown_frame = _needle->signature(s.value);
      }
      break;
    default:
      draw_widget(d, s, surf, bg, img, &_faces[i]);
      if (d.kind == Kind::toolbar_adjuster) s.shown_frame = filmstrip_frame(d, s.value);
      if (is_meter(d.kind)) s.shown_frame = meter_signature(d, s);
      break;
  }
}

void PanelEditor::cleanup_gui_objects() {
  _mInfoDisplay.reset();
  for (size_t i = 0; i < _panel.widget_count; ++i) _faces[i].reset();
  _needle.reset();
  for (ulx_pixbuf*& p : _images) {
    ulx_pixbuf_destroy(p);
    p = nullptr;
  }
  _images.clear();
  win_free_backdrop();
  ulx_pixbuf_destroy_with_allocation(_mIRTsurf);
  _mIRTsurf = nullptr;
  _widgets_created = false;
}

// ---- sizing ----

void PanelEditor::fit_first_open() {
  if (_mUIScaleFactor < 1.0f)
    _mUIScaleFactor = fit_window(_sizing, _panel.design, _mUIWidth, _mUIHeight, _mDPIScaleFactor).scale;
  const PanelFit f = place_panel(_sizing, _panel.design, _mUIWidth, _mUIHeight, _mUIScaleFactor);
  _mUIx = f.x;
  _mUIy = f.y;
}

bool PanelEditor::onSize(int width, int height) {
  if (width == _mUIWidth && height == _mUIHeight) return true;
  const float D = _mDPIScaleFactor;
  // Bounded above too: a host (or a state file) may ask for any size, and the backdrop is
  // allocated at it.
  int W = width, H = height;
  constrain(&W, &H);
  const PanelFit f = fit_window(_sizing, _panel.design, W, H, D);
  _mUIScaleFactor = f.scale;
  _mUIx = f.x;
  _mUIy = f.y;
  _mUIWidth = W;
  _mUIHeight = H;
  publish_size(W, H);
  if (_binding.report_size) _binding.report_size(_binding.ctx, float(W) / D, float(H) / D);
  if (_editor_open && main_window >= 0 && _main_pixmap) {
    {
      std::lock_guard<std::mutex> lock(_mGUICS);
      win_resize(W, H);
    }
    win_queue(0, 0, W, H);
  }
  return true;
}

void PanelEditor::publish_size(int w, int h) noexcept {
  _size_any_thread.store(uint64_t(uint32_t(w)) << 32 | uint32_t(h), std::memory_order_relaxed);
}

void PanelEditor::size_any_thread(int* w, int* h) const noexcept {
  const uint64_t s = _size_any_thread.load(std::memory_order_relaxed);
  *w = int(uint32_t(s >> 32));
  *h = int(uint32_t(s));
}

// What the drain's onSize will make of the request is known now (the bounds do not change), so
// the host reads the new size at once.
void PanelEditor::post_size(int w, int h, bool ask_host) noexcept {
  int W = w, H = h;
  constrain(&W, &H);
  publish_size(W, H);
  _inbox.post(kWidthSlot, float(W));
  _inbox.post(kHeightSlot, float(H));
  _inbox.post(kSizeSlot, ask_host ? 1.0f : 0.0f);
}

void PanelEditor::resize_to(int w, int h) {
  onSize(w, h);
  if (_binding.resize_request) _binding.resize_request(_binding.ctx, _mUIWidth, _mUIHeight);
}

// ---- host to editor ----

void PanelEditor::set_mirror(int id, float v) {
  if (id >= 0 && id < kTagCount) _mirror[size_t(id)] = v;
}

void PanelEditor::update(int id, float v) {
  if (id < 0) return;
  if (id == host_bypass_id()) {
    control_update_host_bypass(v);
    return;
  }
  // A ladder of LEDs shares one id: every row of the id takes the value.
  for (size_t i = 0; i < _panel.widget_count; ++i)
    if (id_of(i) == id) control_update(i, v);
}

void PanelEditor::drain_inbox() {
  _inbox.drain([this](int slot, float v) {
    switch (slot) {
      case kHostBypassSlot:
        control_update_host_bypass(v);
        break;
      case kProgramSlot: {
        const int index = int(v);
        char name[64] = "";
        if (_binding.preset_name) _binding.preset_name(_binding.ctx, index, name, sizeof(name));
        setProgramName(index, name);
        break;
      }
      case kKnobModeSlot:
        setKnobMode(int(v));
        break;
      case kWidthSlot:
        _posted_width = int(v);
        break;
      case kHeightSlot:
        _posted_height = int(v);
        break;
      case kSizeSlot:
        if (v != 0.0f)
          resize_to(_posted_width, _posted_height);
        else
          onSize(_posted_width, _posted_height);
        break;
      default:
        update(slot, v);
        break;
    }
  });
}

void PanelEditor::control_update(size_t i, float v) {
  const WidgetDef& d = def(i);
  set_mirror(id_of(i), v);
  if (_widgets_created) {
    WidgetState& s = _state[i];
    switch (d.kind) {
      case Kind::knob:
      case Kind::toolbar_adjuster:
        s.value = clamp_percent(100.0f * v);
        break;
      case Kind::toolbar_button:
        s.value = s.disp_value = clamp_percent(100.0f * v);
        break;
      case Kind::needle_meter:
      case Kind::bar_meter:
        s.value = clamp_percent(100.0f * v);
        break;
      case Kind::led:
        s.state = led_lit(d, v);
        break;
      default:
        s.state = v >= 0.5f;
        break;
    }
    s.dirty = true;
    compose_text(i, v);
  }
  _gui_update_required = true;
}

void PanelEditor::control_update_host_bypass(float v) {
  _host_bypass = v;
  set_mirror(host_bypass_id(), v);
  _dirty = true;
  _gui_update_required = true;
  const bool at_half = _panel.bypass_greys_at_half;
  _desaturate = bypass_greys_when_low(_format) ? v < 0.5f : at_half ? v >= 0.5f : v > 0.5f;
}

void PanelEditor::set_host_bypass_at_open(float v) {
  _host_bypass = v;
  set_mirror(host_bypass_id(), v);
  _desaturate = bypass_greys_when_low(_format) ? v < 0.5f : v >= 0.5f;
}

void PanelEditor::compose_text(size_t i, float v) {
  const WidgetDef& d = def(i);
  const TextFn text_fn = text_in(d, _format);
  if (!text_fn) return;
  float shown = v;
  if (d.kind == Kind::knob && d.detent != 0) {
    WidgetState probe;
    probe.value = 100.0f * v;
    if (knob_on_detent(d, probe)) shown = float(d.detent) / 100.0f;
  }
  char text[64];
  text_fn(_mControlReadout, shown, text, sizeof(text));
  copy_text(_info_text, sizeof(_info_text), text, 63);
}

bool PanelEditor::setKnobMode(int mode) {
  _knobMode = mode;
  for (size_t i = 0; i < _panel.widget_count; ++i)
    if (is_knob(i)) _state[i].mode = mode;
  copy_text(_info_text, sizeof(_info_text), mode >= 0 && mode <= 2 ? kKnobModeTexts[mode] : "Ctrl Mode - Default",
            63);
  if (_info_display_timer < kInfoTimerVersion) control_redraw_param_info();
  return true;
}

void PanelEditor::setProgramName(int index, const char* name) {
  copy_text(_info_text, sizeof(_info_text), name, 63);
  if (_presetCtrlGroupActive || _info_display_timer < kInfoTimerVersion) control_redraw_param_info();
  _curProgIdx = index;
  _info_display_timer = kInfoTimerStart;
  _presetCtrlGroupActive = true;
}

// ---- info line ----

void PanelEditor::version_line(char* out, size_t size) const {
  std::snprintf(out, size, _version_format ? _version_format : _panel.design.version_format, plugin::kVersion);
}

void PanelEditor::show_text(const char* text) {
  copy_text(_display_text, sizeof(_display_text), text, sizeof(_display_text) - 1);
  if (_mInfoDisplay) _mInfoDisplay->set_text(_display_text);
  _info_dirty = true;
}

void PanelEditor::control_redraw_param_info() {
  show_text(_info_text);
  _info_display_timer = kInfoTimerStart;
  _presetCtrlGroupActive = false;
  _gui_update_required = true;
}

void PanelEditor::host_update_info_display() {
  if (_info_display_timer < kInfoTimerVersion) control_redraw_param_info();
}

// The reverts leave the timer alone: restarting it here would start the sequence over forever.
void PanelEditor::revert_info_display1() {
  version_line(_info_text, sizeof(_info_text));
  show_text(_info_text);
  control_redraw_info_display();
  _presetCtrlGroupActive = false;
}

void PanelEditor::revert_info_display2() {
  copy_text(_info_text, sizeof(_info_text), kBlanks, 63);
  show_text(_info_text);
  control_redraw_info_display();
  _presetCtrlGroupActive = false;
}

void PanelEditor::info_msg(const char* text) {
  copy_text(_info_text, sizeof(_info_text), text, 127);
  control_redraw_param_info();
  _info_display_timer = 1;
}

void PanelEditor::info_clear() {
  copy_text(_info_text, sizeof(_info_text), kBlanks, 63);
  control_redraw_param_info();
}

// ---- toolbar ----

void PanelEditor::control_update_left_button() {
  const int left = find_action(_panel, Action::left);
  if (left < 0) return;
  _state[size_t(left)].dirty = true;
  const int n = preset_count();
  if (_presetCtrlGroupActive) {
    _curProgIdx = _curProgIdx <= 0 ? n - 1 : _curProgIdx - 1;
    if (_binding.apply_preset) _binding.apply_preset(_binding.ctx, _curProgIdx);
  }
  char name[64] = "";
  if (_binding.preset_name) _binding.preset_name(_binding.ctx, _curProgIdx, name, sizeof(name));
  copy_text(_info_text, sizeof(_info_text), name, 63);
  control_redraw_param_info();
  _info_display_timer = kInfoTimerStart;
  _presetCtrlGroupActive = true;
}

void PanelEditor::control_update_right_button() {
  const int right = find_action(_panel, Action::right);
  if (right < 0) return;
  _state[size_t(right)].dirty = true;
  const int n = preset_count();
  if (_presetCtrlGroupActive) {
    _curProgIdx = _curProgIdx >= n - 1 ? 0 : _curProgIdx + 1;
    if (_binding.apply_preset) _binding.apply_preset(_binding.ctx, _curProgIdx);
  }
  char name[64] = "";
  if (_binding.preset_name) _binding.preset_name(_binding.ctx, _curProgIdx, name, sizeof(name));
  copy_text(_info_text, sizeof(_info_text), name, 63);
  control_redraw_param_info();
  _info_display_timer = kInfoTimerStart;
  _presetCtrlGroupActive = true;
}

void PanelEditor::control_update_logo_tab() {
  version_line(_info_text, sizeof(_info_text));
  show_text(_info_text);
  _info_display_timer = kInfoTimerStart;
  _presetCtrlGroupActive = false;
  _gui_update_required = true;
}

void PanelEditor::control_update_info_button() {
  if (find_action(_panel, Action::info) >= 0) {
    version_line(_info_text, sizeof(_info_text));
    control_redraw_param_info();
    _info_display_timer = kInfoTimerStart;
  }
  _gui_update_required = true;
}

// ---- tick and drawing ----

void PanelEditor::gui_update_handler() {
  drain_inbox();
  if (_info_display_timer != 0) {
    --_info_display_timer;
    if (_info_display_timer == kInfoTimerVersion)
      revert_info_display1();
    else if (_info_display_timer == kInfoTimerBlank)
      revert_info_display2();
  }
  if (_dirty) {
    _dirty = false;
    win_queue(0, 0, _mUIWidth, _mUIHeight);
  }
  redraw_meters();
  if (_gui_update_required) {
    for (size_t k = 0; k < _panel.tick_count; ++k) {
      const size_t i = _panel.tick_list[k];
      if (def(i).kind == Kind::info_display) {
        if (_info_dirty || (_mInfoDisplay && _mInfoDisplay->get_drty())) control_redraw_info_display();
      } else if (_state[i].dirty) {
        control_redraw(i);
      }
    }
    _gui_update_required = false;
  }
}

// Meters are read on every tick, whatever else is due, and repainted only when what they show
// changed: a steady reading costs no drawing.
void PanelEditor::redraw_meters() {
  for (size_t i = 0; i < _panel.widget_count; ++i)
    if (is_meter(def(i).kind) && _state[i].dirty) control_redraw(i);
}

void PanelEditor::invalid_area(size_t i, int* x, int* y, int* w, int* h) const {
  const WidgetDef& d = def(i);
  widget_invalid_area(d, x, y, w, h);
}

void PanelEditor::queue_design_rect(int x, int y, int w, int h) {
  const float S = _mUIScaleFactor;
  win_queue(int(float(x) * S + 0.5f) + _mUIx, int(float(y) * S + 0.5f) + _mUIy, int(float(w) * S + 0.5f),
            int(float(h) * S + 0.5f));
}

void PanelEditor::control_redraw(size_t i) {
  WidgetState& s = _state[i];
  s.dirty = false;
  if (!_mIRTsurf || !_editor_open) return;
  const WidgetDef& d = def(i);
  if (d.kind == Kind::toolbar_adjuster) {
    const int frame = filmstrip_frame(d, s.value);
    if (frame == s.shown_frame) return;
  }
  if (d.kind == Kind::needle_meter) {
    if (!_needle || _needle->signature(s.value) == s.shown_frame) return;
  } else if (is_meter(d.kind) && meter_signature(d, s) == s.shown_frame) {
    return;
  }
  draw_one(i, _mIRTsurf);
  int x, y, w, h;
  invalid_area(i, &x, &y, &w, &h);
  queue_design_rect(x, y, w, h);
}

void PanelEditor::control_redraw_info_display() {
  const int i = find_kind(_panel, Kind::info_display);
  if (i < 0) return;
  if (_mIRTsurf && _editor_open) {
    draw_info(_mIRTsurf);
    int x, y, w, h;
    invalid_area(size_t(i), &x, &y, &w, &h);
    queue_design_rect(x, y, w, h);
  }
  _info_dirty = false;
}

// ---- edits ----

void PanelEditor::edit_begin(int id) {
  if (id < 0 || id >= kTagCount) return;
  if (_begun[size_t(id)]) return;  // one gesture per parameter at a time
  _begun[size_t(id)] = true;
  if (_binding.begin) _binding.begin(_binding.ctx, id);
}

// The value comes back through the binding's set, perhaps posted; it is drained at once so that
// the text it composes is there for the info line that follows.
void PanelEditor::edit_set_perform(int id, float v) {
  if (id < 0 || id >= kTagCount) return;
  drain_inbox();  // what the host posted before this edit lands first
  if (_binding.set) _binding.set(_binding.ctx, id, v);
  drain_inbox();
  if (_binding.perform) _binding.perform(_binding.ctx, id, v);
}

void PanelEditor::edit_end(int id) {
  if (id < 0 || id >= kTagCount || !_begun[size_t(id)]) return;
  _begun[size_t(id)] = false;
  if (_binding.end) _binding.end(_binding.ctx, id);
}

void PanelEditor::full_edit(int id, float v) {
  edit_begin(id);
  edit_set_perform(id, v);
  edit_end(id);
}

}  // namespace orvt::editor
