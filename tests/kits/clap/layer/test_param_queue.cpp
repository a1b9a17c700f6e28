// Protects ParamQueue: capacity with one free slot, order across wrap-around, peek before pop,
// and a long two-thread run losing and reordering nothing.
#include <gtest/gtest.h>

#include <thread>

#include "kits/clap/param_queue.h"

namespace {

using clap_kit::ParamQueue;

clap_event_param_value_t edit(clap_id id, double value) {
  clap_event_param_value_t e{};
  e.header = {sizeof(e), 0, CLAP_CORE_EVENT_SPACE_ID, CLAP_EVENT_PARAM_VALUE, 0};
  e.param_id = id;
  e.value = value;
  return e;
}

TEST(ParamQueue, EmptyQueueHandsOutNothing) {
  ParamQueue<> q;
  EXPECT_TRUE(q.empty());
  EXPECT_EQ(q.size(), 0u);
  EXPECT_EQ(q.peek(), nullptr);
  clap_event_param_value_t out{};
  EXPECT_FALSE(q.try_pop(out));
  q.pop();  // harmless on an empty queue
  EXPECT_TRUE(q.empty());
}

TEST(ParamQueue, HoldsTwoHundredFiftyFiveAndRefusesTheNext) {
  ParamQueue<> q;
  static_assert(ParamQueue<>::capacity == 256);
  for (int i = 0; i < 255; ++i) ASSERT_TRUE(q.try_push(edit(i, i))) << i;
  EXPECT_EQ(q.size(), 255u);
  EXPECT_FALSE(q.try_push(edit(999, 0)));
  EXPECT_EQ(q.size(), 255u);
  q.pop();
  EXPECT_TRUE(q.try_push(edit(255, 255)));
  EXPECT_FALSE(q.try_push(edit(999, 0)));
  for (int i = 1; i <= 255; ++i) {
    clap_event_param_value_t e{};
    ASSERT_TRUE(q.try_pop(e));
    EXPECT_EQ(e.param_id, clap_id(i));
  }
  EXPECT_TRUE(q.empty());
}

// A refused push to the host leaves the entry at the head: peek sees the same one until pop.
TEST(ParamQueue, PeekKeepsTheOldestUntilPop) {
  ParamQueue<> q;
  q.try_push(edit(1, 0.1));
  q.try_push(edit(2, 0.2));
  const clap_event_param_value_t* a = q.peek();
  ASSERT_NE(a, nullptr);
  EXPECT_EQ(a->param_id, 1u);
  EXPECT_EQ(q.peek(), a);
  EXPECT_EQ(q.size(), 2u);
  q.pop();
  ASSERT_NE(q.peek(), nullptr);
  EXPECT_EQ(q.peek()->param_id, 2u);
  EXPECT_EQ(q.peek()->value, 0.2);
}

TEST(ParamQueue, KeepsOrderAcrossManyWrapArounds) {
  ParamQueue<clap_event_param_value_t, 8> q;
  uint32_t pushed = 0, popped = 0;
  for (int round = 0; round < 100; ++round) {
    const int n = 1 + round % 4;  // at most 3 wait from the round before: 7 fit
    for (int i = 0; i < n; ++i) ASSERT_TRUE(q.try_push(edit(pushed++, 0)));
    for (int i = 0; i < (round % 3 == 0 ? n : n - 1); ++i) {
      clap_event_param_value_t e{};
      ASSERT_TRUE(q.try_pop(e));
      ASSERT_EQ(e.param_id, popped++);
    }
    while (q.size() > 3) {
      clap_event_param_value_t e{};
      ASSERT_TRUE(q.try_pop(e));
      ASSERT_EQ(e.param_id, popped++);
    }
  }
  EXPECT_EQ(q.size(), pushed - popped);
}

// The editor thread fills while the audio thread drains and a host refuses every seventh push:
// every entry arrives once, whole and in order.
TEST(ParamQueue, TwoThreadsLoseAndReorderNothing) {
  constexpr uint32_t kCount = 200000;
  auto* q = new ParamQueue<>;
  std::thread producer([q] {
    for (uint32_t i = 0; i < kCount;) {
      if (q->try_push(edit(i, double(i) * 0.5))) ++i;
      else std::this_thread::yield();
    }
  });
  uint32_t expected = 0, refusals = 0, attempts = 0;
  bool torn = false, reordered = false;
  while (expected < kCount) {
    const clap_event_param_value_t* e = q->peek();
    if (!e) {
      std::this_thread::yield();
      continue;
    }
    if (++attempts % 7 == 0) {  // the host's list is full: try again next block
      ++refusals;
      continue;
    }
    if (e->param_id != expected) reordered = true;
    if (e->value != double(e->param_id) * 0.5 || e->header.size != sizeof(clap_event_param_value_t)) torn = true;
    q->pop();
    ++expected;
  }
  producer.join();
  EXPECT_FALSE(reordered);
  EXPECT_FALSE(torn);
  EXPECT_GT(refusals, 0u);
  EXPECT_TRUE(q->empty());
  delete q;
}

}  // namespace
