// The plate reverb's panel: its texts, widget rows with each parameter's three numbers, images and orders.
#include "editor/plate_reverb/plate_reverb_panel.h"

#include <cstdio>
#include <iterator>

#include "ULX/ulx_images/ULX_images.h"

// Generated at build time (editor/plate_reverb/CMakeLists.txt): this product's front panel only.
extern const unsigned char orvt_plate_reverb_pixmap_001[];

namespace orvt::editor::plate_reverb {

namespace {
void in_trim(const void*, float v, char* o, size_t n) { std::snprintf(o, n, "Input %.1f dB", double(12.0f * v - 6.0f)); }
void out_trim(const void*, float v, char* o, size_t n) { std::snprintf(o, n, "Output %.1f dB", double(12.0f * v - 6.0f)); }
void pre_delay(const void*, float v, char* o, size_t n) { std::snprintf(o, n, "Pre Delay %.1f ms", double(250.0f * v)); }
void decay(const void*, float v, char* o, size_t n) { std::snprintf(o, n, "RT60 Time %.1f sec", double(3.0f * v)); }
void damping(const void*, float v, char* o, size_t n) { std::snprintf(o, n, "Damping %.1f", double(10.0f * v)); }
void width(const void*, float v, char* o, size_t n) { std::snprintf(o, n, "Width %.1f %%", double(100.0f * v)); }
void mix(const void*, float v, char* o, size_t n) { std::snprintf(o, n, "Mix %.1f %%", double(100.0f * v)); }
void wet_only(const void*, float v, char* o, size_t n) { std::snprintf(o, n, "%s", v >= 0.5f ? "Wet-Only On " : "Wet-Only Off"); }
void mute(const void*, float v, char* o, size_t n) { std::snprintf(o, n, "%s", v >= 0.5f ? "Mute On " : "Mute Off"); }
void effect(const void*, float v, char* o, size_t n) { std::snprintf(o, n, "%s", v >= 0.5f ? " Effect  In " : " Effect  Out"); }

constexpr Rgb kKnobBg{40, 40, 40}, kIndicator{253, 125, 43}, kMarker{224, 224, 224};
constexpr Rgb kGrey{96, 96, 96}, kRed{129, 4, 0};

enum Image { kPanel, kInfo, kLeft, kRight, kLogo };

// The centred knobs rest at 50 and return there; the others return to 0.
constexpr WidgetDef knob(const char* name, FormatIds ids, int x, int y, Rgb cap, float detent, TextFn text) {
  return {.name = name, .kind = Kind::knob, .ids = ids, .x = x, .y = y, .w = 22, .h = 16,
          .frames = 0, .image = kNoImage, .colours = {kKnobBg, kIndicator, kMarker, cap}, .detent = detent,
          .action = Action::none, .label = nullptr, .text = text, .reset = detent};
}
constexpr WidgetDef slide(const char* name, FormatIds ids, int x, int y, TextFn text) {
  return {.name = name, .kind = Kind::slide_switch, .ids = ids, .x = x, .y = y, .w = 32, .h = 16,
          .frames = 0, .image = kNoImage, .colours = {{40, 40, 40}, {96, 96, 96}, {48, 48, 48}}, .detent = 0,
          .action = Action::none, .label = nullptr, .text = text};
}
constexpr WidgetDef tool(const char* name, int x, int y, int w, int image, Action action) {
  return {.name = name, .kind = Kind::toolbar_button, .ids = kNoIds, .x = x, .y = y, .w = w,
          .h = 16, .frames = 2, .image = image, .colours = {}, .detent = 0, .action = action, .label = nullptr,
          .text = nullptr};
}

// Each row's ids: VST3 tag, CLAP id, VST2 index. The three agree but for the clip LED, which CLAP
// hands over as 11 (10 is its host bypass there).
const WidgetDef kWidgets[] = {
    {.name = "_mFrontPanel", .kind = Kind::front_panel, .ids = kNoIds, .x = 0, .y = 0, .w = 144,
     .h = 538, .frames = 1, .image = kPanel, .colours = {}, .detent = 0, .action = Action::none, .label = nullptr,
     .text = nullptr},
    {.name = "_mBypassSwitch", .kind = Kind::push_button, .ids = {9, 9, 9}, .x = 48, .y = 446, .w = 48,
     .h = 24, .frames = 0, .image = kNoImage,
     .colours = {{40, 40, 40}, {80, 80, 80}, {183, 30, 22}, {240, 240, 240}, {240, 240, 240}}, .detent = 0,
     .action = Action::none, .label = "In", .text = effect},
    slide("_mWetOnlySwitch", {7, 7, 7}, 27, 320, wet_only),
    slide("_mKillSwitch", {8, 8, 8}, 84, 396, mute),
    knob("_mDecayControlKnob", {0, 0, 0}, 78, 193, kRed, 0, decay),
    knob("_mHfDampControlKnob", {1, 1, 1}, 21, 230, kRed, 0, damping),
    knob("_mWetDryControlKnob", {2, 2, 2}, 78, 336, kGrey, 50, mix),
    knob("_mPreDelayControlKnob", {3, 3, 3}, 21, 156, kRed, 0, pre_delay),
    knob("_mWidthControlKnob", {4, 4, 4}, 78, 276, kGrey, 50, width),
    knob("_mOutTrimControlKnob", {5, 5, 5}, 21, 382, kGrey, 50, out_trim),
    knob("_mInTrimControlKnob", {6, 6, 6}, 78, 110, kGrey, 50, in_trim),
    // Lit when 100 v >= 0.5: the clip reading is a flag, not a level.
    {.name = "_mClipLED", .kind = Kind::led, .ids = {10, 11, 10}, .x = 37, .y = 292, .w = 6, .h = 6,
     .frames = 0, .image = kNoImage, .colours = {{40, 40, 40}, {240, 39, 16}}, .detent = 0, .action = Action::none,
     .label = nullptr, .text = nullptr, .lit_step = 1, .lit_scale = 100.0f},
    tool("_mToolBarWidgetINFO", 52, 11, 32, kInfo, Action::info),
    tool("_mToolBarWidgetLEFT", 92, 11, 32, kLeft, Action::left),
    tool("_mToolBarWidgetRIGHT", 126, 11, 32, kRight, Action::right),
    tool("_mToolBarWidgetLOGO", 72, 527, 140, kLogo, Action::logo),
    {.name = "_mInfoDisplay", .kind = Kind::info_display, .ids = kNoIds, .x = 18, .y = 64,
     .w = 108, .h = 16, .frames = 0, .image = kPanel, .colours = {{218, 120, 4}, {0, 0, 0}, {48, 48, 48}},
     .detent = 0, .action = Action::none, .label = nullptr, .text = nullptr},
};

const ImageDef kImages[] = {
    {"pixmap_001", orvt_plate_reverb_pixmap_001, nullptr, 128}, {"pixmap_091", nullptr, &pixmap_091, 134},
    {"pixmap_092", nullptr, &pixmap_092, 131},                   {"pixmap_093", nullptr, &pixmap_093, 132},
    {"pixmap_098", nullptr, &pixmap_098_wide, 198},
};

// Indices into the widget table.
constexpr uint8_t kPressOrder[] = {1, 2, 3, 15, 12, 13, 14};
constexpr uint8_t kTickList[] = {4, 5, 6, 7, 8, 9, 10, 2, 3, 1, 16};
constexpr uint8_t kStartOrder[] = {4, 5, 6, 7, 8, 9, 10, 2, 3, 1, 11};

const PanelDef kPanel_ = {.design = {144, 538, 184, 364, 7, "ORV764R1  V%s"},
                          .widgets = kWidgets,
                          .widget_count = std::size(kWidgets),
                          .images = kImages,
                          .image_count = std::size(kImages),
                          .front_image = kPanel,
                          .press_order = kPressOrder,
                          .press_count = std::size(kPressOrder),
                          .tick_list = kTickList,
                          .tick_count = std::size(kTickList),
                          .start_order = kStartOrder,
                          .start_count = std::size(kStartOrder),
                          .host_bypass = {97, 10, kNoTag},
                          .preset = {11, kNoTag, kNoTag},
                          .preset_last = 6,
                          .product_code = "ORV764R1",
                          .new_readout = nullptr,
                          .delete_readout = nullptr};
}  // namespace

const PanelDef& panel() { return kPanel_; }

}  // namespace orvt::editor::plate_reverb
