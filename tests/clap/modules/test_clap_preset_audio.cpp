// Protects the audio path end to end: each factory program, sent by claphost as parameter events
// at 48 kHz, equals the console EQ engine run directly and the VST3 module given the same preset,
// bit for bit.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include "clap/console_eq/console_eq_tables.h"
#include "dsp/console_eq/lfx.h"
#include "tests/support/console_eq_preset_audio.h"

namespace {

using orvt::lx::console_eq::CLFx;
using Tables = orvt::clap::console_eq::Tables<CLFx, false>;
using test_support::Audio;
using test_support::first_difference;
using test_support::run_host;

constexpr double kRate = 48000.0;
constexpr int kBlock = 512;
constexpr double kSeconds = 0.25;

struct Product {
  const char* code;
  bool black;
};

TEST(ClapPresetAudio, EveryFactoryProgramEqualsTheEngineAndTheVst3Module) {
  Audio input;
  ASSERT_TRUE(host_common::make_signal("pink", kRate, static_cast<size_t>(kSeconds * kRate), input));
  for (const Product& product : {Product{"ORV731EA", false}, Product{"ORV731EB", true}}) {
    for (int preset = 0; preset < 7; ++preset) {
      const std::string base = std::string(ORVT_SCRATCH) + "/" + product.code + "_" + std::to_string(preset);
      std::string sets;
      for (size_t k = 0; k < std::size(Tables::preset_columns); ++k) {
        uint32_t id = 0;
        while (Tables::params[id].control != Tables::preset_columns[k]) ++id;
        char one[64];
        std::snprintf(one, sizeof one, " --set %u=%.9g@0:1", id, double(Tables::presets[preset].values[k]));
        sets += one;
      }
      const std::string common = " --process --signal pink --rate 48000 --block " + std::to_string(kBlock) +
                                 " --seconds " + std::to_string(kSeconds);
      const Audio clap = run_host(std::string(ORVT_CLAPHOST) + " '" + ORVT_DIST + "/" + product.code + ".clap'" +
                                         common + sets + " --out '" + base + ".clap.wav' >/dev/null",
                                     base + ".clap.wav");
      char vst3_set[64];
      std::snprintf(vst3_set, sizeof vst3_set, " --set 16=%.17g", preset == 6 ? 1.0 : preset / 7.0);
      const Audio vst3 = run_host(std::string(ORVT_VST3HOST) + " '" + ORVT_DIST + "/" + product.code + ".vst3'" +
                                         common + vst3_set + " --out '" + base + ".vst3.wav' >/dev/null",
                                     base + ".vst3.wav");
      const Audio direct = test_support::console_eq_preset_directly(input, preset, product.black, kBlock);
      ASSERT_EQ(clap.channels.size(), 2u);
      ASSERT_EQ(vst3.channels.size(), 2u);
      for (int ch = 0; ch < 2; ++ch) {
        EXPECT_EQ(first_difference(clap, direct, ch), direct.frames()) << product.code << " program " << preset;
        EXPECT_EQ(first_difference(clap, vst3, ch), direct.frames()) << product.code << " program " << preset;
      }
    }
  }
}

}  // namespace
