// A stand-in for the console EQ engine that records every call a format's shell makes: each
// setter with its value, the set-up calls, "recalc_model" and "recalc N" for each run piece.
#pragma once

#include "tests/support/call_recorder.h"

namespace test_support {

class RecordingEngine : public Recorder {
 public:
  void lxs_hf_freq_abs(float v) { num("hf_freq", v); }
  void lxs_hf_gain_abs(float v) { num("hf_gain", v); }
  void lxs_hmf_freq_abs(float v) { num("hmf_freq", v); }
  void lxs_hmf_gain_abs(float v) { num("hmf_gain", v); }
  void lxs_hmfQ_abs(float v) { num("hmfQ", v); }
  void lxs_lmf_freq_abs(float v) { num("lmf_freq", v); }
  void lxs_lmf_gain_abs(float v) { num("lmf_gain", v); }
  void lxs_lmfQ_abs(float v) { num("lmfQ", v); }
  void lxs_lf_freq_abs(float v) { num("lf_freq", v); }
  void lxs_lf_gain_abs(float v) { num("lf_gain", v); }
  void lxs_out_trim(float v) { num("out_trim", v); }
  void lxs_eq_in_value(bool on) { flag("eq_in", on); }
  void lxs_phase(bool on) { flag("phase", on); }
  void lxs_black(bool on) { flag("black", on); }
  void lxs_hf_bell(bool on) { flag("hf_bell", on); }
  void lxs_lf_bell(bool on) { flag("lf_bell", on); }
  void lx_srate(float fs) { num("srate", fs); }
  void lx_init() { log.push_back("init"); }
  void lx_recalc_model() { log.push_back("recalc_model"); }
  // Left out = 2 L + R / 2, right out = 3 R: each output shows which inputs reached it.
  void lx_prc(float l, float r, float* out_l, float* out_r) noexcept {
    ++prc_calls;
    *out_l = 2.0f * l + 0.5f * r;
    *out_r = 3.0f * r;
  }
};

}  // namespace test_support
