// Stand-ins for the five engines that record every call the shell makes, and test products
// built from each product's tables around them.
#pragma once

#include "tests/support/call_recorder.h"
#include "vst3/bus_compressor/bus_compressor_tables.h"
#include "vst3/channel_compressor/channel_compressor_tables.h"
#include "vst3/channel_eq/channel_eq_tables.h"
#include "vst3/console_eq/console_eq_tables.h"
#include "vst3/console_dynamics/console_dynamics_tables.h"
#include "vst3/plate_reverb/plate_reverb_tables.h"

namespace products_test {

using test_support::Recorder;

// These classes take the engine's place as the template argument of a product's tables, so the
// shell's calls land in them by name at compile time. Setters write to the inherited log through
// num or flag, under a short name that the expected texts must use. lx_prc passes the samples to
// thru and then hands out whatever the test put in the public fields, which is how a test steers
// the meters. Identified adds the identity constants to the tables, giving a complete product
// type. The list at the end puts the same wrapper around the real engines.
class BusRecorder : public Recorder {
 public:
  float meter = 0.0f;  // what lx_prc hands out
  void lx_srate(float fs) { num("srate", fs); }
  void lx_init() { log.push_back("init"); }
  void lx_prc(float l, float r, float* ol, float* orr, float* m) noexcept {
    thru(l, r, ol, orr);
    *m = meter;
  }
  void lxs_threshold(float v) { num("threshold", v); }
  void lxs_makeup(float v) { num("makeup", v); }
  void lxs_out_trim(float v) { num("out_trim", v); }
  void lxs_attack(int p) { num("attack", p); }
  void lxs_release(int p) { num("release", p); }
  void lxs_ratio(int p) { num("ratio", p); }
  void lxs_comp_in(bool on) { flag("comp_in", on); }
  void lxs_hpf(bool on) { flag("hpf", on); }
  void lxs_phase(bool on) { flag("phase", on); }
};

class DynamicsRecorder : public Recorder {
 public:
  // Set by the test and handed out by lx_prc on each call; they keep their values until the test
  // changes them.
  int comp_leds = 0, exp_leds = 0;
  void lx_srate(float fs) { num("srate", fs); }
  void lx_init() { log.push_back("init"); }
  // c gets the compressor count and x the expander count. Both are int pointers, so the compiler
  // would not notice if they were swapped; different values in the two fields make a swap visible.
  void lx_prc(float l, float r, float* ol, float* orr, int* c, int* x) noexcept {
    thru(l, r, ol, orr);
    *c = comp_leds;
    *x = exp_leds;
  }
  // The log names leave out "_abs" and shorten some words: lxs_comp_threshold_abs is recorded as
  // "comp_thresh".
  void lxs_comp_ratio_abs(float v) { num("comp_ratio", v); }
  void lxs_comp_threshold_abs(float v) { num("comp_thresh", v); }
  void lxs_comp_release_abs(float v) { num("comp_rel", v); }
  void lxs_exp_range_abs(float v) { num("exp_range", v); }
  void lxs_exp_threshold_abs(float v) { num("exp_thresh", v); }
  void lxs_exp_release_abs(float v) { num("exp_rel", v); }
  void lxs_out_trim(float v) { num("out_trim", v); }
  void lxs_comp_attack(bool on) { flag("comp_attack", on); }
  void lxs_exp_attack(bool on) { flag("exp_attack", on); }
  // Logged as "hard_knee", not under the method's own name, so a search of the log for
  // "easy_defeat" finds nothing.
  void lxs_easy_defeat(bool on) { flag("hard_knee", on); }
  void lxs_exp_in(bool on) { flag("exp_in", on); }
  void lxs_dBRel(bool on) { flag("dBRel", on); }
  void lxs_comp_in(bool on) { flag("comp_in", on); }
  void lxs_phase(bool on) { flag("phase", on); }
};

class ReverbRecorder : public Recorder {
 public:
  bool clipped = false;      // what the next lxg_clip answers (and then forgets)
  bool allocation_ok = true;  // what lx_init answers
  // Takes the rate itself, so starting this engine leaves a single "init" entry with a number,
  // where the other recorders log "srate" and "init" separately. The call is logged even when
  // allocation_ok is false, which lets a test play a failed start.
  bool lx_init(float fs) {
    num("init", fs);
    return allocation_ok;
  }
  void lx_prc(float l, float r, float* ol, float* orr) noexcept { thru(l, r, ol, orr); }
  // Reading clears the flag: with clipped set to true, the first call answers true and the second
  // false. The call is not logged, so a test sees it only through its effect and through clipped
  // having gone back to false.
  bool lxg_clip() {
    bool c = clipped;
    clipped = false;
    return c;
  }
  void lxs_decay(float v) { num("decay", v); }
  void lxs_hf_damp(float v) { num("hf_damp", v); }
  void lxs_wet_dry(float v) { num("wet_dry", v); }
  void lxs_pre_delay(float v) { num("pre_delay", v); }
  void lxs_width(float v) { num("width", v); }
  void lxs_in_trim(float v) { num("in_trim", v); }
  void lxs_out_trim(float v) { num("out_trim", v); }
  // These three switches take a float and go through num, unlike the bool switches of the other
  // recorders, which go through flag.
  void lxs_wet_only_switch(float v) { num("wet_only", v); }
  void lxs_kill_switch(float v) { num("kill", v); }
  void lxs_bypass_switch(float v) { num("bypass", v); }
};

// Has no field to steer, because its lx_prc hands out audio only. Low and high band setters are
// logged with the prefixes "lf" and "hf".
class ChannelEqRecorder : public Recorder {
 public:
  void lx_srate(float fs) { num("srate", fs); }
  void lx_init() { log.push_back("init"); }
  void lx_prc(float l, float r, float* ol, float* orr) noexcept { thru(l, r, ol, orr); }
  void lxs_eq_in_value(bool on) { flag("eq_in", on); }
  void lxs_phase(bool on) { flag("phase", on); }
  void lxs_hpf(bool on) { flag("hpf", on); }
  void lxs_low_eq_gain(float v) { num("lf_gain", v); }
  void lxs_high_eq_gain(float v) { num("hf_gain", v); }
  void lxs_low_eq_freq(float v) { num("lf_freq", v); }
  void lxs_high_eq_freq(float v) { num("hf_freq", v); }
  void lxs_mid_gain(float v) { num("mid_gain", v); }
  void lxs_mid_freq(float v) { num("mid_freq", v); }
  void lxs_midQ(float v) { num("midQ", v); }
  void lxs_out_trim(float v) { num("out_trim", v); }
};

class ChannelCompRecorder : public Recorder {
 public:
  float gain = 1.0f;  // what lx_prc hands out
  // The rate is an int here, while the other recorders take a float, so a fractional rate loses
  // its fraction before it is logged.
  void lx_srate(int fs) { num("srate", fs); }
  void lx_init() { log.push_back("init"); }
  // Both extra outputs are written on each call, so the caller never reads an unset value; aux is
  // fixed at 0 and only g follows the test. As the function is noexcept, an exception out of thru
  // would end the process.
  void lx_prc(float l, float r, float* ol, float* orr, float* aux, float* g) noexcept {
    thru(l, r, ol, orr);
    *aux = 0.0f;
    *g = gain;
  }
  void lxs_input_gain(float v) { num("in_gain", v); }
  void lxs_threshold(float v) { num("threshold", v); }
  void lxs_attack(float v) { num("attack", v); }
  void lxs_decay(float v) { num("decay", v); }
  void lxs_ratio(float v) { num("ratio", v); }
  void lxs_makeup(float v) { num("makeup", v); }
  void lxs_out_trim(float v) { num("out_trim", v); }
  void lxs_max_gr(float v) { num("max_gr", v); }
  void lxs_comp_in(bool on) { flag("comp_in", on); }
  void lxs_phase(bool on) { flag("phase", on); }
  void lxs_hpf(bool on) { flag("hpf", on); }
};

// Identity as a module would give it; the values do not matter to these tests.
template <class Tables>
struct Identified : Tables {
  static constexpr const char* code = "ORVTTEST";
  static constexpr const char* category = "Dynamics";
  // All products built with this wrapper carry the same two ids. That suits tests that construct
  // processors and controllers directly, but the ids cannot tell one product from another.
  static constexpr uint32_t processor_uid[4] = {1, 2, 3, 4};
  static constexpr uint32_t controller_uid[4] = {5, 6, 7, 8};
};

using BusProduct = Identified<orvt::vst3::bus_compressor::Tables<BusRecorder>>;
using DynamicsProduct = Identified<orvt::vst3::console_dynamics::Tables<DynamicsRecorder>>;
using ReverbProduct = Identified<orvt::vst3::plate_reverb::Tables<ReverbRecorder>>;
using ChannelEqProduct = Identified<orvt::vst3::channel_eq::Tables<ChannelEqRecorder>>;
using ChannelCompProduct = Identified<orvt::vst3::channel_compressor::Tables<ChannelCompRecorder>>;

// Every product's tables on its real engine, for suites typed over the whole line (the console
// EQ twice: A, then B with its curve set).
template <template <class...> class List>
using EveryProduct = List<Identified<orvt::vst3::console_eq::Tables<orvt::lx::console_eq::CLFx, false>>,
                          Identified<orvt::vst3::console_eq::Tables<orvt::lx::console_eq::CLFx, true>>,
                          Identified<orvt::vst3::bus_compressor::Tables<orvt::lx::bus_compressor::CLFx>>,
                          Identified<orvt::vst3::console_dynamics::Tables<orvt::lx::console_dynamics::CLFx>>,
                          Identified<orvt::vst3::plate_reverb::Tables<orvt::lx::plate_reverb::CLFx>>,
                          Identified<orvt::vst3::channel_eq::Tables<orvt::lx::channel_eq::CLFx>>,
                          Identified<orvt::vst3::channel_compressor::Tables<orvt::lx::channel_compressor::CLFx>>>;

}  // namespace products_test
