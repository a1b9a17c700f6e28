// The VST2 editor bound to the effect, without a display: its rectangle before any open, values
// and requests from host threads reaching it only through its inbox, program display and
// stepping, knob mode, bypass greying, and the editor size that chunks carry and bring.
#include <gtest/gtest.h>

#include <cstring>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "dsp/bus_compressor/lfx.h"
#include "dsp/channel_compressor/lfx.h"
#include "dsp/console_dynamics/lfx.h"
#include "dsp/plate_reverb/lfx.h"
#include "kits/vst2/opcodes.h"
#include "tests/vst2/common/vst2_product_fx.h"
#include "tests/vst2/common/vst2_test_effect.h"
#include "vst2/bus_compressor/bus_compressor_tables.h"
#include "vst2/channel_compressor/channel_compressor_tables.h"
#include "vst2/console_dynamics/console_dynamics_tables.h"
#include "vst2/plate_reverb/plate_reverb_tables.h"
#include "vst2/common/editor_gui.h"

namespace {

using orvt::vst2::Platform;
using vst2_test::g_now_ms;

// The host's callbacks in order, from whichever thread makes them.
struct Calls {
  std::mutex lock;
  std::vector<std::string> list;
  void add(std::string s) {
    std::lock_guard<std::mutex> g(lock);
    list.push_back(std::move(s));
  }
  size_t count(const std::string& s) {
    std::lock_guard<std::mutex> g(lock);
    size_t n = 0;
    for (const std::string& c : list) n += c == s;
    return n;
  }
};
Calls g_calls;

using Gui = orvt::vst2::CEditorGUI<vst2_test::Product, Platform::linux_x11>;

struct EditedEffect : orvt::vst2::CPlug<vst2_test::Product, Platform::linux_x11> {
  EditedEffect() : CPlug(host, vst2_test::test_clock) { install_editor(new Gui(this)); }
  ~EditedEffect() override { drop_editor(); }
  static VstIntPtr VSTCALLBACK host(AEffect*, VstInt32 opcode, VstInt32 index, VstIntPtr value, void*, float opt) {
    switch (opcode) {
      case audioMasterAutomate:
        g_calls.add("automate(" + std::to_string(index) + ")");
        break;
      case audioMasterUpdateDisplay:
        g_calls.add("updateDisplay");
        break;
      case audioMasterSizeWindow:
        g_calls.add("sizeWindow(" + std::to_string(index) + ", " + std::to_string(value) + ")");
        break;
      default:
        break;
    }
    (void)opt;
    return opcode == audioMasterVersion ? 2400 : 0;
  }
  VstIntPtr call(VstInt32 opcode, VstInt32 index = 0, VstIntPtr value = 0, void* ptr = nullptr, float opt = 0) {
    AEffect* e = getAeffect();
    return e->dispatcher(e, opcode, index, value, ptr, opt);
  }
  Gui& gui() { return *static_cast<Gui*>(editor_link()); }
  orvt::editor::PanelEditor& ed() { return gui().panel_editor(); }
  std::vector<uint8_t> chunk(bool preset) {
    void* data = nullptr;
    const VstIntPtr n = call(effGetChunk, preset ? 1 : 0, 0, &data);
    const auto* b = static_cast<const uint8_t*>(data);
    return std::vector<uint8_t>(b, b + n);
  }
};

class Vst2Editor : public ::testing::Test {
 protected:
  void SetUp() override {
    g_now_ms = 0;
    std::lock_guard<std::mutex> g(g_calls.lock);
    g_calls.list.clear();
  }
};

TEST_F(Vst2Editor, RectBeforeOpenAndFlags) {
  EditedEffect fx;
  EXPECT_EQ(fx.getAeffect()->flags, effFlagsHasEditor | effFlagsCanReplacing | effFlagsProgramChunks);
  ERect* rect = nullptr;
  ASSERT_EQ(fx.call(effEditGetRect, 0, 0, &rect), 1);
  ASSERT_NE(rect, nullptr);
  EXPECT_EQ(rect->top, 0);
  EXPECT_EQ(rect->left, 0);
  EXPECT_EQ(rect->bottom, 538);  // trunc(538 D + 0.5) at D = 1, no toolkit here
  EXPECT_EQ(rect->right, 364);
  // A chunk carries the editor's size from the start, so a reloaded session reopens at it.
  const std::vector<uint8_t> preset = fx.chunk(true);
  EXPECT_EQ(vst2_test::f32_at(preset, 60), 364.0f);
  EXPECT_EQ(vst2_test::f32_at(preset, 64), 538.0f);
}

// Without a toolkit the window cannot open: the host still hears 1, and nothing is open.
TEST_F(Vst2Editor, OpenWithoutToolkitAnswersOneAndStaysClosed) {
  EditedEffect fx;
  int parent = 0;
  EXPECT_EQ(fx.call(effEditOpen, 0, 0, &parent), 1);
  EXPECT_FALSE(fx.ed().is_open());
  EXPECT_EQ(fx.call(effEditClose), 1);
  EXPECT_EQ(fx.call(effEditOpen, 0, 0, nullptr), 0);  // no host window
}

// A host thread's values wait in the inbox until the editor's own thread takes them over.
TEST_F(Vst2Editor, HostValuesReachTheEditorThroughItsInbox) {
  EditedEffect fx;
  std::thread host([&] {
    AEffect* e = fx.getAeffect();
    for (int k = 1; k <= 1000; ++k) e->setParameter(e, 6, float(k) / 1000.0f);
    e->setParameter(e, 12, 0.9f);  // an index the product does not use
  });
  host.join();
  EXPECT_EQ(fx.ed().mirror(6), 0.5f);
  fx.ed().drain_inbox();
  EXPECT_EQ(fx.ed().mirror(6), 1.0f);
  EXPECT_EQ(fx.ed().mirror(12), 0.0f);
}

TEST_F(Vst2Editor, ProgramChangeSetsTitleAndShowsTheName) {
  EditedEffect fx;
  EXPECT_EQ(fx.gui().window_title(), "ORV731 Channel EQ");
  EXPECT_EQ(fx.call(effSetProgram, 0, 5), 1);
  EXPECT_EQ(fx.gui().window_title(), "ORV731EB-VST: 06 Vox");
  fx.ed().drain_inbox();
  EXPECT_STREQ(fx.ed().info_text(), "06 Vox");
  EXPECT_EQ(fx.ed().preset_index(), 5);
  EXPECT_TRUE(fx.ed().preset_navigation());
  char name[] = "Renamed";
  fx.call(effSetProgramName, 0, 0, name);
  EXPECT_EQ(fx.gui().window_title(), "ORV731EB-VST: Renamed");
}

// LEFT at program 0 of a ten-program build: the first press only shows the name, the second
// selects program 9 and tells the host its display changed.
TEST_F(Vst2Editor, LeftWrapsThroughTheEffectsPrograms) {
  EditedEffect fx;
  fx.ed().control_update_left_button();
  EXPECT_EQ(fx.call(effGetProgram), 0);
  EXPECT_STREQ(fx.ed().info_text(), "01 User Preset 1");
  EXPECT_EQ(g_calls.count("updateDisplay"), 0u);
  fx.ed().control_update_left_button();
  EXPECT_EQ(fx.call(effGetProgram), 9);
  EXPECT_EQ(fx.ed().preset_index(), 9);
  EXPECT_STREQ(fx.ed().info_text(), "10 Snare 02");
  EXPECT_EQ(g_calls.count("updateDisplay"), 1u);
  EXPECT_EQ(g_calls.count("automate(0)"), 1u);  // the program's values reached the host
  fx.ed().control_update_right_button();
  EXPECT_EQ(fx.call(effGetProgram), 0);
}

TEST_F(Vst2Editor, KnobModeAndBypassArePostedToo) {
  EditedEffect fx;
  EXPECT_EQ(fx.call(effSetEditKnobMode, 0, 3), 1);
  EXPECT_EQ(fx.call(effSetBypass, 0, 1), 1);
  EXPECT_FALSE(fx.ed().desaturated());
  fx.ed().drain_inbox();
  EXPECT_EQ(fx.ed().knob_mode(), 3);
  EXPECT_STREQ(fx.ed().info_text(), "Ctrl Mode - Default");
  EXPECT_TRUE(fx.ed().desaturated());
  fx.call(effSetBypass, 0, 0);
  fx.ed().drain_inbox();
  EXPECT_FALSE(fx.ed().desaturated());
}

// A chunk's size resizes the editor only while the effect is younger than 2000 ms; a chunk that
// carries no size (0, as an editor-less effect saved it) leaves the editor as it is.
TEST_F(Vst2Editor, ChunkSizeWithinTheWindow) {
  struct Row {
    uint32_t at_ms;
    float w, h;
    int want_w, want_h;
  } rows[] = {
      {1999, 500.0f, 700.0f, 500, 700},
      {2000, 500.0f, 700.0f, 364, 538},
      {10, 0.0f, 0.0f, 364, 538},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.at_ms);
    g_now_ms = 0;
    EditedEffect fx;
    std::vector<uint8_t> preset = fx.chunk(true);
    vst2_test::put_f32(preset, 60, r.w);
    vst2_test::put_f32(preset, 64, r.h);
    g_now_ms = r.at_ms;
    ASSERT_EQ(fx.call(effSetChunk, 1, VstIntPtr(preset.size()), preset.data()), 1);
    ERect* rect = nullptr;
    fx.call(effEditGetRect, 0, 0, &rect);
    ASSERT_NE(rect, nullptr);
    EXPECT_EQ(rect->right, r.want_w);
    EXPECT_EQ(rect->bottom, r.want_h);
    // The size the editor reports comes back in the next chunk.
    const std::vector<uint8_t> again = fx.chunk(true);
    EXPECT_EQ(vst2_test::f32_at(again, 60), float(r.want_w));
    EXPECT_EQ(vst2_test::f32_at(again, 64), float(r.want_h));
    // No host window: the host is not asked to resize.
    EXPECT_EQ(g_calls.count("sizeWindow(" + std::to_string(r.want_w) + ", " + std::to_string(r.want_h) + ")"), 0u);
  }
}

// The host's name buffer is read no further than the record keeps (23 characters), whether or
// not it ends within them.
TEST_F(Vst2Editor, ProgramNameIsReadNoFurtherThanKept) {
  EditedEffect fx;
  char thirty[] = "abcdefghijklmnopqrstuvwxyz0123";
  fx.call(effSetProgramName, 0, 0, thirty);
  char out[kVstMaxProgNameLen] = {};
  fx.call(effGetProgramName, 0, 0, out);
  EXPECT_STREQ(out, "abcdefghijklmnopqrstuvw");
  std::vector<char> unterminated(23, 'x');  // exactly what is kept, no terminator after it
  fx.call(effSetProgramName, 0, 0, unterminated.data());
  fx.call(effGetProgramName, 0, 0, out);
  EXPECT_EQ(std::string(out), std::string(23, 'x'));
}

// The channel compressor's meter, read after every block on the audio thread, reaches the bar
// meter (VST2 index 10) only through the inbox; stopping the audio posts 0.
struct Comp : orvt::vst2::channel_compressor::Tables<orvt::lx::channel_compressor::CLFx> {
  static constexpr const char* code = "ORV742D1";
  static constexpr int32_t unique_id = 0;
};
using CompGui = orvt::vst2::CEditorGUI<Comp, Platform::linux_x11>;
struct CompFx : orvt::vst2::CPlug<Comp, Platform::linux_x11> {
  CompFx() : CPlug(EditedEffect::host) { install_editor(new CompGui(this)); }
  ~CompFx() override { drop_editor(); }
};

TEST_F(Vst2Editor, MeterReachesTheBarThroughTheInbox) {
  CompFx fx;
  orvt::editor::PanelEditor& ed = static_cast<CompGui*>(fx.editor_link())->panel_editor();
  EXPECT_EQ(fx.getAeffect()->flags & effFlagsHasEditor, effFlagsHasEditor);
  fx.setSampleRate(48000.0f);
  fx.setParameter(0, 1.0f);
  fx.setParameter(1, 1.0f);
  fx.setParameter(4, 1.0f);
  std::vector<float> l(4800, 0.9f), r(4800, -0.9f), ol(4800), or_(4800);
  float* in[] = {l.data(), r.data()};
  float* out[] = {ol.data(), or_.data()};
  std::thread audio([&] {
    for (int i = 0; i < 20; ++i) fx.processReplacing(in, out, 4800);
  });
  audio.join();
  ASSERT_GT(fx.meter(), 0.5f);
  EXPECT_EQ(ed.mirror(10), 0.0f);
  ed.drain_inbox();
  EXPECT_EQ(ed.mirror(10), fx.meter());
  EXPECT_EQ(ed.mirror(1), 1.0f);  // the host's edits came the same way
  fx.suspend();
  ed.drain_inbox();
  EXPECT_EQ(ed.mirror(10), 0.0f);
  EXPECT_STREQ(ed.displayed_text(), "");  // nothing drawn or shown off the editor's thread
}

// The few texts the VST2 editor words its own way: its version line, its info display's capacity
// and the TRIM and HPF texts, as the effect's values reach the open panel.
template <class P>
struct GuiFx : orvt::vst2::CPlug<P, Platform::linux_x11> {
  using Gui = orvt::vst2::CEditorGUI<P, Platform::linux_x11>;
  GuiFx() : orvt::vst2::CPlug<P, Platform::linux_x11>(EditedEffect::host) { this->install_editor(new Gui(this)); }
  ~GuiFx() override { this->drop_editor(); }
  orvt::editor::PanelEditor& ed() { return static_cast<Gui*>(this->editor_link())->panel_editor(); }
};

struct WordedTexts {
  std::string version;
  int info_chars;
  std::vector<std::string> texts;  // the info line after each of the effect's values
};
template <class P>
WordedTexts format_texts(std::initializer_list<std::pair<int, float>> values) {
  GuiFx<P> fx;
  orvt::editor::PanelEditor& ed = fx.ed();
  ed.create_gui_objects();
  ed.init_editor();
  WordedTexts out;
  char line[64];
  ed.version_line(line, sizeof line);
  out.version = line;
  out.info_chars = ed.info_chars();
  for (const auto& [index, v] : values) {
    fx.setParameter(index, v);
    ed.drain_inbox();
    out.texts.push_back(ed.info_text());
  }
  return out;
}

TEST_F(Vst2Editor, TextsThisFormatWordsItsOwnWay) {
  namespace lx = orvt::lx;
  using Dynamics = vst2_test::Identified<orvt::vst2::console_dynamics::Tables<lx::console_dynamics::CLFx>>;
  using BusComp = vst2_test::Identified<orvt::vst2::bus_compressor::Tables<lx::bus_compressor::CLFx>>;
  using Reverb = vst2_test::Identified<orvt::vst2::plate_reverb::Tables<lx::plate_reverb::CLFx>>;
  struct Row {
    const char* product;
    WordedTexts got;
    WordedTexts want;
  } rows[] = {
      {"bus compressor", format_texts<BusComp>({{6, 0.25f}, {8, 1.0f}}),
       {" ORV753C1  V3.1.4", 96, {"Out Trim -3.0 dB", "Side-chain HPF  On "}}},
      {"console dynamics", format_texts<Dynamics>({{11, 1.0f}}), {" ORV742DA  V3.1.4", 96, {"Out Trim  +6.0 dB"}}},
      {"channel compressor (Linux)", format_texts<Comp>({{7, 0.0f}, {9, 1.0f}, {9, 0.0f}}),
       {"ORV742D1  V3.1.4", 64, {"Out Trim -6.0 dB", "Sidechain HPF  On ", "Sidechain HPF  Off"}}},
      {"plate reverb", format_texts<Reverb>({{5, 1.0f}}), {"ORV764R1  V3.1.4", 64, {"Output 6.0 dB"}}},
  };
  for (const Row& r : rows) {
    EXPECT_EQ(r.got.version, r.want.version) << r.product;
    EXPECT_EQ(r.got.info_chars, r.want.info_chars) << r.product;
    EXPECT_EQ(r.got.texts, r.want.texts) << r.product;
  }
}

}  // namespace
