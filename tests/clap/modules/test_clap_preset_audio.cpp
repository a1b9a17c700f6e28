// Protects the audio path end to end: each factory program, sent by claphost as parameter events
// at 48 kHz, equals the console EQ engine run directly and the VST3 module given the same preset,
// bit for bit.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "clap/console_eq/console_eq_tables.h"
#include "dsp/common/lx_engine.h"
#include "dsp/console_eq/lfx.h"
#include "tools/hosts/common/signal.h"
#include "tools/hosts/common/wav_file.h"

namespace {

using orvt::lx::console_eq::CLFx;
using Tables = orvt::clap::console_eq::Tables<CLFx, false>;
using host_common::Audio;

constexpr double kRate = 48000.0;
constexpr int kBlock = 512;
constexpr double kSeconds = 0.25;

// The engine as both shells drive it: defaults at construction, the preset from the second
// block on (the VST3 host carries a preset chosen in block 0 into block 1).
Audio run_directly(const Audio& in, int preset, bool black) {
  CLFx e;
  e.lx_srate(48000.0f);
  e.lxs_eq_in_value(true);
  e.lxs_hf_bell(false);
  e.lxs_lf_bell(false);
  e.lxs_black(black);
  for (auto set : {&CLFx::lxs_hf_freq_abs, &CLFx::lxs_hf_gain_abs, &CLFx::lxs_hmf_freq_abs, &CLFx::lxs_hmf_gain_abs,
                   &CLFx::lxs_hmfQ_abs, &CLFx::lxs_lmf_freq_abs, &CLFx::lxs_lmf_gain_abs, &CLFx::lxs_lmfQ_abs,
                   &CLFx::lxs_lf_gain_abs, &CLFx::lxs_lf_freq_abs})
    (e.*set)(5.0f);
  e.lxs_out_trim(0.0f);
  e.lxs_phase(false);
  e.lx_init();
  const auto& p = Tables::presets[preset].values;
  void (CLFx::*knobs[])(float) = {&CLFx::lxs_hf_freq_abs,  &CLFx::lxs_hmf_freq_abs, &CLFx::lxs_lmf_freq_abs,
                                  &CLFx::lxs_lf_freq_abs,  &CLFx::lxs_hmfQ_abs,     &CLFx::lxs_lmfQ_abs,
                                  &CLFx::lxs_hf_gain_abs,  &CLFx::lxs_hmf_gain_abs, &CLFx::lxs_lmf_gain_abs,
                                  &CLFx::lxs_lf_gain_abs};
  Audio out = in;
  const size_t frames = in.frames();
  for (size_t pos = 0, block = 0; pos < frames; pos += kBlock, ++block) {
    if (block == 1) {
      for (int k = 0; k < 10; ++k) (e.*knobs[k])(p[k] * 10.0f);
      e.lxs_hf_bell(p[10] >= 0.5f);
      e.lxs_lf_bell(p[11] >= 0.5f);
      e.lxs_eq_in_value(p[12] >= 0.5f);
    }
    const int n = static_cast<int>(std::min<size_t>(kBlock, frames - pos));
    e.lx_recalc_model();
    orvt::lx::lx_run_block(e, n, [&](int i) {
      const size_t at = pos + static_cast<size_t>(i);
      e.lx_prc(in.channels[0][at], in.channels[1][at], &out.channels[0][at], &out.channels[1][at]);
    });
  }
  return out;
}

Audio run_command(const std::string& cmd, const std::string& wav) {
  EXPECT_EQ(std::system(cmd.c_str()), 0) << cmd;
  Audio a;
  std::string error;
  EXPECT_TRUE(host_common::read_wav(wav, a, error)) << error;
  std::remove(wav.c_str());
  return a;
}

// The first sample where two recordings differ in any bit, or the length.
size_t first_difference(const Audio& a, const Audio& b, int ch) {
  const size_t n = std::min(a.frames(), b.frames());
  for (size_t i = 0; i < n; ++i)
    if (std::memcmp(&a.channels[ch][i], &b.channels[ch][i], 4) != 0) return i;
  return a.frames() == b.frames() ? n : 0;
}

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
      const Audio clap = run_command(std::string(ORVT_CLAPHOST) + " '" + ORVT_DIST + "/" + product.code + ".clap'" +
                                         common + sets + " --out '" + base + ".clap.wav' >/dev/null",
                                     base + ".clap.wav");
      char vst3_set[64];
      std::snprintf(vst3_set, sizeof vst3_set, " --set 16=%.17g", preset == 6 ? 1.0 : preset / 7.0);
      const Audio vst3 = run_command(std::string(ORVT_VST3HOST) + " '" + ORVT_DIST + "/" + product.code + ".vst3'" +
                                         common + vst3_set + " --out '" + base + ".vst3.wav' >/dev/null",
                                     base + ".vst3.wav");
      const Audio direct = run_directly(input, preset, product.black);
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
