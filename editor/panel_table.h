// A product's panel as tables: design constants, images, and one row per widget. The editor
// framework reads nothing else about a product, so every format's editor of every product is
// the same code over a different table.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <iterator>

#include "editor/editor_geometry.h"
#include "plugin/switch_law.h"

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

// A text that one or two formats spell their own way; nullptr where the row's text holds.
struct FormatTexts {
  TextFn vst3 = nullptr;
  TextFn clap = nullptr;
  TextFn vst2 = nullptr;
  constexpr TextFn of(Format f) const { return f == Format::vst3 ? vst3 : f == Format::clap ? clap : vst2; }
};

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
  FormatTexts format_text{};  // where a format's editor words it otherwise
  // Switches: when a value counts as on, where the engine keeps a rule of its own; the shared
  // switch law otherwise, so a panel never shows on what the engine hears as off.
  bool (*counts_on)(float) = nullptr;
};

// Whether switch d shows on for value v (0..1).
constexpr bool switch_shows_on(const WidgetDef& d, float v) {
  return d.counts_on ? d.counts_on(v) : plugin::switch_on(v);
}

// The row's info text in format f.
constexpr TextFn text_in(const WidgetDef& d, Format f) { return d.format_text.of(f) ? d.format_text.of(f) : d.text; }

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
};

// Info texts that several panels show word for word.
inline void info_effect(const void*, float v, char* o, size_t n) {
  std::snprintf(o, n, "%s", plugin::switch_on(v) ? " Effect  In " : " Effect  Out");
}
inline void info_polarity(const void*, float v, char* o, size_t n) {
  std::snprintf(o, n, "%s", plugin::switch_on(v) ? "Polarity  Reversed " : "Polarity  Normal ");
}
inline void info_out_trim(const void*, float v, char* o, size_t n) {
  std::snprintf(o, n, "Out Trim %+.1f dB", double(12.0f * v - 6.0f));
}

// Row makers: the kinds of widget the panels share, in the house style. A panel's table then
// says only where each sits, what it shows and what sets it apart.
inline constexpr Rgb kKnobBody{40, 40, 40}, kKnobIndicator{253, 125, 43}, kKnobMarker{224, 224, 224};

constexpr WidgetDef front_panel(int w, int h, int image) {
  return {.name = "_mFrontPanel", .kind = Kind::front_panel, .ids = kNoIds, .x = 0, .y = 0, .w = w, .h = h,
          .frames = 1, .image = image, .colours = {}, .detent = 0, .action = Action::none, .label = nullptr,
          .text = nullptr};
}
// detent: percent a release snaps to (0 = none); reset: percent a double click on the centre sends.
constexpr WidgetDef knob(const char* name, FormatIds ids, int x, int y, Rgb cap, float detent, float reset,
                         TextFn text, int radius = 22) {
  return {.name = name, .kind = Kind::knob, .ids = ids, .x = x, .y = y, .w = radius, .h = 16, .frames = 0,
          .image = kNoImage, .colours = {kKnobBody, kKnobIndicator, kKnobMarker, cap}, .detent = detent,
          .action = Action::none, .label = nullptr, .text = text, .reset = reset};
}
// A knob with click positions over travel_deg either side of the top; without inertia it follows
// the pointer step by step.
constexpr WidgetDef stepped(WidgetDef k, int positions, float travel_deg, bool inertial) {
  k.positions = positions;
  k.travel_deg = travel_deg;
  k.inertial = inertial;
  return k;
}
constexpr WidgetDef slide(const char* name, FormatIds ids, int x, int y, TextFn text) {
  return {.name = name, .kind = Kind::slide_switch, .ids = ids, .x = x, .y = y, .w = 32, .h = 16, .frames = 0,
          .image = kNoImage, .colours = {{40, 40, 40}, {96, 96, 96}, {48, 48, 48}}, .detent = 0,
          .action = Action::none, .label = nullptr, .text = text};
}
// The effect in/out push button with its "In" caption.
constexpr WidgetDef effect_button(FormatIds ids, int x, int y, TextFn text) {
  return {.name = "_mBypassSwitch", .kind = Kind::push_button, .ids = ids, .x = x, .y = y, .w = 48, .h = 24,
          .frames = 0, .image = kNoImage,
          .colours = {{40, 40, 40}, {80, 80, 80}, {183, 30, 22}, {240, 240, 240}, {240, 240, 240}}, .detent = 0,
          .action = Action::none, .label = "In", .text = text};
}
constexpr WidgetDef tool(const char* name, Kind kind, FormatIds ids, int x, int y, int w, int frames, int image,
                         Action action, TextFn text) {
  return {.name = name, .kind = kind, .ids = ids, .x = x, .y = y, .w = w, .h = 16, .frames = frames,
          .image = image, .colours = {}, .detent = 0, .action = action, .label = nullptr, .text = text};
}
// The row with the texts that some formats word otherwise.
constexpr WidgetDef worded(WidgetDef w, FormatTexts texts) {
  w.format_text = texts;
  return w;
}
// The switch row whose engine counts a value as on by a rule of its own.
constexpr WidgetDef counting_on(WidgetDef w, bool (*rule)(float)) {
  w.counts_on = rule;
  return w;
}
// A two-frame toolbar button that sets no parameter.
constexpr WidgetDef button(const char* name, int x, int y, int w, int image, Action action) {
  return tool(name, Kind::toolbar_button, kNoIds, x, y, w, 2, image, action, nullptr);
}
// Lit in colour when trunc(lit_scale v + 0.5) >= lit_step.
constexpr WidgetDef led(const char* name, FormatIds ids, int x, int y, Rgb colour, int lit_step, float lit_scale) {
  return {.name = name, .kind = Kind::led, .ids = ids, .x = x, .y = y, .w = 6, .h = 6, .frames = 0,
          .image = kNoImage, .colours = {{40, 40, 40}, colour}, .detent = 0, .action = Action::none,
          .label = nullptr, .text = nullptr, .lit_step = lit_step, .lit_scale = lit_scale};
}
// The info line over a piece of the panel image.
constexpr WidgetDef info_display(int x, int y, int w, int image, Rgb background, bool framed = false) {
  return {.name = "_mInfoDisplay", .kind = Kind::info_display, .ids = kNoIds, .x = x, .y = y, .w = w, .h = 16,
          .frames = 0, .image = image, .colours = {{218, 120, 4}, background, {48, 48, 48}}, .detent = 0,
          .action = Action::none, .label = nullptr, .text = nullptr, .framed = framed};
}

// What a panel is beyond its tables: its parameters outside the widgets, its preset parameter,
// its code and its readout (a product whose texts need engine laws makes one).
struct PanelFacts {
  FormatIds host_bypass;
  FormatIds preset;
  const char* product_code;
  void* (*new_readout)() = nullptr;
  void (*delete_readout)(void*) = nullptr;
};

// The panel from its tables: widgets and images (arrays of either kind) and the three orders. The
// factory presets are the design's count, the last one index count - 1.
template <class Widgets, class Images, size_t P, size_t T, size_t S>
constexpr PanelDef make_panel(const DesignConstants& design, const Widgets& widgets, const Images& images,
                              int front_image, const uint8_t (&press)[P], const uint8_t (&tick)[T],
                              const uint8_t (&start)[S], const PanelFacts& f) {
  return {.design = design,
          .widgets = std::data(widgets),
          .widget_count = std::size(widgets),
          .images = std::data(images),
          .image_count = std::size(images),
          .front_image = front_image,
          .press_order = press,
          .press_count = P,
          .tick_list = tick,
          .tick_count = T,
          .start_order = start,
          .start_count = S,
          .host_bypass = f.host_bypass,
          .preset = f.preset,
          .preset_last = design.presets - 1,
          .product_code = f.product_code,
          .new_readout = f.new_readout,
          .delete_readout = f.delete_readout};
}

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
