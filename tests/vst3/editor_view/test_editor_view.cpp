// Protects the VST3 editor view's binding without a window: platform types, size checks and
// reports, the editor's own size requests under each way hosts answer them, the preset index
// read at open, preset steps through the controller, and updates.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <string>

#include "tests/vst3/common/recording_engine.h"
#include "tools/hosts/vst3host/host_objects.h"
#include "vst3/common/plug_controller.h"
#include "vst3/common/plug_editor_view.h"

namespace {

using namespace Steinberg;
using namespace Steinberg::Vst;
using View = orvt::vst3::PlugEditorView<shell_test::TestProduct>;
using Controller = orvt::vst3::PlugController<shell_test::TestProduct, View>;

struct EditorView : ::testing::Test {
  vst3host::HostApplication* app = new vst3host::HostApplication;
  vst3host::ComponentHandler* handler = new vst3host::ComponentHandler;
  Controller* c = new Controller;
  View* v = nullptr;
  void SetUp() override {
    ASSERT_EQ(c->initialize(static_cast<IHostApplication*>(app)), kResultOk);
    c->setComponentHandler(handler);
    v = static_cast<View*>(c->createView("editor"));
  }
  void TearDown() override {
    v->release();
    c->terminate();
    c->release();
    handler->release();
    app->release();
  }
  // The size the controller stores from tags 98 and 99 (its state ends with it).
  std::pair<float, float> stored_size() {
    auto* s = new vst3host::MemoryStream;
    EXPECT_EQ(c->getState(s), kResultOk);
    float wh[2] = {};
    if (s->bytes.size() >= 8) std::memcpy(wh, s->bytes.data() + s->bytes.size() - 8, 8);
    s->release();
    return {wh[0], wh[1]};
  }
};

TEST_F(EditorView, PlatformTypeIsExactlyTheBuildsOwn) {
#ifdef _WIN32
  const char* mine = "HWND";
  const char* other = "X11EmbedWindowID";
#else
  const char* mine = "X11EmbedWindowID";
  const char* other = "HWND";
#endif
  EXPECT_EQ(v->isPlatformTypeSupported(mine), kResultTrue);
  EXPECT_EQ(v->isPlatformTypeSupported((std::string(mine) + "X").c_str()), kInvalidArgument);
  EXPECT_EQ(v->isPlatformTypeSupported(other), kInvalidArgument);
  EXPECT_EQ(v->isPlatformTypeSupported(nullptr), kInvalidArgument);
}

TEST_F(EditorView, AttachingToAWindowOfAnotherKindOrNoneFails) {
#ifdef _WIN32
  const char* other = "X11EmbedWindowID";
#else
  const char* other = "HWND";
#endif
  static int parent;
  struct Case {
    void* parent;
    const char* type;
  } cases[] = {{&parent, other}, {&parent, nullptr}, {nullptr, orvt::vst3::kEditorPlatformType}, {nullptr, nullptr}};
  for (const Case& k : cases) {
    EXPECT_NE(v->attached(k.parent, k.type), kResultOk) << (k.type ? k.type : "null") << " " << k.parent;
    EXPECT_FALSE(v->isAttached());
    EXPECT_EQ(c->view_count(), 0u);
  }
}

TEST_F(EditorView, SizeCheckAndReports) {
  ViewRect r{};
  EXPECT_EQ(v->getSize(&r), kResultOk);
  EXPECT_EQ(r.getWidth(), 364);
  EXPECT_EQ(r.getHeight(), 538);
  EXPECT_EQ(v->canResize(), kResultTrue);
  struct Case {
    int w, h, cw, ch;
  } cases[] = {{100, 100, 184, 538}, {2000, 2000, 920, 1076}, {500, 700, 500, 700}};
  for (const Case& k : cases) {
    ViewRect q{10, 20, 10 + k.w, 20 + k.h};
    EXPECT_EQ(v->checkSizeConstraint(&q), kResultTrue);
    EXPECT_EQ(q.left, 10);
    EXPECT_EQ(q.getWidth(), k.cw);
    EXPECT_EQ(q.getHeight(), k.ch);
  }
  ViewRect big{0, 0, 500, 700};
  EXPECT_EQ(v->onSize(&big), kResultOk);
  EXPECT_EQ(stored_size(), std::make_pair(500.0f, 700.0f));
  EXPECT_EQ(v->getSize(&r), kResultOk);
  EXPECT_EQ(r.getWidth(), 500);
}

// A host's frame answering the view's resize requests the way some host does; its window is
// only a size here.
class ResizingFrame : public FObject, public IPlugFrame {
 public:
  enum class Way {
    compare,    // resizes only when getSize differs from the request, then onSize
    no_onsize,  // resizes and answers kResultTrue, never calling onSize
    refuse,     // answers kResultFalse and keeps its window
  };
  explicit ResizingFrame(Way way) : _way(way) {}
  tresult PLUGIN_API queryInterface(const TUID iid, void** obj) override {
    if (query_as<IPlugFrame>(iid, obj, this)) return kResultOk;
    *obj = nullptr;
    return kNoInterface;
  }
  uint32 PLUGIN_API addRef() override { return FObject::addRef(); }
  uint32 PLUGIN_API release() override { return FObject::release(); }
  tresult PLUGIN_API resizeView(IPlugView* view, ViewRect* r) override {
    if (_way == Way::refuse) return kResultFalse;
    ViewRect now{};
    view->getSize(&now);
    if (_way == Way::compare && now.getWidth() == r->getWidth() && now.getHeight() == r->getHeight())
      return kResultTrue;
    w = r->getWidth();
    h = r->getHeight();
    if (_way == Way::compare) {
      ViewRect given = *r;
      view->onSize(&given);
    }
    return kResultTrue;
  }
  int w = 364, h = 538;  // the host's window

 private:
  Way _way;
};

// The editor asks for a size by its corner (two motions and the release, 40 pixels each way)
// or by the controller restoring a saved size; whatever the host makes of it, the host's
// window, the view, the editor and the size the controller keeps agree at the end. Without a
// frame there is nobody to ask and the editor takes the size at once.
TEST_F(EditorView, OwnSizeRequestsEndAtTheHostsWindowSize) {
  using Way = ResizingFrame::Way;
  enum class By { corner, restore };
  struct Case {
    bool framed;
    Way way;
    By by;
    int w, h;              // the size everything ends at
    int stored_w, stored_h;
  } cases[] = {
      {true, Way::compare, By::corner, 404, 578, 404, 578},
      {true, Way::compare, By::restore, 500, 700, 500, 700},
      {true, Way::no_onsize, By::corner, 404, 578, 404, 578},
      {true, Way::no_onsize, By::restore, 500, 700, 500, 700},
      {true, Way::refuse, By::corner, 364, 538, 364, 538},
      // The controller took the saved size before it asked: the next editor opens at it.
      {true, Way::refuse, By::restore, 364, 538, 500, 700},
      {false, Way::compare, By::corner, 404, 578, 404, 578},
  };
  static int parent;
  for (const Case& k : cases) {
    static const char* const kWays[] = {"compares", "never calls onSize", "refuses"};
    SCOPED_TRACE(testing::Message() << (k.framed ? kWays[int(k.way)] : "no frame")
                                    << (k.by == By::corner ? ", corner" : ", restore"));
    auto* view = static_cast<View*>(c->createView("editor"));
    auto* frame = new ResizingFrame(k.way);
    if (k.framed) view->setFrame(frame);
    ASSERT_EQ(view->attached(&parent, orvt::vst3::kEditorPlatformType), kResultOk);  // no engine: no window
    if (k.by == By::corner) {
      orvt::editor::PanelEditor& ed = view->editor();
      const int left = orvt::editor::kPlatformButtons.left;
      ed.button_press_handler(363, 537, left);
      ed.motion_notify_handler(383, 557);
      ed.motion_notify_handler(403, 577);
      ed.button_release_handler(403, 577, left);
    } else {
      auto* s = new vst3host::MemoryStream;
      ASSERT_EQ(c->getState(s), kResultOk);
      ASSERT_EQ(s->bytes.size(), 12u);
      const float wh[2] = {500.0f, 700.0f};
      std::memcpy(s->bytes.data() + 4, wh, sizeof wh);
      EXPECT_EQ(c->setState(s), kResultOk);
      s->release();
    }
    ViewRect r{};
    view->getSize(&r);
    if (k.framed) {
      EXPECT_EQ(frame->w, k.w);
      EXPECT_EQ(frame->h, k.h);
    }
    EXPECT_EQ(r.getWidth(), k.w);
    EXPECT_EQ(r.getHeight(), k.h);
    EXPECT_EQ(view->editor().width(), k.w);
    EXPECT_EQ(view->editor().height(), k.h);
    EXPECT_EQ(stored_size(), std::make_pair(float(k.stored_w), float(k.stored_h)));
    view->removed();
    view->setFrame(nullptr);
    view->release();
    frame->release();
    c->setParamNormalized(orvt::vst3::kEditorWidthTag, 364.0);
    c->setParamNormalized(orvt::vst3::kEditorHeightTag, 538.0);
  }
}

TEST_F(EditorView, RectanglesWhoseExtentOrEdgeDoesNotFitAnIntAreRefused) {
  struct Case {
    ViewRect r;
  } cases[] = {
      {{INT32_MIN, 0, INT32_MAX, 538}},
      {{0, INT32_MIN, 364, INT32_MAX}},
      {{INT32_MIN, INT32_MIN, INT32_MAX, INT32_MAX}},
      {{INT32_MAX, 0, INT32_MIN, 538}},
  };
  for (const Case& k : cases) {
    ViewRect q = k.r;
    EXPECT_EQ(v->checkSizeConstraint(&q), kInvalidArgument) << k.r.left << ".." << k.r.right;
    EXPECT_EQ(q.right, k.r.right);
    EXPECT_EQ(q.bottom, k.r.bottom);
    EXPECT_EQ(v->onSize(&q), kInvalidArgument);
    ViewRect now{};
    v->getSize(&now);
    EXPECT_EQ(now.getWidth(), 364);
    EXPECT_EQ(now.getHeight(), 538);
  }
  // A fitting extent whose constrained edge would pass INT32_MAX.
  ViewRect edge{INT32_MAX - 10, 0, INT32_MAX, 538};
  EXPECT_EQ(v->checkSizeConstraint(&edge), kInvalidArgument);
  EXPECT_EQ(edge.right, INT32_MAX);
  ViewRect far{INT32_MAX - 2000, INT32_MAX - 2000, INT32_MAX - 1000, INT32_MAX - 1000};
  EXPECT_EQ(v->checkSizeConstraint(&far), kResultTrue);
  EXPECT_GT(far.getWidth(), 0);
  EXPECT_LE(far.getWidth(), 1000);
}

TEST_F(EditorView, PresetIndexAtOpenIsClampedToTheLastPreset) {
  c->setParamNormalized(16, 1.0);  // step count 7: min(7, 8) = 7, clamped to 6
  static int parent;
  v->attached(&parent, orvt::vst3::kEditorPlatformType);  // no toolkit engine here: the window stays closed
  EXPECT_FALSE(v->is_open());
  EXPECT_EQ(v->preset(), 6);
  v->removed();
}

TEST_F(EditorView, UpdatesReachTheMirrorsButNotThePresetTag) {
  v->update(6, 0.25);
  v->update(97, 0.75);
  v->update(16, 1.0);
  EXPECT_FLOAT_EQ(v->value(6), 0.25f);
  EXPECT_TRUE(v->greyed());
  EXPECT_FLOAT_EQ(v->value(16), 0.0f);
  v->update(97, 0.5);
  EXPECT_FALSE(v->greyed());  // greyed only above one half
}

TEST_F(EditorView, RightStepsPresetsThroughTheController) {
  orvt::editor::PanelEditor& ed = v->editor();
  ed.create_gui_objects();
  ed.init_editor();
  ed.control_update_right_button();  // the first press names the current preset
  EXPECT_STREQ(ed.displayed_text(), "Factory Defaults");
  handler->calls.clear();
  ed.control_update_right_button();
  EXPECT_EQ(v->preset(), 1);
  EXPECT_STREQ(ed.displayed_text(), "01 Acoustic");
  ASSERT_FALSE(handler->calls.empty());
  EXPECT_EQ(handler->calls.front(), "beginEdit(16)");
}

}  // namespace
