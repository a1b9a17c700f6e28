// Protects the hand-over of values from host threads to the editor: a post touches no widget,
// the tick applies it, the latest value of an id wins, and a long two-thread run loses nothing.
#include <atomic>
#include <thread>
#include <vector>

#include "tests/editor/editor_fixture.h"

namespace orvt::editor::test {
namespace {

TEST(EditorInbox, LatestValueWinsAndEachIdComesOnceInOrder) {
  EditorInbox<130> box;
  box.post(70, 0.1f);
  box.post(3, 0.2f);
  box.post(70, 0.9f);
  box.post(129, 0.5f);
  box.post(-1, 1.0f);   // outside: dropped
  box.post(130, 1.0f);  // outside: dropped
  std::vector<std::pair<int, float>> got;
  box.drain([&](int id, float v) { got.emplace_back(id, v); });
  EXPECT_EQ(got, (std::vector<std::pair<int, float>>{{3, 0.2f}, {70, 0.9f}, {129, 0.5f}}));
  EXPECT_FALSE(box.pending());
  got.clear();
  box.drain([&](int id, float v) { got.emplace_back(id, v); });
  EXPECT_TRUE(got.empty());
}

// A producer raises values 1..N on a few ids while the consumer drains: every id's values arrive
// in rising order, and the last drain ends on N for each.
TEST(EditorInbox, TwoThreadsLoseNoLatestValue) {
  constexpr int kIds[] = {0, 13, 64, 99};
  constexpr int kN = 200000;
  EditorInbox<100> box;
  std::atomic<bool> done{false};
  std::thread producer([&] {
    for (int n = 1; n <= kN; ++n)
      for (int id : kIds) box.post(id, float(n));
    done.store(true, std::memory_order_release);
  });
  float last[100] = {};
  bool rising = true;
  auto take = [&](int id, float v) {
    rising = rising && v >= last[id];
    last[id] = v;
  };
  while (!done.load(std::memory_order_acquire)) box.drain(take);
  producer.join();
  box.drain(take);
  EXPECT_TRUE(rising);
  for (int id : kIds) EXPECT_EQ(last[id], float(kN)) << id;
}

TEST_F(EditorFixture, PostedValuesWaitForTheTick) {
  const size_t knob = idx("_mHFGainControlKnob");
  std::thread host([&] {
    ed.post(6, 0.9f);
    ed.post(6, 1.0f);
    ed.post_host_bypass(1.0f);
  });
  host.join();
  EXPECT_FLOAT_EQ(ed.mirror(6), 0.5f);  // nothing touched yet
  EXPECT_FLOAT_EQ(ed.widget(knob).value, 50.0f);
  EXPECT_FALSE(ed.desaturated());
  ed.gui_update_handler();
  EXPECT_FLOAT_EQ(ed.mirror(6), 1.0f);
  EXPECT_FLOAT_EQ(ed.widget(knob).value, 100.0f);
  EXPECT_STREQ(ed.info_text(), "HF Gain 15.0 dB");
  EXPECT_TRUE(ed.desaturated());
  EXPECT_FLOAT_EQ(ed.mirror(97), 1.0f);
}

// An edit's own value may come back posted (a format whose set hands the value to post): it is
// taken over before the info line shows it, so the text is the edit's.
TEST_F(EditorFixture, AnEditsPostedValueIsShownAtOnce) {
  rec.post_back = true;
  const WidgetDef& b = ed.panel().widgets[idx("_mBypassSwitch")];
  ed.button_press_handler(wx(b.x + 10), b.y + 10, 1);
  EXPECT_STREQ(ed.displayed_text(), " Effect  Out");
  EXPECT_FLOAT_EQ(ed.mirror(13), 0.0f);
}

}  // namespace
}  // namespace orvt::editor::test
