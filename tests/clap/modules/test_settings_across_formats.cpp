// Protects "same settings, same audio in every format" where the formats' paths part: a table of
// settings, each sent as parameter changes before the first block by claphost, vst3host and
// vst2host to the product's built modules, must give the same recording bit for bit. The rows
// hold the effect-in rule's edge (Effect x (1 - Host Bypass) at exactly one half counts as in)
// and rates with a fraction of a hertz. VST2 has no host bypass between off and on: rows with
// one are compared between CLAP and VST3 only.
#include <gtest/gtest.h>

#include <cstdio>
#include <initializer_list>
#include <optional>
#include <string>
#include <vector>

#include "clap/bus_compressor/bus_compressor_tables.h"
#include "clap/channel_compressor/channel_compressor_tables.h"
#include "clap/channel_eq/channel_eq_tables.h"
#include "clap/console_dynamics/console_dynamics_tables.h"
#include "clap/console_eq/console_eq_tables.h"
#include "clap/plate_reverb/plate_reverb_tables.h"
#include "tests/support/host_recording.h"
#include "vst2/bus_compressor/bus_compressor_tables.h"
#include "vst2/channel_compressor/channel_compressor_tables.h"
#include "vst2/channel_eq/channel_eq_tables.h"
#include "vst2/console_dynamics/console_dynamics_tables.h"
#include "vst2/console_eq/console_eq_tables.h"
#include "vst2/plate_reverb/plate_reverb_tables.h"
#include "vst3/bus_compressor/bus_compressor_tables.h"
#include "vst3/channel_compressor/channel_compressor_tables.h"
#include "vst3/channel_eq/channel_eq_tables.h"
#include "vst3/console_dynamics/console_dynamics_tables.h"
#include "vst3/console_eq/console_eq_tables.h"
#include "vst3/plate_reverb/plate_reverb_tables.h"

namespace {

using host_common::Audio;
using test_support::first_stereo_difference;
using test_support::run_host;

// One family control and the normalised value it is given.
struct Setting {
  uint8_t control;
  float value;
};
struct Row {
  const char* what;
  double rate;
  std::vector<Setting> settings;
  int sounds_like = -1;  // a row of the same table whose recording this one must equal
};

std::string set_arg(uint32_t id, float v) {
  char one[64];
  std::snprintf(one, sizeof one, " --set %u=%.9g", id, double(v));
  return one;
}

// The product's three tables: CLAP C, VST3 V3 and VST2 V2, each naming the family's controls by
// its own ids.
template <class C, class V3, class V2>
struct Formats {
  static std::string clap(const std::vector<Setting>& settings) {
    std::string s;
    for (const Setting& x : settings)
      for (uint32_t id = 0; id < std::size(C::params); ++id)
        if (C::params[id].control == x.control) s += set_arg(id, x.value);
    return s;
  }
  static std::string vst3(const std::vector<Setting>& settings) {
    std::string s;
    for (const Setting& x : settings)
      for (const auto& row : V3::params)
        if (row.control == x.control) s += set_arg(row.tag, x.value);
    return s;
  }
  // Empty when a setting has no VST2 index (a host bypass between off and on).
  static std::optional<std::string> vst2(const std::vector<Setting>& settings) {
    std::string s;
    for (const Setting& x : settings) {
      bool found = false;
      for (int32_t i = 0; i < V2::num_params; ++i)
        if (V2::params[i].control == x.control) s += set_arg(uint32_t(i), x.value), found = true;
      if (!found) return std::nullopt;
    }
    return s;
  }
};

std::string run_line(const char* host, const std::string& module, double rate, const std::string& sets,
                     const std::string& wav) {
  char common[160];
  std::snprintf(common, sizeof common, " --process --signal pink --rate %.9g --block 512 --seconds 0.25", rate);
  std::string line(host);
  line.append(" '").append(module).append("'").append(common).append(sets).append(" --out '").append(wav);
  return line.append("' >/dev/null");
}

template <class C, class V3, class V2>
void check_rows(const char* code, std::initializer_list<Row> rows) {
  using F = Formats<C, V3, V2>;
  const std::string dist = std::string(ORVT_DIST) + "/" + code;
  const std::string scratch = std::string(ORVT_SCRATCH) + "/" + code + "_across";
  std::vector<Audio> clap_of;
  for (const Row& r : rows) {
    SCOPED_TRACE(std::string(code) + ": " + r.what);
    const Audio clap = run_host(run_line(ORVT_CLAPHOST, dist + ".clap", r.rate, F::clap(r.settings), scratch + ".clap.wav"),
                                scratch + ".clap.wav");
    const Audio vst3 = run_host(run_line(ORVT_VST3HOST, dist + ".vst3", r.rate, F::vst3(r.settings), scratch + ".vst3.wav"),
                                scratch + ".vst3.wav");
    ASSERT_GT(clap.frames(), 0u);
    EXPECT_EQ(first_stereo_difference(clap, vst3), clap.frames()) << "CLAP and VST3";
    if (const std::optional<std::string> sets = F::vst2(r.settings)) {
      const Audio vst2 =
          run_host(run_line(ORVT_VST2HOST, dist + ".so", r.rate, *sets, scratch + ".vst2.wav"), scratch + ".vst2.wav");
      EXPECT_EQ(first_stereo_difference(clap, vst2), clap.frames()) << "CLAP and VST2";
    }
    if (r.sounds_like >= 0) {
      ASSERT_LT(size_t(r.sounds_like), clap_of.size());
      EXPECT_EQ(first_stereo_difference(clap, clap_of[size_t(r.sounds_like)]), clap.frames())
          << "sounds like row " << r.sounds_like;
    }
    clap_of.push_back(clap);
  }
}

namespace lx = orvt::lx;
namespace oc = orvt::clap;
namespace o3 = orvt::vst3;
namespace o2 = orvt::vst2;
namespace pf = orvt::products;

TEST(SettingsAcrossFormats, EffectInFromOneHalfInEveryProduct) {
  {
    namespace f = pf::plate_reverb;
    using E = lx::plate_reverb::CLFx;
    // A long decay at half mix, so that in and out part at once.
    const std::vector<Setting> ring = {{f::decay, 0.6f}, {f::mix, 0.5f}};
    auto with = [&](std::initializer_list<Setting> more) {
      std::vector<Setting> s = ring;
      s.insert(s.end(), more);
      return s;
    };
    check_rows<oc::plate_reverb::Tables<E>, o3::plate_reverb::Tables<E>, o2::plate_reverb::Tables<E>>(
        "ORV764R1", {{"Effect 1", 48000, with({{f::effect, 1.0f}})},
                     {"Effect 0", 48000, with({{f::effect, 0.0f}})},
                     {"Effect 0.5", 48000, with({{f::effect, 0.5f}}), 0},
                     {"Effect 0.4999", 48000, with({{f::effect, 0.4999f}}), 1},
                     {"Effect 1, Host Bypass 0.5", 48000, with({{f::effect, 1.0f}, {f::host_bypass, 0.5f}}), 0},
                     {"Effect 1, Host Bypass 0.5001", 48000, with({{f::effect, 1.0f}, {f::host_bypass, 0.5001f}}), 1}});
  }
  {
    namespace f = pf::console_eq;
    using E = lx::console_eq::CLFx;
    check_rows<oc::console_eq::Tables<E, false>, o3::console_eq::Tables<E, false>, o2::console_eq::Tables<E, false>>(
        "ORV731EA", {{"Effect 0.5", 48000, {{f::hf_gain, 0.9f}, {f::effect, 0.5f}}},
                     {"Host Bypass 0.5", 48000, {{f::hf_gain, 0.9f}, {f::host_bypass, 0.5f}}}});
  }
  {
    namespace f = pf::channel_eq;
    using E = lx::channel_eq::CLFx;
    check_rows<oc::channel_eq::Tables<E>, o3::channel_eq::Tables<E>, o2::channel_eq::Tables<E>>(
        "ORV731E1", {{"Effect 0.5", 48000, {{f::hf_gain, 0.9f}, {f::effect, 0.5f}}},
                     {"Host Bypass 0.5", 48000, {{f::hf_gain, 0.9f}, {f::host_bypass, 0.5f}}}});
  }
  {
    namespace f = pf::console_dynamics;
    using E = lx::console_dynamics::CLFx;
    check_rows<oc::console_dynamics::Tables<E>, o3::console_dynamics::Tables<E>, o2::console_dynamics::Tables<E>>(
        "ORV742DA", {{"Effect 0.5", 48000, {{f::comp_ratio, 0.8f}, {f::comp_thresh, 0.8f}, {f::effect, 0.5f}}},
                     {"Host Bypass 0.5", 48000, {{f::comp_ratio, 0.8f}, {f::comp_thresh, 0.8f}, {f::host_bypass, 0.5f}}}});
  }
  {
    namespace f = pf::channel_compressor;
    using E = lx::channel_compressor::CLFx;
    check_rows<oc::channel_compressor::Tables<E>, o3::channel_compressor::Tables<E>, o2::channel_compressor::Tables<E>>(
        "ORV742D1", {{"Effect 0.5", 48000, {{f::threshold, 0.1f}, {f::ratio, 0.8f}, {f::effect, 0.5f}}},
                     {"Host Bypass 0.5", 48000, {{f::threshold, 0.1f}, {f::ratio, 0.8f}, {f::host_bypass, 0.5f}}}});
  }
  {
    namespace f = pf::bus_compressor;
    using E = lx::bus_compressor::CLFx;
    check_rows<oc::bus_compressor::Tables<E>, o3::bus_compressor::Tables<E>, o2::bus_compressor::Tables<E>>(
        "ORV753C1", {{"Effect 0.5", 48000, {{f::threshold, 0.9f}, {f::effect, 0.5f}}},
                     {"Host Bypass 0.5", 48000, {{f::threshold, 0.9f}, {f::host_bypass, 0.5f}}}});
  }
}

// A host rate with a fraction of a hertz: the engines that count in whole hertz get the rate
// without its fraction in every format, the others the rate as the host gave it.
TEST(SettingsAcrossFormats, RatesWithAFractionOfAHertz) {
  {
    namespace f = pf::console_dynamics;
    using E = lx::console_dynamics::CLFx;
    const std::vector<Setting> working = {{f::comp_ratio, 0.8f}, {f::comp_thresh, 0.8f}, {f::exp_range, 0.7f},
                                          {f::exp_thresh, 0.3f}};
    check_rows<oc::console_dynamics::Tables<E>, o3::console_dynamics::Tables<E>, o2::console_dynamics::Tables<E>>(
        "ORV742DA", {{"44100.5 Hz", 44100.5, working}, {"96000.75 Hz", 96000.75, working}});
  }
  {
    namespace f = pf::channel_compressor;
    using E = lx::channel_compressor::CLFx;
    check_rows<oc::channel_compressor::Tables<E>, o3::channel_compressor::Tables<E>, o2::channel_compressor::Tables<E>>(
        "ORV742D1", {{"44100.5 Hz", 44100.5, {{f::threshold, 0.1f}, {f::ratio, 0.8f}}}});
  }
  {
    namespace f = pf::console_eq;
    using E = lx::console_eq::CLFx;
    check_rows<oc::console_eq::Tables<E, false>, o3::console_eq::Tables<E, false>, o2::console_eq::Tables<E, false>>(
        "ORV731EA", {{"44100.5 Hz", 44100.5, {{f::hf_gain, 0.9f}, {f::lf_gain, 0.2f}}}});
  }
  {
    namespace f = pf::channel_eq;
    using E = lx::channel_eq::CLFx;
    check_rows<oc::channel_eq::Tables<E>, o3::channel_eq::Tables<E>, o2::channel_eq::Tables<E>>(
        "ORV731E1", {{"44100.5 Hz", 44100.5, {{f::hf_gain, 0.9f}, {f::lf_gain, 0.2f}}}});
  }
  {
    namespace f = pf::bus_compressor;
    using E = lx::bus_compressor::CLFx;
    check_rows<oc::bus_compressor::Tables<E>, o3::bus_compressor::Tables<E>, o2::bus_compressor::Tables<E>>(
        "ORV753C1", {{"44100.5 Hz", 44100.5, {{f::threshold, 0.9f}}}});
  }
  {
    namespace f = pf::plate_reverb;
    using E = lx::plate_reverb::CLFx;
    check_rows<oc::plate_reverb::Tables<E>, o3::plate_reverb::Tables<E>, o2::plate_reverb::Tables<E>>(
        "ORV764R1", {{"44100.5 Hz", 44100.5, {{f::decay, 0.6f}, {f::mix, 0.5f}}}});
  }
}

}  // namespace
