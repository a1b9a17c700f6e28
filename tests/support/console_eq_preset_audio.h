// The console EQ engine run directly as every format's shell drives it for a factory preset: what
// the format modules' preset-audio tests compare their hosts' recordings with.
#pragma once

#include <algorithm>

#include "dsp/common/lx_engine.h"
#include "dsp/console_eq/lfx.h"
#include "products/console_eq/console_eq_family.h"
#include "tests/support/host_recording.h"

namespace test_support {

// Defaults at construction; the preset from the second block on (a VST3 host carries the
// controller's edits of a preset chosen in block 0 into block 1, and the other hosts' tests send
// the preset's values with block 1). Preset columns: the ten knobs, the bells, Effect.
inline Audio console_eq_preset_directly(const Audio& in, int preset, bool black, int block) {
  using orvt::lx::console_eq::CLFx;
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
  const auto& p = orvt::products::console_eq::presets[preset].values;
  void (CLFx::*knobs[])(float) = {&CLFx::lxs_hf_freq_abs,  &CLFx::lxs_hmf_freq_abs, &CLFx::lxs_lmf_freq_abs,
                                  &CLFx::lxs_lf_freq_abs,  &CLFx::lxs_hmfQ_abs,     &CLFx::lxs_lmfQ_abs,
                                  &CLFx::lxs_hf_gain_abs,  &CLFx::lxs_hmf_gain_abs, &CLFx::lxs_lmf_gain_abs,
                                  &CLFx::lxs_lf_gain_abs};
  Audio out = in;
  const size_t frames = in.frames();
  for (size_t pos = 0, n_block = 0; pos < frames; pos += size_t(block), ++n_block) {
    if (n_block == 1) {
      for (int k = 0; k < 10; ++k) (e.*knobs[k])(p[k] * 10.0f);
      e.lxs_hf_bell(p[10] >= 0.5f);
      e.lxs_lf_bell(p[11] >= 0.5f);
      e.lxs_eq_in_value(p[12] >= 0.5f);
    }
    const int n = static_cast<int>(std::min<size_t>(size_t(block), frames - pos));
    e.lx_recalc_model();
    orvt::lx::lx_run_block(e, n, [&](int i) {
      const size_t at = pos + static_cast<size_t>(i);
      e.lx_prc(in.channels[0][at], in.channels[1][at], &out.channels[0][at], &out.channels[1][at]);
    });
  }
  return out;
}

}  // namespace test_support
