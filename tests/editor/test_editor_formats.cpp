// Protects the editor's per-format numbering: one panel table serves VST3, CLAP and VST2, and an
// editor built for a format takes, sends and reads at open only that format's ids, with that
// format's host-bypass id and polarity.
#include <cstring>

#include "editor/about_service.h"
#include "tests/editor/editor_fixture.h"

namespace orvt::editor::test {
namespace {

struct FormatEditor {
  Recorder rec;
  PanelEditor ed;
  explicit FormatEditor(Format f) : ed(console_eq::panel_a(), nullptr, nullptr, 1.0f, 0, 0, rec.binding(), kX11Buttons, f) {
    rec.editor = &ed;
    ed.create_gui_objects();
    ed.init_editor();
    ed.fit_first_open();
  }
  size_t idx(const char* name) const { return size_t(ed.find(name)); }
};

// Every parameter of the console EQ in the three numberings (VST2 keeps the VST3 tags).
TEST(EditorFormats, EachFormatTakesItsOwnIds) {
  struct Row {
    const char* widget;
    int vst3, clap, vst2;
  } rows[] = {
      {"_mHFFreqControlKnob", 0, 0, 0},   {"_mHMFFreqControlKnob", 1, 2, 1}, {"_mLMFFreqControlKnob", 2, 5, 2},
      {"_mLFFreqControlKnob", 3, 8, 3},   {"_mHMFQControlKnob", 4, 4, 4},    {"_mLMFQControlKnob", 5, 7, 5},
      {"_mHFGainControlKnob", 6, 1, 6},   {"_mHMFGainControlKnob", 7, 3, 7}, {"_mLMFGainControlKnob", 8, 6, 8},
      {"_mLFGainControlKnob", 9, 9, 9},   {"_mHFBellSwitch", 10, 10, 10},    {"_mLFBellSwitch", 11, 11, 11},
      {"_mBypassSwitch", 13, 12, 13},     {"_mToolBarWidgetTRIM", 14, 13, 14}, {"_mToolBarWidgetPHASE", 15, 14, 15},
  };
  for (Format f : {Format::vst3, Format::clap, Format::vst2}) {
    FormatEditor fe(f);
    for (const Row& r : rows) {
      const int id = f == Format::vst3 ? r.vst3 : f == Format::clap ? r.clap : r.vst2;
      EXPECT_EQ(fe.ed.id_of(fe.idx(r.widget)), id) << r.widget << " format " << int(f);
      // 0.2 lies off every detent, so the stored value is the one sent.
      fe.ed.update(id, 0.2f);
      EXPECT_FLOAT_EQ(fe.ed.mirror(id), 0.2f) << r.widget << " format " << int(f);
      const WidgetState& s = fe.ed.widget(fe.idx(r.widget));
      const Kind k = fe.ed.panel().widgets[fe.idx(r.widget)].kind;
      if (k == Kind::knob || k == Kind::toolbar_adjuster || k == Kind::toolbar_button)
        EXPECT_FLOAT_EQ(s.value, 20.0f) << r.widget << " format " << int(f);
      else
        EXPECT_FALSE(s.state) << r.widget << " format " << int(f);
    }
  }
}

// The channel compressor's kind of mismatch in small: CLAP id 13 is Trim, VST3 tag 13 is Effect.
TEST(EditorFormats, TheSameNumberMeansAnotherControlInAnotherFormat) {
  FormatEditor vst3(Format::vst3), clap(Format::clap);
  vst3.ed.update(13, 0.0f);
  clap.ed.update(13, 0.0f);
  EXPECT_STREQ(vst3.ed.info_text(), " Effect  Out");
  EXPECT_STREQ(clap.ed.info_text(), "Out Trim -6.0 dB");
}

TEST(EditorFormats, EditsGoOutInTheFormatsIds) {
  for (auto [f, effect] : {std::pair{Format::vst3, 13}, std::pair{Format::clap, 12}, std::pair{Format::vst2, 13}}) {
    FormatEditor fe(f);
    const WidgetDef& b = fe.ed.panel().widgets[fe.idx("_mBypassSwitch")];
    fe.ed.button_press_handler(b.x + 10 + fe.ed.offset_x(), b.y + 10, 1);
    fe.ed.button_release_handler(b.x + 10 + fe.ed.offset_x(), b.y + 10, 1);
    const std::string e = std::to_string(effect);
    EXPECT_EQ(fe.rec.log, (std::vector<std::string>{"begin " + e, Recorder::fmt("perform", effect, 0.0f), "end " + e}))
        << int(f);
  }
}

TEST(EditorFormats, StartIdsHostBypassAndPresetPerFormat) {
  struct Case {
    Format f;
    std::vector<int> start;
    int bypass, preset;
  } cases[] = {
      {Format::vst3, {6, 0, 7, 1, 4, 8, 2, 5, 9, 3, 10, 11, 13, 14, 15}, 97, 16},
      {Format::clap, {1, 0, 3, 2, 4, 6, 5, 7, 9, 8, 10, 11, 12, 13, 14}, 15, kNoTag},
      {Format::vst2, {6, 0, 7, 1, 4, 8, 2, 5, 9, 3, 10, 11, 13, 14, 15}, kNoTag, kNoTag},
  };
  for (const Case& c : cases) {
    FormatEditor fe(c.f);
    std::vector<int> start;
    for (size_t k = 0; k < fe.ed.start_count(); ++k) start.push_back(fe.ed.start_id(k));
    EXPECT_EQ(start, c.start) << int(c.f);
    EXPECT_EQ(fe.ed.host_bypass_id(), c.bypass) << int(c.f);
    EXPECT_EQ(fe.ed.preset_id(), c.preset) << int(c.f);
  }
}

// What every format does at open: the start ids in the table's order, then Host Bypass where the
// format numbers it; VST2's effect hands its bypass over itself and keeps the editor coloured.
TEST(EditorFormats, StartValuesReadTheFormatsIdsThenItsHostBypass) {
  for (Format f : {Format::vst3, Format::clap, Format::vst2}) {
    FormatEditor fe(f);
    const int bypass = fe.ed.host_bypass_id();
    std::vector<int> read, want;
    fill_start_values(fe.ed, [&read, bypass](int id) {
      read.push_back(id);
      return id == bypass ? 1.0 : double(id + 1) / 128.0;
    });
    for (size_t k = 0; k < fe.ed.start_count(); ++k) {
      const int id = fe.ed.start_id(k);
      want.push_back(id);
      EXPECT_FLOAT_EQ(fe.ed.mirror(id), float(id + 1) / 128.0f) << int(f) << " id " << id;
    }
    if (bypass >= 0) want.push_back(bypass);
    EXPECT_EQ(read, want) << int(f);
    EXPECT_EQ(fe.ed.desaturated(), bypass >= 0) << int(f);
  }
}

// VST3 and CLAP grey while "Host Bypass" is above 0.5, at open as by an update; the VST2 effect
// hands over 1.0 while running, so its editor greys below 0.5 and starts coloured.
TEST(EditorFormats, HostBypassPolarity) {
  struct Case {
    Format f;
    float v;
    bool at_open, by_update;
  } cases[] = {
      {Format::vst3, 1.0f, true, true},   {Format::vst3, 0.5f, false, false}, {Format::vst3, 0.0f, false, false},
      {Format::clap, 1.0f, true, true},   {Format::clap, 0.5f, false, false}, {Format::clap, 0.0f, false, false},
      {Format::vst2, 1.0f, false, false}, {Format::vst2, 0.5f, false, false}, {Format::vst2, 0.0f, true, true},
  };
  for (const Case& c : cases) {
    FormatEditor fe(c.f);
    EXPECT_FALSE(fe.ed.desaturated()) << int(c.f);
    fe.ed.set_host_bypass_at_open(c.v);
    EXPECT_EQ(fe.ed.desaturated(), c.at_open) << int(c.f) << " " << c.v;
    FormatEditor fu(c.f);
    fu.ed.post_host_bypass(c.v);
    fu.ed.gui_update_handler();
    EXPECT_EQ(fu.ed.desaturated(), c.by_update) << int(c.f) << " " << c.v;
    EXPECT_FLOAT_EQ(fu.ed.host_bypass(), c.v);
  }
  FormatEditor clap(Format::clap);
  clap.ed.update(15, 1.0f);  // the CLAP host-bypass id
  EXPECT_TRUE(clap.ed.desaturated());
  FormatEditor vst2(Format::vst2);
  vst2.ed.update(97, 0.0f);  // no such index in VST2
  EXPECT_FALSE(vst2.ed.desaturated());
}

std::string g_about;
TEST(EditorFormats, InfoAsksTheModulesAboutService) {
  FormatEditor fe(Format::clap);
  const WidgetDef& info = fe.ed.panel().widgets[fe.idx("_mToolBarWidgetINFO")];
  const int x = info.x + fe.ed.offset_x(), y = info.y;
  fe.ed.button_press_handler(x, y, 1);
  fe.ed.button_release_handler(x, y, 1);  // no provider: only the version line
  EXPECT_STREQ(fe.ed.displayed_text(), "ORV731EA  V3.1.4");
  set_about_opener([](const char* code) { g_about = code; });
  fe.ed.button_press_handler(x, y, 1);
  fe.ed.button_release_handler(x, y, 1);
  set_about_opener(nullptr);
  EXPECT_EQ(g_about, "ORV731EA");
}

}  // namespace
}  // namespace orvt::editor::test
