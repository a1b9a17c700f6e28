// Protects the audio path end to end: each factory preset chosen through the controller, as
// vst3host plays it at 48 kHz, equals the console EQ engine run directly, bit for bit.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include "tests/support/console_eq_preset_audio.h"

namespace {

using test_support::Audio;

constexpr double kRate = 48000.0;
constexpr int kBlock = 512;
constexpr double kSeconds = 0.25;

struct Product {
  const char* bundle;
  const char* code;
  bool black;
};

TEST(PresetAudio, EveryFactoryPresetThroughTheHostEqualsTheEngine) {
  Audio input;
  ASSERT_TRUE(host_common::make_signal("pink", kRate, static_cast<size_t>(kSeconds * kRate), input));
  for (const Product& product : {Product{ORVT_EA_BUNDLE, "ORV731EA", false}, Product{ORVT_EB_BUNDLE, "ORV731EB", true}}) {
    for (int preset = 0; preset < 7; ++preset) {
      const std::string wav = std::string(ORVT_SCRATCH) + "/preset_" + product.code + "_" + std::to_string(preset) + ".wav";
      char cmd[2048];
      // The preset value i/7 selects preset i (and 1.0 the last).
      std::snprintf(cmd, sizeof(cmd),
                    "%s '%s' --process --signal pink --rate 48000 --block %d --seconds %g --set 16=%.17g --out '%s' "
                    ">/dev/null",
                    ORVT_VST3HOST, product.bundle, kBlock, kSeconds, preset == 6 ? 1.0 : preset / 7.0, wav.c_str());
      const Audio host = test_support::run_host(cmd, wav);
      const Audio direct = test_support::console_eq_preset_directly(input, preset, product.black, kBlock);
      ASSERT_EQ(host.channels.size(), 2u);
      ASSERT_EQ(host.frames(), direct.frames());
      for (int ch = 0; ch < 2; ++ch)
        EXPECT_EQ(test_support::first_difference(host, direct, ch), direct.frames())
            << product.code << " preset " << preset << " channel " << ch;
    }
  }
}

}  // namespace
