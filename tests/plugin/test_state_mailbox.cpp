// Protects the state mailbox: the audio side always takes a whole record, the newest one, and
// never waits, also while the other thread publishes without pause.
#include <gtest/gtest.h>

#include <array>
#include <atomic>
#include <thread>

#include "plugin/state_mailbox.h"

namespace {

using Record = std::array<int, 32>;

Record record_of(int n) {
  Record r;
  r.fill(n);
  return r;
}

TEST(StateMailbox, TakeGivesTheNewestRecordOnce) {
  orvt::plugin::StateMailbox<Record> box;
  EXPECT_EQ(box.take(), nullptr);
  box.publish(record_of(1));
  box.publish(record_of(2));
  const Record* r = box.take();
  ASSERT_NE(r, nullptr);
  EXPECT_EQ((*r)[0], 2);
  EXPECT_EQ(box.take(), nullptr);
  box.publish(record_of(3));
  r = box.take();
  ASSERT_NE(r, nullptr);
  EXPECT_EQ((*r)[31], 3);
}

TEST(StateMailbox, RecordsStayWholeAndInOrderUnderTwoThreads) {
  orvt::plugin::StateMailbox<Record> box;
  constexpr int kRecords = 200000;
  std::atomic<bool> done{false};
  std::thread writer([&] {
    for (int n = 1; n <= kRecords; ++n) box.publish(record_of(n));
    done.store(true, std::memory_order_release);
  });
  int last = 0, torn = 0, backwards = 0;
  for (;;) {
    const bool finished = done.load(std::memory_order_acquire);
    if (const Record* r = box.take()) {
      for (int v : *r) torn += v != (*r)[0];
      backwards += (*r)[0] <= last;
      last = (*r)[0];
    }
    if (finished) break;  // everything published is visible: the take above had the last one
  }
  writer.join();
  EXPECT_EQ(torn, 0);
  EXPECT_EQ(backwards, 0);
  EXPECT_EQ(last, kRecords);
}

}  // namespace
