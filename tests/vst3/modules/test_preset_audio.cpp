// Protects the audio path end to end: each factory preset chosen through the controller, as
// vst3host plays it at 48 kHz, equals the console EQ engine run directly, bit for bit.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "dsp/common/lx_engine.h"
#include "dsp/console_eq/lfx.h"
#include "tools/hosts/vst3host/signal.h"
#include "tools/hosts/vst3host/wav_file.h"
#include "vst3/console_eq/console_eq_tables.h"

namespace {

using orvt::lx::console_eq::CLFx;
using Tables = orvt::vst3::console_eq::Tables<CLFx, false>;

constexpr double kRate = 48000.0;
constexpr int kBlock = 512;
constexpr double kSeconds = 0.25;

// The engine as the shell drives it: defaults at construction; the preset arrives with the
// second block, since the host carries the controller's edits into the block after the one
// in which the preset was chosen.
vst3host::Audio run_directly(const vst3host::Audio& in, int preset, bool black) {
  CLFx e;
  e.lx_srate(48000.0f);
  e.lxs_eq_in_value(true);
  e.lxs_hf_bell(false);
  e.lxs_lf_bell(false);
  e.lxs_black(black);
  for (auto set : {&CLFx::lxs_hf_freq_abs, &CLFx::lxs_hf_gain_abs, &CLFx::lxs_hmf_freq_abs, &CLFx::lxs_hmf_gain_abs,
                   &CLFx::lxs_hmfQ_abs, &CLFx::lxs_lmf_freq_abs, &CLFx::lxs_lmf_gain_abs, &CLFx::lxs_lmfQ_abs,
                   &CLFx::lxs_lf_freq_abs, &CLFx::lxs_lf_gain_abs})
    (e.*set)(5.0f);
  e.lxs_out_trim(0.0f);
  e.lxs_phase(false);
  e.lx_init();
  // Preset columns are tags 0..11 and 13.
  const auto& p = Tables::presets[preset].values;
  void (CLFx::*knobs[])(float) = {&CLFx::lxs_hf_freq_abs,  &CLFx::lxs_hmf_freq_abs, &CLFx::lxs_lmf_freq_abs,
                                  &CLFx::lxs_lf_freq_abs,  &CLFx::lxs_hmfQ_abs,     &CLFx::lxs_lmfQ_abs,
                                  &CLFx::lxs_hf_gain_abs,  &CLFx::lxs_hmf_gain_abs, &CLFx::lxs_lmf_gain_abs,
                                  &CLFx::lxs_lf_gain_abs};
  vst3host::Audio out = in;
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

struct Product {
  const char* bundle;
  const char* code;
  bool black;
};

TEST(PresetAudio, EveryFactoryPresetThroughTheHostEqualsTheEngine) {
  vst3host::Audio input;
  ASSERT_TRUE(vst3host::make_signal("pink", kRate, static_cast<size_t>(kSeconds * kRate), input));
  for (const Product& product : {Product{ORVT_EA_BUNDLE, "ORV731EA", false}, Product{ORVT_EB_BUNDLE, "ORV731EB", true}}) {
    for (int preset = 0; preset < 7; ++preset) {
      const std::string wav = std::string(ORVT_SCRATCH) + "/preset_" + product.code + "_" + std::to_string(preset) + ".wav";
      char cmd[2048];
      // The preset value i/7 selects preset i (and 1.0 the last).
      std::snprintf(cmd, sizeof(cmd),
                    "%s '%s' --process --signal pink --rate 48000 --block %d --seconds %g --set 16=%.17g --out '%s' "
                    ">/dev/null",
                    ORVT_VST3HOST, product.bundle, kBlock, kSeconds, preset == 6 ? 1.0 : preset / 7.0, wav.c_str());
      ASSERT_EQ(std::system(cmd), 0) << cmd;
      vst3host::Audio host;
      std::string error;
      ASSERT_TRUE(vst3host::read_wav(wav, host, error)) << error;
      const vst3host::Audio direct = run_directly(input, preset, product.black);
      ASSERT_EQ(host.channels.size(), 2u);
      ASSERT_EQ(host.frames(), direct.frames());
      for (int ch = 0; ch < 2; ++ch) {
        size_t first_diff = direct.frames();
        for (size_t i = 0; i < direct.frames() && first_diff == direct.frames(); ++i)
          if (std::memcmp(&host.channels[ch][i], &direct.channels[ch][i], 4) != 0) first_diff = i;
        EXPECT_EQ(first_diff, direct.frames()) << product.code << " preset " << preset << " channel " << ch;
      }
      std::remove(wav.c_str());
    }
  }
}

}  // namespace
