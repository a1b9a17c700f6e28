// Protects the audio path end to end: each factory preset of the bus compressor, console
// dynamics, plate reverb, channel EQ and channel compressor, chosen through the controller and
// played by vst3host at 48 kHz, equals the product's engine run directly, bit for bit.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <string>

#include "ULX/ulx_adapters/ULX_parameter_adapter.h"
#include "dsp/common/lx_engine.h"
#include "tests/support/host_recording.h"
#include "tools/hosts/vst3host/signal.h"
#include "tools/hosts/vst3host/wav_file.h"
#include "vst3/bus_compressor/bus_compressor_tables.h"
#include "vst3/channel_compressor/channel_compressor_tables.h"
#include "vst3/channel_eq/channel_eq_tables.h"
#include "vst3/console_dynamics/console_dynamics_tables.h"
#include "vst3/plate_reverb/plate_reverb_tables.h"

namespace {

// Each product namespace has a run function that hands run_directly an engine type, a row of its
// factory preset table and three callbacks: set up, apply a preset, process one sample pair. The
// Product table hides the engine types behind a common function signature, so one test can loop
// over all the products. For each preset the test renders the same input twice, once in a vst3host
// process and once on a fresh engine here, then compares both channels. Because the comparison is
// exact, block size, order of setter calls and float arithmetic here all have to mirror the host
// side.
constexpr double kRate = 48000.0;
// Used both for the direct loop and for the host's --block option; the two must agree, since the
// block length decides at which sample the preset takes effect.
constexpr int kBlock = 512;
// Gives 0.25 * 48000 = 12000 frames: 23 full blocks (11776 frames) and a last one of 224, so a
// partial block is covered too.
constexpr double kSeconds = 0.25;
const ULXParameterAdapter kAdapter;

// One product's engine, set up as its module sets it up at 48 kHz and given a preset's values
// (preset columns of its tables) from the second block on: the host carries the controller's
// edits into the block after the one in which the preset was chosen.
template <class E>
vst3host::Audio run_directly(const vst3host::Audio& in, const float* preset, const std::function<void(E&)>& setup,
                             const std::function<void(E&, const float*)>& apply,
                             const std::function<void(E&, float, float, float*, float*)>& prc) {
  E e;
  setup(e);
  // The copy gives the result the input's shape; channels 0 and 1 are then overwritten sample by
  // sample, while reading stays on the untouched input.
  vst3host::Audio out = in;
  const size_t frames = in.frames();
  for (size_t pos = 0, block = 0; pos < frames; pos += kBlock, ++block) {
    // Samples 0..511 run on the set-up values and the preset holds from sample 512. An input of
    // 512 frames or fewer would end before any preset was applied.
    if (block == 1) apply(e, preset);
    const int n = static_cast<int>(std::min<size_t>(kBlock, frames - pos));
    // The callback's index counts from the start of the block, so pos is added to reach the sample
    // in the whole signal.
    orvt::lx::lx_run_block(e, n, [&](int i) {
      const size_t at = pos + static_cast<size_t>(i);
      prc(e, in.channels[0][at], in.channels[1][at], &out.channels[0][at], &out.channels[1][at]);
    });
  }
  return out;
}

// The code names both the .vst3 bundle and the output file. Preset i is sent to parameter
// preset_tag as i / steps, so with 5 steps preset 4 is 0.8 and the value 1.0 is not reached.
struct Product {
  const char* code;
  unsigned preset_tag;
  int steps;
  int presets;
  std::function<vst3host::Audio(const vst3host::Audio&, int)> direct;
};

namespace bus {
using E = orvt::lx::bus_compressor::CLFx;
using T = orvt::vst3::bus_compressor::Tables<E>;
// The preset number indexes the table directly, so the count in the test's product list must not
// exceed the table's rows.
vst3host::Audio run(const vst3host::Audio& in, int preset) {
  return run_directly<E>(
      in, T::presets[preset].values,
      [](E& e) {
        e.lx_srate(48000.0f);
        e.lx_init();
        e.lxs_comp_in(true);
        e.lxs_threshold(5.0f);
        e.lxs_makeup(2.5f);
        e.lxs_attack(5);
        e.lxs_release(0);
        e.lxs_ratio(0);
        e.lxs_out_trim(0.0f);
        e.lxs_phase(false);
        e.lxs_hpf(false);
        e.lx_srate(48000.0f);  // the host's set-up takes the start values over
        e.lx_init();
      },
      [](E& e, const float* p) {  // threshold, make-up, attack, release, ratio, effect
        // Preset values are normalised to 0..1 and the engine's scale here is 0..10: 0.5 gives
        // 5.0, the threshold used in set-up.
        e.lxs_threshold(p[0] * 10.0f);
        e.lxs_makeup(p[1] * 10.0f);
        e.lxs_attack(kAdapter.paramToSwitch(p[2], 6));
        e.lxs_release(kAdapter.paramToSwitch(p[3], 5));
        e.lxs_ratio(kAdapter.paramToSwitch(p[4], 3));
        // Switches are stored as floats as well; exactly 0.5 already counts as on.
        e.lxs_comp_in(p[5] >= 0.5f);
      },
      [](E& e, float l, float r, float* ol, float* orr) {
        // The engine writes a meter value through this pointer on each call; only the audio is
        // compared, so it is dropped.
        float meter;
        e.lx_prc(l, r, ol, orr, &meter);
      });
}
}  // namespace bus

namespace dyn {
using E = orvt::lx::console_dynamics::CLFx;
using T = orvt::vst3::console_dynamics::Tables<E>;
vst3host::Audio run(const vst3host::Audio& in, int preset) {
  return run_directly<E>(
      in, T::presets[preset].values,
      [](E& e) {
        e.lx_srate(48000.0f);
        // Initialised here and again after the start values below, so the engine begins the first
        // block straight from an initialisation.
        e.lx_init();
        e.lxs_comp_in(true);
        // A braced list in a range-for needs one common element type, so all setters in it must
        // share a signature. That is why the knobs and the switches have separate loops. The
        // setters are called in list order.
        for (auto knob : {&E::lxs_comp_ratio_abs, &E::lxs_comp_threshold_abs, &E::lxs_comp_release_abs,
                          &E::lxs_exp_range_abs, &E::lxs_exp_threshold_abs, &E::lxs_exp_release_abs})
          (e.*knob)(0.0f);
        for (auto sw : {&E::lxs_comp_attack, &E::lxs_exp_attack, &E::lxs_exp_in, &E::lxs_dBRel, &E::lxs_easy_defeat,
                        &E::lxs_phase})
          (e.*sw)(false);
        e.lxs_out_trim(0.0f);
        e.lx_init();
      },
      [](E& e, const float* p) {  // tags 0..10
        e.lxs_comp_ratio_abs(p[0] * 10.0f);
        e.lxs_comp_threshold_abs(p[1] * 10.0f);
        e.lxs_comp_attack(p[2] >= 0.5f);
        e.lxs_comp_release_abs(p[3] * 10.0f);
        e.lxs_exp_range_abs(p[4] * 10.0f);
        e.lxs_exp_threshold_abs(p[5] * 10.0f);
        e.lxs_exp_attack(p[6] >= 0.5f);
        e.lxs_exp_release_abs(p[7] * 10.0f);
        e.lxs_exp_in(p[8] >= 0.5f);
        e.lxs_easy_defeat(p[9] >= 0.5f);
        e.lxs_comp_in(p[10] >= 0.5f);
      },
      [](E& e, float l, float r, float* ol, float* orr) {
        int c, x;
        e.lx_prc(l, r, ol, orr, &c, &x);
      });
}
}  // namespace dyn

namespace rev {
using E = orvt::lx::plate_reverb::CLFx;
using T = orvt::vst3::plate_reverb::Tables<E>;
vst3host::Audio run(const vst3host::Audio& in, int preset) {
  return run_directly<E>(
      in, T::presets[preset].values,
      [](E& e) {
        // Once as the module is made, once more in the host's set-up at the same rate.
        for (int setup = 0; setup < 2; ++setup) {
          // The rate goes in through lx_init, and the setters follow it in both passes. The last
          // calls before audio are therefore setters, whereas the other products end their set-up
          // with lx_init.
          e.lx_init(48000.0f);
          e.lxs_decay(0.0f);
          e.lxs_hf_damp(0.0f);
          e.lxs_wet_dry(50.0f);
          e.lxs_pre_delay(0.0f);
          e.lxs_width(50.0f);
          e.lxs_out_trim(0.0f);
          e.lxs_in_trim(0.0f);
          e.lxs_wet_only_switch(0.0f);
          e.lxs_kill_switch(0.0f);
          e.lxs_bypass_switch(1.0f);
        }
      },
      [](E& e, const float* p) {  // tags 0..9
        // Each control is range * value + minimum, with the zero minimum written out. The trims
        // have a minimum of -6, so 0.5 gives 12 * 0.5 - 6 = 0, the set-up value.
        e.lxs_decay(3.0f * p[0] + 0.0f);
        e.lxs_hf_damp(10.0f * p[1] + 0.0f);
        e.lxs_wet_dry(100.0f * p[2] + 0.0f);
        e.lxs_pre_delay(250.0f * p[3] + 0.0f);
        e.lxs_width(100.0f * p[4] + 0.0f);
        e.lxs_out_trim(12.0f * p[5] - 6.0f);
        e.lxs_in_trim(12.0f * p[6] - 6.0f);
        // The switches of this engine take the preset's float as it is, without the 0.5 threshold
        // applied for the other products.
        e.lxs_wet_only_switch(p[7]);
        e.lxs_kill_switch(p[8]);
        e.lxs_bypass_switch(p[9] * (1.0f - 0.0f));
      },
      [](E& e, float l, float r, float* ol, float* orr) { e.lx_prc(l, r, ol, orr); });
}
}  // namespace rev

namespace ceq {
using E = orvt::lx::channel_eq::CLFx;
using T = orvt::vst3::channel_eq::Tables<E>;
vst3host::Audio run(const vst3host::Audio& in, int preset) {
  return run_directly<E>(
      in, T::presets[preset].values,
      [](E& e) {
        e.lx_srate(48000.0f);
        e.lxs_eq_in_value(true);
        e.lxs_high_eq_gain(0.0f);
        // The frequency and Q start values are the middle position, 0.5, sent through the same
        // adapter calls as the preset values below, so both follow the same curve and rounding.
        e.lxs_high_eq_freq(kAdapter.paramToFreq(0.5f, 4000.0f, 8000.0f));
        e.lxs_mid_gain(0.0f);
        e.lxs_midQ(kAdapter.paramToLog(0.5f, 3.5f, 0.5f));
        e.lxs_mid_freq(kAdapter.paramToFreq(0.5f, 200.0f, 4000.0f));
        e.lxs_low_eq_gain(0.0f);
        e.lxs_low_eq_freq(kAdapter.paramToFreq(0.5f, 100.0f, 200.0f));
        // Trim, phase and HPF are not touched when a preset is applied, so these values last for
        // the whole run.
        e.lxs_out_trim(0.0f);
        e.lxs_phase(false);
        e.lxs_hpf(false);
        e.lx_init();
      },
      [](E& e, const float* p) {  // HF gain, LF gain, mid gain, HF Hz, LF Hz, mid Hz, Q, Effect; HPF not carried
        // The gains are centred on 0.5: the high and low bands span -15 to +15 and the mid band
        // -12 to +12.
        e.lxs_high_eq_gain(30.0f * p[0] - 15.0f);
        e.lxs_low_eq_gain(30.0f * p[1] - 15.0f);
        e.lxs_mid_gain(24.0f * p[2] - 12.0f);
        e.lxs_high_eq_freq(kAdapter.paramToFreq(p[3], 4000.0f, 8000.0f));
        e.lxs_low_eq_freq(kAdapter.paramToFreq(p[4], 100.0f, 200.0f));
        e.lxs_mid_freq(kAdapter.paramToFreq(p[5], 200.0f, 4000.0f));
        // The range ends go in descending order, 3.5 before 0.5, unlike in the paramToFreq calls;
        // keep them the same as in set-up.
        e.lxs_midQ(kAdapter.paramToLog(p[6], 3.5f, 0.5f));
        e.lxs_eq_in_value(p[7] >= 0.5f);
      },
      [](E& e, float l, float r, float* ol, float* orr) { e.lx_prc(l, r, ol, orr); });
}
}  // namespace ceq

namespace ccomp {
using E = orvt::lx::channel_compressor::CLFx;
using T = orvt::vst3::channel_compressor::Tables<E>;
vst3host::Audio run(const vst3host::Audio& in, int preset) {
  return run_directly<E>(
      in, T::presets[preset].values,
      [](E& e) {
        e.lx_srate(48000);
        // No preset column carries this value, so 40 applies to every preset.
        e.lxs_max_gr(40.0f);
        // The start values are written as the preset formulas with a normalised default filled in.
        // Simplifying them would alter the result: 18 * 0.333 - 6 is about -0.006, not 0.
        e.lxs_input_gain(18.0f * 0.333f - 6.0f);
        e.lxs_threshold(10.0f - 30.0f * 0.333f);
        e.lxs_attack(9.9f * 0.0f + 0.1f);
        e.lxs_decay(900.0f * 0.0f + 100.0f);
        e.lxs_ratio(9.0f * 0.0f * 0.0f + 1.0f);
        e.lxs_makeup(26.0f * 0.23f - 6.0f);
        e.lxs_comp_in(true);
        e.lxs_out_trim(0.0f);
        e.lxs_phase(false);
        e.lxs_hpf(false);
        e.lx_init();
      },
      [](E& e, const float* p) {  // tags 0..5 and Effect
        const float r = p[4];
        e.lxs_input_gain(18.0f * p[0] - 6.0f);
        e.lxs_threshold(10.0f - 30.0f * p[1]);
        e.lxs_attack(9.9f * p[2] + 0.1f);
        e.lxs_decay(900.0f * p[3] + 100.0f);
        // A square law gives finer control at low ratios: 0 gives 1, 0.5 gives 3.25 and 1 gives
        // 10.
        e.lxs_ratio(9.0f * r * r + 1.0f);
        e.lxs_makeup(26.0f * p[5] - 6.0f);
        e.lxs_comp_in(p[6] >= 0.5f);
      },
      [](E& e, float l, float r, float* ol, float* orr) {
        float aux, gain;
        e.lx_prc(l, r, ol, orr, &aux, &gain);
      });
}
}  // namespace ccomp

TEST(ProductsPresetAudio, EveryFactoryPresetThroughTheHostEqualsTheEngine) {
  vst3host::Audio input;
  ASSERT_TRUE(vst3host::make_signal("pink", kRate, static_cast<size_t>(kSeconds * kRate), input));
  // Scaling comes before the file is written, because the host reads the WAV while the direct run
  // uses this buffer. Equality also depends on the WAV round trip keeping every sample exactly.
  for (auto& ch : input.channels)
    for (float& s : ch) s *= 4.0f;  // hot enough to make the compressors work and the reverb clip
  const std::string in_wav = std::string(ORVT_SCRATCH) + "/products_preset_in.wav";
  std::string error;
  ASSERT_TRUE(vst3host::write_wav(in_wav, input, error)) << error;
  const Product products[] = {
      {"ORV753C1", 10, 5, 5, bus::run},  {"ORV742DA", 15, 7, 7, dyn::run},   {"ORV764R1", 11, 7, 7, rev::run},
      {"ORV731E1", 11, 6, 6, ceq::run},  {"ORV742D1", 11, 6, 6, ccomp::run},
  };
  for (const Product& product : products) {
    for (int preset = 0; preset < product.presets; ++preset) {
      const std::string wav = std::string(ORVT_SCRATCH) + "/preset_" + product.code + "_" + std::to_string(preset) + ".wav";
      // The preset value is printed with 17 significant digits, enough to bring back the same
      // double: preset 1 of 7 goes out as 0.14285714285714285.
      char cmd[2048];
      // The value i / steps selects preset i.
      std::snprintf(cmd, sizeof(cmd),
                    "%s '%s/%s.vst3' --process --in '%s' --block %d --set %u=%.17g --out '%s' >/dev/null", ORVT_VST3HOST,
                    ORVT_DIST, product.code, in_wav.c_str(), kBlock, product.preset_tag,
                    double(preset) / product.steps, wav.c_str());
      const vst3host::Audio host = test_support::run_host(cmd, wav);
      const vst3host::Audio direct = product.direct(input, preset);
      // Shape is asserted first because the comparison below reads channels 0 and 1 and takes the
      // frame count as its result for no difference.
      ASSERT_EQ(host.channels.size(), 2u);
      ASSERT_EQ(host.frames(), direct.frames());
      for (int ch = 0; ch < 2; ++ch)
        EXPECT_EQ(test_support::first_difference(host, direct, ch), direct.frames())
            << product.code << " preset " << preset << " channel " << ch;
    }
  }
  // Removed only after the loop, since every host run reads this one file.
  std::remove(in_wav.c_str());
}

}  // namespace
