// PanelEditor's life cycle: construction, the widgets and images made at open and freed at the end.
#include "editor/panel_editor.h"

#include <cstring>

#include "editor/panel_faces.h"
#include "editor/panel_meters.h"
#include "ULX/ulx_objects/flat/ULX_flat_scrollable_info_display.h"
#include "ULX/ulx_images/ULX_images.h"

namespace orvt::editor {

// Makes neither window nor widgets: it sizes the per-widget storage, gives each mirror value a
// default and settles the window size. The panel is kept by reference and must outlive the editor.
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
  // Owned through the panel's pair of functions: what new_readout returns goes back to
  // delete_readout in the destructor.
  if (panel.new_readout) _mControlReadout = panel.new_readout();
  _state.resize(panel.widget_count);
  _faces = std::make_unique<KnobFace[]>(panel.widget_count);
  for (size_t i = 0; i < panel.widget_count; ++i) {
    const WidgetDef& wd = def(i);
    const int id = id_of(i);
    // A widget this format has no number for gets no mirror entry; init_editor reads it as 0.
    if (id < 0 || id >= kTagCount) continue;
    // Defaults that hold until the host's values replace them at open: a knob at 0.5 would start
    // at 50 percent.
    const bool half = wd.kind == Kind::knob || wd.kind == Kind::toolbar_adjuster;
    const bool in = wd.kind == Kind::push_button || wd.kind == Kind::illuminated_switch;
    _mirror[size_t(id)] = half ? 0.5f : in ? 1.0f : 0.0f;
  }
  // VST2 hands over its own sense of the value: 1.0 while the effect runs.
  _host_bypass = bypass_greys_when_low(format) ? 1.0f : 0.0f;
  set_mirror(host_bypass_id(), _host_bypass);
  const float D = _mDPIScaleFactor;
  // The host's rectangle is in window pixels already and is taken as it is; just the default
  // design size is multiplied by the DPI scale.
  if (w > 0 && h > 0) {
    _fNewUIWidth = float(w);
    _fNewUIHeight = float(h);
  } else {
    _fNewUIWidth = float(panel.design.dw) * D;
    _fNewUIHeight = float(panel.design.ph) * D;
  }
  // Adding a half before the cut to int rounds to the nearest pixel: a design width of 801 at
  // scale 1.25 is 1001.25 and gives 1001, while 1001.5 would give 1002.
  _mUIWidth = _mUIBackingWidth = int(_fNewUIWidth + 0.5f);
  _mUIHeight = _mUIBackingHeight = int(_fNewUIHeight + 0.5f);
  // Other threads may ask for the size before a window exists, so it is published from the start.
  publish_size(_mUIWidth, _mUIHeight);
}

// The window must be closed by now, since its callbacks carry a pointer to this editor.
PanelEditor::~PanelEditor() {
  cleanup_gui_objects();
  if (_panel.delete_readout) _panel.delete_readout(_mControlReadout);
}

// The angle follows the value last stored in the meter's state; before the widgets are made it is
// 0.
float PanelEditor::needle_angle_deg() const {
  const int k = find_kind(_panel, Kind::needle_meter);
  return k >= 0 && _needle ? _needle->angle_deg(_state[size_t(k)].value) : 0.0f;
}

int PanelEditor::find(const char* name) const {
  for (size_t i = 0; i < _panel.widget_count; ++i)
    if (std::strcmp(def(i).name, name) == 0) return int(i);
  return -1;
}

// Runs at every open and makes just what is not there yet, so a reopened editor reuses its widgets
// and images.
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
    // A failure is noted but the loop goes on, so the remaining images still get wrapped. A row
    // with neither source counts as failed too.
    if (!_images[i]) rc = -1;
  }
  if (_panel.front_image >= 0 && !_images[size_t(_panel.front_image)]) rc = -1;
  // Without a font engine there is no info display, which is not an error: rc stays as it was.
  if (!_mInfoDisplay && _mFontEngine && find_kind(_panel, Kind::info_display) >= 0)
    _mInfoDisplay = std::make_unique<ULXFlatScrollableInfoDisplay>(_mUIEngine, _mFontEngine);
  if (!_needle && find_kind(_panel, Kind::needle_meter) >= 0) _needle = std::make_unique<NeedleFace>();
  return rc;
}

// Expects the mirror to hold the host's values and create_gui_objects to have run. Mirror values
// are normalised while widget values are percentages, so 0.25 becomes 25.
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
        s.state = switch_shows_on(d, m);
        break;
      case Kind::toolbar_button:
        // Just the buttons that toggle on release carry a host value; the others start at 0
        // whatever the mirror holds.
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
    // set_info_chars merely stores its number, so a change reaches the display at the next
    // init_editor.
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
    // Null when the front image could not be wrapped.
    const ulx_pixbuf* bg = image_at(_panel.front_image);
    _needle->init(def(size_t(k)), bg);
  }
  version_line(_info_text, sizeof(_info_text));
  show_text(_info_text);
  // Restarted at each open, so the line does not resume the count of the previous window.
  _info_display_timer = kInfoTimerStart;
  _presetCtrlGroupActive = false;
}

void PanelEditor::draw_editor_window_contents() {
  win_backdrop(_mUIWidth, _mUIHeight);
  // The surface has the design's size, not the window's, so one allocation serves every window
  // size and later opens.
  if (!_mIRTsurf) _mIRTsurf = ulx_pixbuf_new_with_allocation(_panel.design.pw, _panel.design.ph);
  draw_all();
}

// Display, faces and needle go before the images, because they were set up with pointers to them
// or drawn over them. Everything is left null or empty, so a later create_gui_objects can build it
// all again.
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
  // Made with its own pixel allocation, hence the matching destroy call, unlike the image wrappers
  // above.
  ulx_pixbuf_destroy_with_allocation(_mIRTsurf);
  _mIRTsurf = nullptr;
  _widgets_created = false;
}

}  // namespace orvt::editor
