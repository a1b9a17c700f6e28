// Host values, programs and chunks from one thread while another runs processReplacing: built
// with ThreadSanitizer, any data race between the host's threads and the audio thread fails the
// run. Afterwards the engine holds the latest values the host set.
#include <gtest/gtest.h>

#include <atomic>
#include <thread>

#include "tests/vst2/common/vst2_test_effect.h"

using namespace vst2_test;

namespace {

TEST(Vst2Race, HostThreadAgainstAudioThread) {
  Effect<> fx;
  const std::vector<uint8_t> bank = fx.chunk(false);
  fx.call(effSetProgram, 0, 6);
  const std::vector<uint8_t> preset = fx.chunk(true);
  std::atomic<bool> done{false};
  std::atomic<int> blocks{0};

  std::thread audio([&] {
    std::vector<float> l(256, 0.25f), r(256, -0.25f), ol(256), or_(256);
    float* in[] = {l.data(), r.data()};
    float* out[] = {ol.data(), or_.data()};
    while (!done.load(std::memory_order_acquire)) {
      fx.processReplacing(in, out, 130);  // the engine and its log are the audio thread's alone
      blocks.fetch_add(1, std::memory_order_relaxed);
    }
  });

  // Runs until the audio thread has run a good number of blocks alongside, however loaded the
  // machine is.
  for (int round = 0; round < 400 || blocks.load(std::memory_order_relaxed) < 200; ++round) {
    for (VstInt32 i = 0; i < 16; ++i) fx.setParameter(i, float(round % 10) * 0.1f);
    fx.call(effSetBypass, 0, round % 2);
    fx.call(effSetProgram, 0, round % 10);
    EXPECT_EQ(fx.load(round % 3 ? preset : bank, round % 3 != 0), 1);
    fx.setParameter(98, 400.0f);
    EXPECT_EQ(fx.chunk(false).size(), bank.size());
    if (round > 100000) break;  // a guard only; the audio thread runs within any sane time
  }
  fx.setParameter(6, 0.8f);
  fx.call(effSetBypass, 0, 0);
  done.store(true, std::memory_order_release);
  audio.join();

  fx.settle();
  EXPECT_EQ(fx.getParameter(6), 0.8f);
  EXPECT_EQ(fx.engine().last("hf_gain"), "8");
  EXPECT_EQ(fx.engine().last("eq_in"), fx.getParameter(13) >= 0.5f ? "on" : "off");
}

}  // namespace
