// A stand-in for the console EQ engine that records the setters and run pieces the CLAP shell
// hands it, and test products built from the console EQ's CLAP tables around it.
#pragma once

#include <cstdio>
#include <string>
#include <vector>

#include "clap/common/product_module_parts.h"
#include "clap/console_eq/console_eq_tables.h"

namespace clap_test {

class RecordingEngine {
 public:
  std::vector<std::string> log;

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
  void lx_recalc_model() { log.push_back("model"); }
  void lx_recalc(int n) { log.push_back("run " + std::to_string(n)); }
  // Left out = 2 L, right out = 3 R.
  void lx_prc(float l, float r, float* out_l, float* out_r) noexcept {
    *out_l = 2.0f * l;
    *out_r = 3.0f * r;
  }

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

struct ProductA : orvt::clap::console_eq::Tables<RecordingEngine, false>, orvt::clap::NoModuleHooks {};
struct ProductB : orvt::clap::console_eq::Tables<RecordingEngine, true>, orvt::clap::NoModuleHooks {};

}  // namespace clap_test
