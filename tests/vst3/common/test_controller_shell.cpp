// Protects the edit controller shell with the console EQ's tables: declared parameters, preset
// selection and its edit sequence, display texts, controller state and its 2000 ms window,
// the processor state as the controller reads it, program names, MIDI mapping and views.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <limits>
#include <string>

#include "tests/vst3/common/recording_engine.h"
#include "tools/hosts/vst3host/host_objects.h"
#include "vst3/common/plug_controller.h"
#include "vst3/common/plug_editor_view.h"

namespace {

using namespace Steinberg;
using namespace Steinberg::Vst;
using orvt::vst3::Platform;
using shell_test::TestProduct;

// Records what the controller tells it, on top of the stand-in view's own bookkeeping.
class TestView : public orvt::vst3::PlugEditorView<TestProduct> {
 public:
  using PlugEditorView::PlugEditorView;
  // Entries stay in call order and pile up until a test clears them, so clear right before the
  // step under test.
  std::vector<std::string> calls;
  // Logs first and then forwards to the base, so that value() and the other queries on the view
  // still follow the controller.
  void update(unsigned int tag, double value) {
    char b[64];
    std::snprintf(b, sizeof(b), "update(%u, %.6f)", tag, value);
    calls.push_back(b);
    PlugEditorView::update(tag, value);
  }
  void setProgramName(int index, const char* name) {
    calls.push_back("setProgramName(" + std::to_string(index) + ", " + name + ")");
    PlugEditorView::setProgramName(index, name);
  }
  // The size is logged before the base sees the rectangle, so the entry shows what the controller
  // passed in.
  bool restoreCustomViewSize(ViewRect* r) {
    calls.push_back("restore(" + std::to_string(r->getWidth()) + "x" + std::to_string(r->getHeight()) + ")");
    return PlugEditorView::restoreCustomViewSize(r);
  }
};

// Replaces the controller's clock with a plain number, so the time window can be tested without
// waiting. The platform stays a template parameter, which lets one build run the Linux and the
// Windows behaviour side by side.
template <Platform Pl>
class ClockedController : public orvt::vst3::PlugController<TestProduct, TestView, Pl> {
 public:
  uint32_t now_ms = 0;

 protected:
  uint32_t elapsed_ms() override { return now_ms; }
};
using Controller = ClockedController<orvt::vst3::kBuildPlatform>;

// Each test gets a fresh host, handler and controller, each created with a reference that TearDown
// gives back. The controller is terminated and released before the handler and the host, so both
// still exist while it shuts down.
struct ControllerShell : ::testing::Test {
  vst3host::HostApplication* host = new vst3host::HostApplication;
  vst3host::ComponentHandler* handler = new vst3host::ComponentHandler;
  Controller* c = new Controller;
  void SetUp() override {
    // A failed assertion here makes gtest skip the test body, so no test runs on a controller that
    // did not initialise.
    ASSERT_EQ(c->initialize(static_cast<IHostApplication*>(host)), kResultOk);
    c->setComponentHandler(handler);
  }
  void TearDown() override {
    c->terminate();
    c->release();
    handler->release();
    host->release();
  }
  // Only for declared tags: anything but kResultOk fails the test. A refusal has to be checked on
  // the controller directly.
  std::string text(ParamID tag, double v) {
    String128 s{};
    EXPECT_EQ(c->getParamStringByValue(tag, v, s), kResultOk);
    return vst3host::to_utf8(s);
  }
  // The cast holds because the controller is instantiated with TestView as its view type. The
  // static int only lends a non-null parent address that outlives the view. The caller owns the
  // returned reference and must release it.
  TestView* attached_view() {
    auto* v = static_cast<TestView*>(c->createView("editor"));
    static int parent;
    v->attached(&parent, orvt::vst3::kEditorPlatformType);
    return v;
  }
};

// Rows stand in index order, which differs from tag order: index 0 is tag 6. The flags combine
// VST3 bits: 1 is automatable, 0x8000 marks the program change parameter and 0x10000 the bypass,
// so Preset has 0x8001 and Host Bypass 0x10001.
TEST_F(ControllerShell, DeclaresTheConsoleParametersInOrder) {
  struct Row {
    ParamID tag;
    const char* title;
    int32 steps;
    double def;
    int32 flags;
  } rows[] = {{6, "HF dB", 0, 0.5, 1},        {0, "HF Hz", 0, 0.5, 1},     {7, "HMF dB", 0, 0.5, 1},
              {1, "HMF Hz", 0, 0.5, 1},       {4, "HMF Q", 0, 0.5, 1},     {8, "LMF dB", 0, 0.5, 1},
              {2, "LMF Hz", 0, 0.5, 1},       {5, "LMF Q", 0, 0.5, 1},     {9, "LF dB", 0, 0.5, 1},
              {3, "LF Hz", 0, 0.5, 1},        {10, "HF Bell", 0, 0, 1},    {11, "LF Bell", 0, 0, 1},
              {13, "Effect", 0, 1, 1},        {16, "Preset", 7, 0, 0x8001}, {97, "Host Bypass", 1, 0, 0x10001},
              {14, "Trim", 0, 0.5, 1},        {15, "Polarity", 0, 0, 1}};
  // Fatal on purpose, because the loop below indexes exactly 17 rows.
  ASSERT_EQ(c->getParameterCount(), 17);
  for (int32 i = 0; i < 17; ++i) {
    ParameterInfo info{};
    ASSERT_EQ(c->getParameterInfo(i, info), kResultOk);
    EXPECT_EQ(info.id, rows[i].tag);
    EXPECT_EQ(vst3host::to_utf8(info.title), rows[i].title);
    EXPECT_EQ(vst3host::to_utf8(info.units), "");
    EXPECT_EQ(vst3host::to_utf8(info.shortTitle), "");
    EXPECT_EQ(info.stepCount, rows[i].steps);
    // Exact comparison works since 0, 0.5 and 1 have exact binary forms.
    EXPECT_EQ(info.defaultNormalizedValue, rows[i].def);
    EXPECT_EQ(info.flags, rows[i].flags);
    EXPECT_EQ(info.unitId, 0);
  }
  UnitInfo unit{};
  ASSERT_EQ(c->getUnitInfo(0, unit), kResultOk);
  // The root unit points at the program list by the Preset parameter's own tag, 16. A parent of -1
  // is VST3's "no parent".
  EXPECT_EQ(unit.programListId, 16);
  EXPECT_EQ(unit.parentUnitId, -1);
  EXPECT_EQ(vst3host::to_utf8(unit.name), "Root");
}

// Seven steps turn a value into an index: 3/7 times 7 gives 3. The top value 1.0 would give 7, but
// there are only seven records, 0 to 6, so it selects 6 just as 6/7 does.
TEST_F(ControllerShell, PresetValueSelectsTheRecordAndCarriesItsValues) {
  struct Case {
    double value;
    int index;
    const char* name;
    double hf_freq, hf_bell, lf_bell;
  } cases[] = {
      {1.0, 6, "06 Snare 02", 0.6052632, 0, 1},
      {3.0 / 7.0, 3, "03 Kick 01", 0.3421053, 1, 0},
      {0.0, 0, "Factory Defaults", 0.5, 0, 0},
      {6.0 / 7.0, 6, "06 Snare 02", 0.6052632, 0, 1},
  };
  TestView* v = attached_view();
  for (const Case& k : cases) {
    // Set anew for each case to values unlike the record's, whose trim is 0.5 in preset 3, so that
    // a carried trim would show up below.
    c->setParamNormalized(14, 0.8);  // trim and polarity are never carried
    c->setParamNormalized(15, 1.0);
    // The two sets above reach the view as well; clearing here leaves only what the preset causes.
    v->calls.clear();
    c->setParamNormalized(16, k.value);
    EXPECT_EQ(v->preset(), k.index) << k.value;
    EXPECT_STREQ(v->info_text(), k.name);
    EXPECT_FLOAT_EQ(float(c->getParamNormalized(0)), float(k.hf_freq));
    EXPECT_EQ(c->getParamNormalized(10), k.hf_bell);
    EXPECT_EQ(c->getParamNormalized(11), k.lf_bell);
    EXPECT_FLOAT_EQ(float(c->getParamNormalized(14)), 0.8f);
    EXPECT_EQ(c->getParamNormalized(15), 1.0);
    // Thirteen updates for the carried tags, then the program name at index 13, then the preset's
    // own update at index 14: 15 calls. The size is asserted first because the next lines index
    // into the vector.
    ASSERT_EQ(v->calls.size(), 15u);
    EXPECT_EQ(v->calls[13], "setProgramName(" + std::to_string(k.index) + ", " + k.name + ")");
    // Searching backwards from position 0 is a "starts with" test, so the value sent along with
    // tag 16 is left open.
    EXPECT_EQ(v->calls[14].rfind("update(16, ", 0), 0u);
  }
  v->release();
}

// The host must see a complete begin, perform, end group for the preset and then for each of the
// 13 carried tags, in the order in which the parameters are declared. With the closing
// notification that makes 3 + 39 + 1 = 43 entries. Values are compared as text with six decimals,
// so 3/7 reads 0.428571.
TEST_F(ControllerShell, PresetSelectionEditsThePresetThenEveryCarriedTag) {
  handler->calls.clear();
  c->setParamNormalized(16, 3.0 / 7.0);
  std::vector<std::string> expect = {"beginEdit(16)", "performEdit(16, 0.428571)", "endEdit(16)"};
  const char* carried[][2] = {{"6", "0.736842"}, {"0", "0.342105"}, {"7", "0.736842"}, {"1", "0.526316"},
                              {"4", "0.500000"}, {"8", "0.394737"}, {"2", "0.157895"}, {"5", "0.328589"},
                              {"9", "0.749764"}, {"3", "0.369707"}, {"10", "1.000000"}, {"11", "0.000000"},
                              {"13", "1.000000"}};
  for (auto& t : carried) {
    expect.push_back(std::string("beginEdit(") + t[0] + ")");
    expect.push_back(std::string("performEdit(") + t[0] + ", " + t[1] + ")");
    expect.push_back(std::string("endEdit(") + t[0] + ")");
  }
  // The notification comes last and names the list by its tag and the program by index, 3, not by
  // the normalised value.
  expect.push_back("notifyProgramListChange(16, 3)");
  EXPECT_EQ(handler->calls, expect);
}

// Gains span 30 dB around the middle, so 0 gives -15.00 and 1 gives 15.00; trim spans 12 dB.
// Switch texts turn over at 0.5: Effect shows "Out" at 0.4 and "In " at 0.5. The trailing blanks
// belong to the texts.
TEST_F(ControllerShell, DisplayTexts) {
  struct Case {
    ParamID tag;
    double v;
    const char* text;
  } cases[] = {
      {6, 0.5, "0.00 dB"},   {9, 0.0, "-15.00 dB"}, {7, 1.0, "15.00 dB"}, {14, 1.0, "6.0 dB"},
      {14, 0.0, "-6.0 dB"},  {13, 0.4, "Out"},      {13, 0.5, "In "},     {15, 0.5, "Inv "},
      {15, 0.2, "Norm"},     {10, 0.7, "On "},      {11, 0.1, "Off"},     {97, 1.0, "On "},
      {0, 0.0, "%.2f Hz"},   {4, 0.5, "%.1f"},
  };
  orvt::lx::console_eq::ORV731ACtrlReadout readout;
  for (const Case& k : cases) {
    std::string want = k.text;
    char b[64];
    // The rows for tags 0 and 4 hold only a format; the expected text is built here from the
    // readout class, so the test does not repeat its curve. The comma makes both steps depend on
    // the condition.
    if (k.tag == 0) std::snprintf(b, sizeof(b), "%.2f Hz", double(readout.HFgetFreq(0.0f))), want = b;
    if (k.tag == 4) std::snprintf(b, sizeof(b), "%.1f", double(readout.getMFQ(0.5f))), want = b;
    EXPECT_EQ(text(k.tag, k.v), want) << k.tag << " " << k.v;
  }
  // Any value a host passes gives a bounded text.
  for (ParamID tag : {0u, 4u, 6u, 14u}) {
    // Printed with fixed decimals, 1e300 takes over 300 digits, far more than a String128 holds
    // with its terminator. The text must therefore be cut or the value limited on the way.
    for (double v : {1e300, -1e300, std::numeric_limits<double>::quiet_NaN()}) {
      std::string t = text(tag, v);
      EXPECT_LT(t.size(), 128u) << tag;
    }
  }
  // Tag 12 is not declared: the base class answers.
  String128 s{};
  EXPECT_NE(c->getParamStringByValue(12, 0.5, s), kResultOk);
  ParamValue out = 0;
  EXPECT_EQ(c->getParamValueByString(6, s, out), kResultFalse);
}

// Builds the controller's 12-byte state: the platform tag, then width and height as floats, in
// native byte order. The caller owns the stream and releases it.
vst3host::MemoryStream* controller_state(uint32_t tag, float w, float h) {
  auto* s = new vst3host::MemoryStream;
  s->bytes.resize(12);
  std::memcpy(s->bytes.data(), &tag, 4);
  std::memcpy(s->bytes.data() + 4, &w, 4);
  std::memcpy(s->bytes.data() + 8, &h, 4);
  s->position = 12;  // setState seeks to the start itself
  return s;
}

// The cases run on one controller and build on each other: the width of 500 from the first row
// must survive the late, foreign, non-finite and oversized states until the last row sets 364. A
// late or unusable size still answers kResultOk; only a foreign tag is refused.
TEST_F(ControllerShell, EditorSizeIsRestoredOnlyInTheFirstTwoSeconds) {
  const uint32_t own = orvt::vst3::platform_facts(orvt::vst3::kBuildPlatform).controller_state_tag;
  const uint32_t other = orvt::vst3::platform_facts(orvt::vst3::kBuildPlatform == Platform::windows
                                                         ? Platform::linux_x11
                                                         : Platform::windows)
                             .controller_state_tag;
  const float inf = std::numeric_limits<float>::infinity();
  struct Case {
    uint32_t ms, tag;
    float w, h;
    tresult result;
    float after_w;
    bool views_told;
  } cases[] = {
      {1500, own, 500, 700, kResultOk, 500, true},
      {2500, own, 600, 800, kResultOk, 500, false},
      {1999, other, 600, 800, kResultFalse, 500, false},  // the other platform's state
      {100, own, std::nanf(""), 700, kResultOk, 500, false},   // not finite: ignored
      {100, own, inf, 700, kResultOk, 500, false},
      {100, own, 5000, 700, kResultOk, 500, false},  // beyond the editor's limits
      {100, own, 364, 538, kResultOk, 364, true},
  };
  TestView* v = attached_view();
  for (const Case& k : cases) {
    // The clock also jumps backwards between rows, from 2500 to 1999 to 100. That works because
    // the window is judged at each setState.
    c->now_ms = k.ms;
    v->calls.clear();
    auto* s = controller_state(k.tag, k.w, k.h);
    EXPECT_EQ(c->setState(s), k.result) << k.ms;
    EXPECT_EQ(c->ui_width(), k.after_w) << k.ms;
    EXPECT_EQ(!v->calls.empty(), k.views_told) << k.ms;
    s->release();
  }
  EXPECT_EQ(c->setState(nullptr), kResultOk);
  // Twelve bytes are needed; a stream failing earlier is refused.
  auto* s = controller_state(own, 400, 600);
  // Cuts the data off after the tag and the width, so the height cannot be read. The clock still
  // stands at 100 ms, inside the window, so time is not the cause of the refusal.
  s->limit = 8;
  EXPECT_EQ(c->setState(s), kResultFalse);
  s->release();
  v->release();
}

// Runs both platform variants in one build, without initialize(). The two tags differ in a single
// digit, 0x8CAC4434 for Linux and 0x8CAC4436 for Windows, and a tag of 0 is refused by both.
TEST(ControllerShellPlatforms, EachBuildRefusesTheOtherBuildsState) {
  struct Case {
    uint32_t tag;
    tresult linux_result, windows_result;
  } cases[] = {{0x8CAC4434, kResultOk, kResultFalse}, {0x8CAC4436, kResultFalse, kResultOk}, {0, kResultFalse, kResultFalse}};
  auto* lc = new ClockedController<Platform::linux_x11>;
  auto* wc = new ClockedController<Platform::windows>;
  for (const Case& k : cases) {
    auto* s = controller_state(k.tag, 400, 600);
    EXPECT_EQ(lc->setState(s), k.linux_result);
    // The second controller can read the same stream without a rewind here, since each setState
    // seeks to the start.
    EXPECT_EQ(wc->setState(s), k.windows_result);
    s->release();
  }
  auto* out = new vst3host::MemoryStream;
  wc->getState(out);
  uint32_t tag = 0;
  std::memcpy(&tag, out->bytes.data(), 4);
  EXPECT_EQ(tag, 0x8CAC4436u);
  out->release();
  lc->release();
  wc->release();
}

// Tags 98 and 99 are not among the declared parameters. They carry the editor's width and height
// as plain sizes, not as values from 0 to 1, and getState writes them out behind the platform tag.
TEST_F(ControllerShell, EditorReportedSizeIsWrittenBack) {
  c->setParamNormalized(98, 420);
  c->setParamNormalized(99, 620);
  auto* s = new vst3host::MemoryStream;
  EXPECT_EQ(c->getState(s), kResultOk);
  ASSERT_EQ(s->bytes.size(), 12u);
  uint32_t tag;
  float w, h;
  std::memcpy(&tag, s->bytes.data(), 4);
  std::memcpy(&w, s->bytes.data() + 4, 4);
  std::memcpy(&h, s->bytes.data() + 8, 4);
  EXPECT_EQ(tag, orvt::vst3::platform_facts(orvt::vst3::kBuildPlatform).controller_state_tag);
  EXPECT_EQ(w, 420.0f);
  EXPECT_EQ(h, 620.0f);
  s->release();
}

// Width is held within 184 to 920 and height within 538 to 1076, both ends included. Finite values
// are clamped and accepted, while NaN and infinity are refused and leave that side as it was. So
// the order of rows matters: the NaN row expects 920 from the row before, and the -inf row expects
// its 700.
TEST_F(ControllerShell, EditorSizeTagsAreHeldWithinTheEditorsLimits) {
  const float inf = std::numeric_limits<float>::infinity();
  struct Case {
    double w, h;
    tresult result;
    float after_w, after_h;
  } cases[] = {
      {420, 620, kResultOk, 420, 620},
      {0, 0, kResultOk, 184, 538},
      {-1e30, -1e30, kResultOk, 184, 538},
      {1e30, 1e30, kResultOk, 920, 1076},
      {std::nan(""), 700, kResultFalse, 920, 700},  // the width is refused, the height taken
      {500, -inf, kResultFalse, 500, 700},
      {184, 538, kResultOk, 184, 538},
      {920, 1076, kResultOk, 920, 1076},
  };
  for (const Case& k : cases) {
    // Width and height are separate calls and both run, even when the first is refused; the two
    // results are folded into one below.
    const tresult rw = c->setParamNormalized(98, k.w), rh = c->setParamNormalized(99, k.h);
    EXPECT_EQ(rw == kResultOk && rh == kResultOk ? kResultOk : kResultFalse, k.result) << k.w << " x " << k.h;
    EXPECT_EQ(c->ui_width(), k.after_w) << k.w;
    EXPECT_EQ(c->ui_height(), k.after_h) << k.h;
    auto* s = new vst3host::MemoryStream;
    ASSERT_EQ(c->getState(s), kResultOk);
    float wh[2] = {};
    // Skips the four bytes of the tag.
    std::memcpy(wh, s->bytes.data() + 4, 8);
    EXPECT_EQ(wh[0], k.after_w);
    EXPECT_EQ(wh[1], k.after_h);
    s->release();
    // The view is created at the stored size in whole pixels.
    auto* v = static_cast<TestView*>(c->createView("editor"));
    ViewRect r{};
    v->getSize(&r);
    EXPECT_GT(r.getWidth(), 0);
    // The extra 1 leaves room for rounding after scaling by the display factor.
    EXPECT_LE(r.getWidth(), int32(920 * c->dpi_scale() + 1));
    EXPECT_LE(r.getHeight(), int32(1076 * c->dpi_scale() + 1));
    v->release();
  }
}

TEST_F(ControllerShell, StateIntoAStreamThatRefusesWritesIsAFailure) {
  auto* s = new vst3host::MemoryStream;
  s->failEverything = true;
  EXPECT_NE(c->getState(s), kResultOk);
  s->release();
}

// Five floats cover the first five tags in state order: 6, 0, 7, 1 and 4. All later ones go back
// to their defaults, which is why trim is moved to 0.9 first and must come back as 0.5.
TEST_F(ControllerShell, ComponentStateFillsDefaultsAfterTheLastReadValue) {
  auto* s = new vst3host::MemoryStream;
  std::vector<float> five = {0.1f, 0.2f, 0.3f, 0.4f, 0.6f};
  s->bytes.resize(20);
  std::memcpy(s->bytes.data(), five.data(), 20);
  // Leaves the stream at its end, so the values can only be read if the controller seeks to the
  // start itself.
  s->position = 20;
  c->setParamNormalized(14, 0.9);
  EXPECT_EQ(c->setComponentState(s), kResultOk);
  EXPECT_FLOAT_EQ(float(c->getParamNormalized(6)), 0.1f);
  EXPECT_FLOAT_EQ(float(c->getParamNormalized(0)), 0.2f);
  EXPECT_FLOAT_EQ(float(c->getParamNormalized(4)), 0.6f);
  EXPECT_EQ(c->getParamNormalized(8), 0.5);
  EXPECT_EQ(c->getParamNormalized(13), 1.0);
  EXPECT_EQ(c->getParamNormalized(14), 0.5);
  s->bytes.clear();
  EXPECT_EQ(c->setComponentState(s), kResultFalse);  // nothing readable: values stay
  EXPECT_FLOAT_EQ(float(c->getParamNormalized(6)), 0.1f);
  EXPECT_EQ(c->setComponentState(nullptr), kResultOk);
  s->release();
}

// Two different ranges are at work. The list announces 7 programs, yet getProgramName answers for
// 0 to 99 with generic numbered names. getPresetName uses the real records and clamps: -3 gives
// the first and 40 the last.
TEST_F(ControllerShell, ProgramListAndPresetNames) {
  EXPECT_EQ(c->getProgramListCount(), 1);
  ProgramListInfo info{};
  EXPECT_EQ(c->getProgramListInfo(1, info), kResultFalse);
  ASSERT_EQ(c->getProgramListInfo(0, info), kResultOk);
  EXPECT_EQ(info.id, 16);
  EXPECT_EQ(info.programCount, 7);
  EXPECT_EQ(vst3host::to_utf8(info.name), "Factory Presets");
  struct Case {
    int32 list, index;
    tresult result;
    const char* name;
  } cases[] = {{16, 0, kResultOk, "Factory Defaults"},
               {16, 3, kResultOk, "Factory Preset 03"},
               {16, 12, kResultOk, "Factory Preset 12"},
               {16, 99, kResultOk, "Factory Preset 99"},
               {16, -1, kResultFalse, ""},
               {16, 100, kResultFalse, ""},
               {16, INT32_MIN, kResultFalse, ""},
               {16, INT32_MAX, kResultFalse, ""},
               {15, 0, kResultFalse, ""}};
  for (const Case& k : cases) {
    String128 name{};
    EXPECT_EQ(c->getProgramName(k.list, k.index, name), k.result);
    EXPECT_EQ(vst3host::to_utf8(name), k.name);
  }
  char name[64];
  c->getPresetName(-3, name);
  EXPECT_STREQ(name, "Factory Defaults");
  c->getPresetName(40, name);
  EXPECT_STREQ(name, "06 Snare 02");
  c->getPresetName(3, name);
  EXPECT_STREQ(name, "03 Kick 01");
  EXPECT_EQ(sizeof(Controller::CPlugFactoryPreset), 128u);
  EXPECT_EQ(c->preset(3).values[10], 1.0f);  // fHFBell of "03 Kick 01"
  EXPECT_EQ(c->preset(3).values[13], 0.5f);  // fOutTrim stays at the default
}

// Only bus 0 with controller 7, MIDI's channel volume, is mapped, whatever the channel.
TEST_F(ControllerShell, ChannelVolumeOnBusZeroDrivesHfFrequency) {
  struct Case {
    int32 bus;
    int16 channel;
    int16 cc;
    tresult result;
  } cases[] = {{0, 9, 7, kResultOk}, {0, 0, 7, kResultOk}, {0, 9, 1, kResultFalse}, {1, 9, 7, kResultFalse}};
  for (const Case& k : cases) {
    // Starts at a value that is no tag, so a 0 afterwards must have been written by the call.
    ParamID id = 1234;
    EXPECT_EQ(c->getMidiControllerAssignment(k.bus, k.channel, k.cc, id), k.result);
    if (k.result == kResultOk) {
      EXPECT_EQ(id, 0u);
    }
  }
}

TEST_F(ControllerShell, AttachedViewsFollowEveryValueUntilRemovedOrDestroyed) {
  EXPECT_EQ(c->createView("other"), nullptr);
  EXPECT_EQ(c->createView(nullptr), nullptr);
  TestView* a = attached_view();
  TestView* b = attached_view();
  ASSERT_NE(a, b);
  EXPECT_EQ(c->view_count(), 2u);
  c->setParamNormalized(6, 0.25);
  EXPECT_EQ(a->value(6), 0.25f);
  EXPECT_EQ(b->value(6), 0.25f);
  c->setParamNormalized(97, 1.0);
  EXPECT_TRUE(a->greyed());
  c->setKnobMode(2);
  EXPECT_EQ(a->knob_mode(), 2);
  EXPECT_STREQ(b->info_text(), "Ctrl Mode - Linear");
  // Takes the view out of the controller's list but does not destroy it; the test still holds its
  // reference and can read the old value below.
  a->removed();
  EXPECT_EQ(c->view_count(), 1u);
  c->setParamNormalized(6, 0.75);
  EXPECT_EQ(a->value(6), 0.25f);
  // Released without removed(): the controller must forget it all the same.
  b->release();
  EXPECT_EQ(c->view_count(), 0u);
  // Would reach a destroyed view if the release of b had left its pointer in the controller's
  // list.
  c->setParamNormalized(6, 0.5);
  a->release();
}

// The panel is shared by the whole process: it appears with the first initialize() and goes with
// the last terminate(). The null check at the start therefore also needs every earlier test to
// have terminated its controllers.
TEST(ControllerShellPanel, EachControllerHoldsOnePanelReference) {
  auto* a = new Controller;
  auto* b = new Controller;
  ASSERT_EQ(DS49::UserControlPanel::Instance(false), nullptr);
  a->initialize(nullptr);
  b->initialize(nullptr);
  ASSERT_NE(DS49::UserControlPanel::Instance(false), nullptr);
  EXPECT_EQ(DS49::UserControlPanel::Instance(false)->ref_count(), 2);
  a->terminate();
  a->terminate();  // a second terminate drops nothing more
  EXPECT_EQ(DS49::UserControlPanel::Instance(false)->ref_count(), 1);
  b->terminate();
  EXPECT_EQ(DS49::UserControlPanel::Instance(false), nullptr);
  a->release();
  b->release();
}

}  // namespace
