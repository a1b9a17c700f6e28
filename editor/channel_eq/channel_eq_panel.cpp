// The channel EQ's panel: its texts, widget rows with each parameter's three numbers, images and orders.
#include "editor/channel_eq/channel_eq_panel.h"

#include <cstdio>
#include <iterator>

#include "ULX/ulx_adapters/ULX_parameter_adapter.h"
#include "ULX/ulx_images/ULX_images.h"

// Generated at build time (editor/channel_eq/CMakeLists.txt): this product's front panel only.
extern const unsigned char orvt_channel_eq_pixmap_001[];

namespace orvt::editor::channel_eq {

namespace {
// The same logarithmic laws the plug-in gives the engine.
float freq(float v, float lo, float hi) { return ULXParameterAdapter().paramToFreq(v, lo, hi); }

void hf_gain(const void*, float v, char* o, size_t n) { std::snprintf(o, n, "HF Gain %.1f dB", double(30.0f * v - 15.0f)); }
void lf_gain(const void*, float v, char* o, size_t n) { std::snprintf(o, n, "LF Gain %.1f dB", double(30.0f * v - 15.0f)); }
void mid_gain(const void*, float v, char* o, size_t n) { std::snprintf(o, n, "Mid Gain %.1f dB", double(24.0f * v - 12.0f)); }
void hf_freq(const void*, float v, char* o, size_t n) {
  std::snprintf(o, n, "HF Freq %1.2f kHz", double(freq(v, 4000.0f, 8000.0f) / 1000.0f));
}
void mid_freq(const void*, float v, char* o, size_t n) {
  const float f = freq(v, 200.0f, 4000.0f);
  if (f < 1000.0f)
    std::snprintf(o, n, "Mid Freq %.1f Hz", double(f));
  else
    std::snprintf(o, n, "Mid Freq %1.2f kHz", double(f / 1000.0f));
}
void lf_freq(const void*, float v, char* o, size_t n) { std::snprintf(o, n, "LF Freq %.1f Hz", double(freq(v, 100.0f, 200.0f))); }
void mid_q(const void*, float v, char* o, size_t n) {
  std::snprintf(o, n, "Mid Q %.1f", double(ULXParameterAdapter().paramToLog(v, 3.5f, 0.5f)));
}
void effect(const void*, float v, char* o, size_t n) { std::snprintf(o, n, "%s", v >= 0.5f ? " Effect  In " : " Effect  Out"); }
void hpf(const void*, float v, char* o, size_t n) { std::snprintf(o, n, "%s", v >= 0.5f ? "HPF  On " : "HPF  Off"); }
void polarity(const void*, float v, char* o, size_t n) {
  std::snprintf(o, n, "%s", v < 0.5f ? "Polarity  Normal " : "Polarity  Reversed ");
}
void trim(const void*, float v, char* o, size_t n) { std::snprintf(o, n, "Out Trim %+.1f dB", double(12.0f * v - 6.0f)); }

constexpr Rgb kKnobBg{40, 40, 40}, kIndicator{253, 125, 43}, kMarker{224, 224, 224}, kCap{0, 84, 109};

enum Image { kPanel, kInfo, kLeft, kRight, kPhase, kTrim, kLogo };

// Every knob rests in the middle: detent 50, and a double click sends 0.5.
constexpr WidgetDef knob(const char* name, FormatIds ids, int x, int y, TextFn text) {
  return {.name = name, .kind = Kind::knob, .ids = ids, .x = x, .y = y, .w = 22, .h = 16,
          .frames = 0, .image = kNoImage, .colours = {kKnobBg, kIndicator, kMarker, kCap}, .detent = 50,
          .action = Action::none, .label = nullptr, .text = text};
}
constexpr WidgetDef tool(const char* name, Kind kind, FormatIds ids, int x, int y, int w, int frames, int image,
                         Action action, TextFn text) {
  return {.name = name, .kind = kind, .ids = ids, .x = x, .y = y, .w = w, .h = 16,
          .frames = frames, .image = image, .colours = {}, .detent = 0, .action = action, .label = nullptr,
          .text = text};
}

// Each row's ids: VST3 tag, CLAP id, VST2 index; the three agree.
const WidgetDef kWidgets[] = {
    {.name = "_mFrontPanel", .kind = Kind::front_panel, .ids = kNoIds, .x = 0, .y = 0, .w = 144,
     .h = 538, .frames = 1, .image = kPanel, .colours = {}, .detent = 0, .action = Action::none, .label = nullptr,
     .text = nullptr},
    {.name = "_mBypassSwitch", .kind = Kind::push_button, .ids = {7, 7, 7}, .x = 48, .y = 446, .w = 48,
     .h = 24, .frames = 0, .image = kNoImage,
     .colours = {{40, 40, 40}, {80, 80, 80}, {183, 30, 22}, {240, 240, 240}, {240, 240, 240}}, .detent = 0,
     .action = Action::none, .label = "In", .text = effect},
    knob("_mHFGainKnob", {0, 0, 0}, 78, 99, hf_gain),
    knob("_mHFFreqKnob", {5, 5, 5}, 21, 139, hf_freq),
    knob("_mMidGainKnob", {3, 3, 3}, 50, 191, mid_gain),
    knob("_mMidQKnob", {6, 6, 6}, 50, 243, mid_q),
    knob("_mMidFreqKnob", {2, 2, 2}, 50, 295, mid_freq),
    knob("_mLFGainKnob", {1, 1, 1}, 78, 347, lf_gain),
    knob("_mLFFreqKnob", {4, 4, 4}, 21, 387, lf_freq),
    {.name = "_mHpfSwitch", .kind = Kind::slide_switch, .ids = {10, 10, 10}, .x = 84, .y = 415, .w = 32,
     .h = 16, .frames = 0, .image = kNoImage, .colours = {{40, 40, 40}, {96, 96, 96}, {48, 48, 48}}, .detent = 0,
     .action = Action::none, .label = nullptr, .text = hpf},
    tool("_mToolBarWidgetINFO", Kind::toolbar_button, kNoIds, 52, 11, 32, 2, kInfo, Action::info, nullptr),
    tool("_mToolBarWidgetLEFT", Kind::toolbar_button, kNoIds, 92, 11, 32, 2, kLeft, Action::left, nullptr),
    tool("_mToolBarWidgetRIGHT", Kind::toolbar_button, kNoIds, 126, 11, 32, 2, kRight, Action::right, nullptr),
    tool("_mToolBarWidgetLOGO", Kind::toolbar_button, kNoIds, 35, 527, 64, 2, kLogo, Action::logo, nullptr),
    tool("_mToolBarWidgetPHASE", Kind::toolbar_button, {9, 9, 9}, 92, 527, 32, 2, kPhase, Action::phase, polarity),
    tool("_mToolBarWidgetTRIM", Kind::toolbar_adjuster, {8, 8, 8}, 126, 527, 32, 5, kTrim, Action::trim, trim),
    {.name = "_mInfoDisplay", .kind = Kind::info_display, .ids = kNoIds, .x = 18, .y = 64,
     .w = 108, .h = 16, .frames = 0, .image = kPanel, .colours = {{218, 120, 4}, {0, 0, 0}, {48, 48, 48}},
     .detent = 0, .action = Action::none, .label = nullptr, .text = nullptr},
};

const ImageDef kImages[] = {
    {"pixmap_001", orvt_channel_eq_pixmap_001, nullptr, 128}, {"pixmap_091", nullptr, &pixmap_091, 134},
    {"pixmap_092", nullptr, &pixmap_092, 131},                 {"pixmap_093", nullptr, &pixmap_093, 132},
    {"pixmap_094", nullptr, &pixmap_094, 135},                 {"pixmap_095", nullptr, &pixmap_095, 136},
    {"pixmap_098", nullptr, &pixmap_098, 198},
};

// Indices into the widget table.
constexpr uint8_t kPressOrder[] = {1, 9, 15, 14, 10, 13, 11, 12};
constexpr uint8_t kTickList[] = {2, 3, 4, 5, 6, 7, 8, 1, 9, 14, 15, 16};
constexpr uint8_t kStartOrder[] = {2, 3, 4, 5, 6, 7, 8, 1, 15, 14, 9};

const PanelDef kPanel_ = {.design = {144, 538, 184, 364, 6, "ORV731E1  V%s"},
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
                          .host_bypass = {97, 11, kNoTag},
                          .preset = {11, kNoTag, kNoTag},
                          .preset_last = 5,
                          .product_code = "ORV731E1",
                          .new_readout = nullptr,
                          .delete_readout = nullptr};
}  // namespace

const PanelDef& panel() { return kPanel_; }

}  // namespace orvt::editor::channel_eq
