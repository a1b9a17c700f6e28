// A stand-in for the console EQ engine that records every call a format's shell makes: each
// setter with its value, the set-up calls, "recalc_model" and "recalc N" for each run piece.
#pragma once

#include <cstdio>
#include <string>
#include <vector>

namespace test_support {

class RecordingEngine {
 public:
  std::vector<std::string> log;
  int prc_calls = 0;

  void lxs_hf_freq_abs(float v) { rec("hf_freq", v); }
  void lxs_hf_gain_abs(float v) { rec("hf_gain", v); }
  void lxs_hmf_freq_abs(float v) { rec("hmf_freq", v); }
  void lxs_hmf_gain_abs(float v) { rec("hmf_gain", v); }
  void lxs_hmfQ_abs(float v) { rec("hmfQ", v); }
  void lxs_lmf_freq_abs(float v) { rec("lmf_freq", v); }
  void lxs_lmf_gain_abs(float v) { rec("lmf_gain", v); }
  void lxs_lmfQ_abs(float v) { rec("lmfQ", v); }
  void lxs_lf_freq_abs(float v) { rec("lf_freq", v); }
  void lxs_lf_gain_abs(float v) { rec("lf_gain", v); }
  void lxs_out_trim(float v) { rec("out_trim", v); }
  void lxs_eq_in_value(bool on) { rec("eq_in", on); }
  void lxs_phase(bool on) { rec("phase", on); }
  void lxs_black(bool on) { rec("black", on); }
  void lxs_hf_bell(bool on) { rec("hf_bell", on); }
  void lxs_lf_bell(bool on) { rec("lf_bell", on); }
  void lx_srate(float fs) { rec("srate", fs); }
  void lx_init() { log.push_back("init"); }
  void lx_clear() { log.push_back("clear"); }
  void lx_recalc_model() { log.push_back("recalc_model"); }
  void lx_recalc(int n) { log.push_back("recalc " + std::to_string(n)); }
  // Left out = 2 L + R / 2, right out = 3 R: each output shows which inputs reached it.
  void lx_prc(float l, float r, float* out_l, float* out_r) noexcept {
    ++prc_calls;
    *out_l = 2.0f * l + 0.5f * r;
    *out_r = 3.0f * r;
  }

  // The last value a setter received, as text ("" when never called).
  std::string last(const std::string& name) const {
    for (auto it = log.rbegin(); it != log.rend(); ++it)
      if (it->rfind(name + " ", 0) == 0) return it->substr(name.size() + 1);
    return "";
  }

 private:
  void rec(const char* name, float v) {
    char b[64];
    std::snprintf(b, sizeof(b), "%s %g", name, double(v));
    log.push_back(b);
  }
  void rec(const char* name, bool v) { log.push_back(std::string(name) + (v ? " on" : " off")); }
};

}  // namespace test_support
