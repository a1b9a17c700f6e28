// A product's panel as tables: design constants, images, and one row per widget. The editor
// framework reads nothing else about a product, so every format's editor of every product is
// the same code over a different table.
#pragma once

#include <cstddef>
#include <cstdint>

#include "editor/editor_geometry.h"

namespace orvt::editor {

enum class Kind : uint8_t {
  front_panel,
  knob,              // continuous parameter; position = top-left of its square
  slide_switch,      // on/off parameter
  push_button,       // the effect in/out button
  toolbar_button,    // filmstrip; position = frame centre
  toolbar_adjuster,  // filmstrip knob (TRIM); position = frame centre
  info_display,
  illuminated_switch,  // the effect in/out as a lit square cap; takes the push button's part
  needle_meter,        // read-only: value 0..100 swings the needle across +-travel_deg
  led,                 // read-only: lit when trunc(lit_scale v + 0.5) >= lit_step
  bar_meter,           // read-only: a vertical bar lit from the bottom
};

// The read-only kinds: set by the host side only, redrawn only when what they show changed.
inline constexpr bool is_meter(Kind k) { return k == Kind::needle_meter || k == Kind::led || k == Kind::bar_meter; }

// What a toolbar widget does when pressed and released.
enum class Action : uint8_t { none, info, left, right, logo, phase, trim, hpf };

// Toolbar switches that keep a value and flip it at release over them.
inline constexpr bool toggles_on_release(Action a) { return a == Action::phase || a == Action::hpf; }

struct Rgb {
  uint8_t r, g, b;
};

// Writes a parameter's info text for normalised value v (bounded, zero-terminated).
using TextFn = void (*)(const void* readout, float v, char* out, size_t size);

inline constexpr int kNoTag = -1;
inline constexpr int kNoImage = -1;

// The plug-in formats. Each numbers a product's parameters its own way; the editor is built for
// one of them and speaks only its numbers.
enum class Format : uint8_t { vst3, clap, vst2 };

// One parameter's number in every format: VST3 tag, CLAP id, VST2 index (kNoTag where the format
// has none).
struct FormatIds {
  int vst3 = kNoTag;
  int clap = kNoTag;
  int vst2 = kNoTag;
  constexpr int of(Format f) const { return f == Format::vst3 ? vst3 : f == Format::clap ? clap : vst2; }
};
inline constexpr FormatIds kNoIds{};

// VST3 and CLAP announce "Host Bypass" as on when high; the VST2 effect hands its editor the
// opposite (1.0 = running), so there the window greys while the value is low.
constexpr bool bypass_greys_when_low(Format f) { return f == Format::vst2; }

struct WidgetDef {
  const char* name;  // the member it stands for, for logs and tests
  Kind kind;
  FormatIds ids;  // the parameter it shows; kNoIds for toolbar actions
  int x, y;
  int w, h;  // knob: radius and centre radius
  int frames;
  int image;  // index into PanelDef::images, kNoImage when none
  // knob: background, indicator, marker, cap; switch: background, button, on;
  // push button: background, button, highlight, text, text highlight; info: text, background, frame
  Rgb colours[5];
  float detent;  // percent; 0 = none; a release within it sends exactly this
  Action action;
  const char* label;  // push button caption
  TextFn text;
  // Knobs: stepped positions (0 = continuous), travel either side of the top (0 = the
  // framework's 135 degrees), the value a double click on the centre sends (percent), inertia.
  // Needle meter: travel_deg is its swing either side of upright, and needle its length.
  int positions = 0;
  float travel_deg = 0.0f;
  float reset = 50.0f;
  bool inertial = true;
  int lit_step = 0;
  float lit_scale = 0.0f;
  int needle = 0;
  bool framed = false;  // info display: a frame in its frame colour
};

// A built-in image, or a stand-in drawn by the framework while the image is absent.
struct ImageDef {
  const char* name;
  const uint8_t* gdkp;                        // the product's own GdkP blob, or
  const unsigned char* const* toolkit_image;  // one of the toolkit's built-in images
  int win32_id;
};

struct PanelDef {
  DesignConstants design;
  const WidgetDef* widgets;  // table order = draw order; the front panel first
  size_t widget_count;
  const ImageDef* images;
  size_t image_count;
  int front_image;  // the panel image, also every widget's background
  const uint8_t* press_order;  // after the knobs: indices tried by a press
  size_t press_count;
  const uint8_t* tick_list;  // dirty list of the tick, in order
  size_t tick_count;
  const uint8_t* start_order;  // widgets whose values are read from the host at open, in order
  size_t start_count;
  FormatIds host_bypass;  // none in VST2, whose effect calls the editor's host-bypass update itself
  FormatIds preset;       // the preset parameter where a format has one (VST3)
  int preset_last;        // last factory preset index
  const char* product_code;
  void* (*new_readout)();
  void (*delete_readout)(void*);
  bool bypass_greys_at_half = false;  // VST3, CLAP: host bypass greys at v >= 0.5 rather than v > 0.5
};

}  // namespace orvt::editor

namespace orvt::editor {

inline int find_action(const PanelDef& p, Action a) {
  for (size_t i = 0; i < p.widget_count; ++i)
    if (p.widgets[i].action == a) return static_cast<int>(i);
  return -1;
}
inline int find_kind(const PanelDef& p, Kind k) {
  for (size_t i = 0; i < p.widget_count; ++i)
    if (p.widgets[i].kind == k) return static_cast<int>(i);
  return -1;
}

}  // namespace orvt::editor
