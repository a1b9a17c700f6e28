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

// The product's three tables: CLAP, VST3 and VST2, each naming the family's controls by its own
// ids.
template <class P>
struct Formats {
  static std::string clap(const std::vector<Setting>& settings) {
    std::string s;
    for (const Setting& x : settings)
      for (uint32_t id = 0; id < std::size(P::Clap::params); ++id)
        if (P::Clap::params[id].control == x.control) s += set_arg(id, x.value);
    return s;
  }
  static std::string vst3(const std::vector<Setting>& settings) {
    std::string s;
    for (const Setting& x : settings)
      for (const auto& row : P::Vst3::params)
        if (row.control == x.control) s += set_arg(row.tag, x.value);
    return s;
  }
  // Empty when a setting has no VST2 index (a host bypass between off and on).
  static std::optional<std::string> vst2(const std::vector<Setting>& settings) {
    std::string s;
    for (const Setting& x : settings) {
      bool found = false;
      for (int32_t i = 0; i < P::Vst2::num_params; ++i)
        if (P::Vst2::params[i].control == x.control) s += set_arg(uint32_t(i), x.value), found = true;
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

template <class P>
void check_rows(std::initializer_list<Row> rows) {
  using F = Formats<P>;
  const std::string dist = std::string(ORVT_DIST) + "/" + P::code;
  // The cases of this program run side by side (one process each): each records under its own name.
  const std::string scratch = std::string(ORVT_SCRATCH) + "/" + P::code + "_" +
                              testing::UnitTest::GetInstance()->current_test_info()->name();
  std::vector<Audio> clap_of;
  for (const Row& r : rows) {
    SCOPED_TRACE(std::string(P::code) + ": " + r.what);
    auto play = [&](const char* host, const char* ext, const std::string& sets) {
      const std::string wav = scratch + ext + ".wav";
      return run_host(run_line(host, dist + ext, r.rate, sets, wav), wav);
    };
    const Audio clap = play(ORVT_CLAPHOST, ".clap", F::clap(r.settings));
    const Audio vst3 = play(ORVT_VST3HOST, ".vst3", F::vst3(r.settings));
    ASSERT_GT(clap.frames(), 0u);
    EXPECT_EQ(first_stereo_difference(clap, vst3), clap.frames()) << "CLAP and VST3";
    if (const std::optional<std::string> sets = F::vst2(r.settings)) {
      const Audio vst2 = play(ORVT_VST2HOST, ".so", *sets);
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

// Each product: its code, its tables in the three formats, its Effect and Host Bypass controls,
// and settings under which it audibly works (in and out part from the first block).
template <const char* Code, class C, class V3, class V2, uint8_t Effect, uint8_t HostBypass>
struct Product {
  static constexpr const char* code = Code;
  using Clap = C;
  using Vst3 = V3;
  using Vst2 = V2;
  static constexpr uint8_t effect = Effect, host_bypass = HostBypass;
};

constexpr char kConsoleEqA[] = "ORV731EA", kChannelEq[] = "ORV731E1", kConsoleDynamics[] = "ORV742DA",
               kChannelCompressor[] = "ORV742D1", kBusCompressor[] = "ORV753C1", kPlateReverb[] = "ORV764R1";

struct ConsoleEqA : Product<kConsoleEqA, oc::console_eq::Tables<lx::console_eq::CLFx, false>,
                            o3::console_eq::Tables<lx::console_eq::CLFx, false>,
                            o2::console_eq::Tables<lx::console_eq::CLFx, false>, pf::console_eq::effect,
                            pf::console_eq::host_bypass> {
  static std::vector<Setting> working() { return {{pf::console_eq::hf_gain, 0.9f}, {pf::console_eq::lf_gain, 0.2f}}; }
};
struct ChannelEq : Product<kChannelEq, oc::channel_eq::Tables<lx::channel_eq::CLFx>,
                           o3::channel_eq::Tables<lx::channel_eq::CLFx>, o2::channel_eq::Tables<lx::channel_eq::CLFx>,
                           pf::channel_eq::effect, pf::channel_eq::host_bypass> {
  static std::vector<Setting> working() { return {{pf::channel_eq::hf_gain, 0.9f}, {pf::channel_eq::lf_gain, 0.2f}}; }
};
struct ConsoleDynamics
    : Product<kConsoleDynamics, oc::console_dynamics::Tables<lx::console_dynamics::CLFx>,
              o3::console_dynamics::Tables<lx::console_dynamics::CLFx>,
              o2::console_dynamics::Tables<lx::console_dynamics::CLFx>, pf::console_dynamics::effect,
              pf::console_dynamics::host_bypass> {
  static std::vector<Setting> working() {
    namespace f = pf::console_dynamics;
    return {{f::comp_ratio, 0.8f}, {f::comp_thresh, 0.8f}, {f::exp_range, 0.7f}, {f::exp_thresh, 0.3f}};
  }
};
struct ChannelCompressor
    : Product<kChannelCompressor, oc::channel_compressor::Tables<lx::channel_compressor::CLFx>,
              o3::channel_compressor::Tables<lx::channel_compressor::CLFx>,
              o2::channel_compressor::Tables<lx::channel_compressor::CLFx>, pf::channel_compressor::effect,
              pf::channel_compressor::host_bypass> {
  static std::vector<Setting> working() {
    return {{pf::channel_compressor::threshold, 0.1f}, {pf::channel_compressor::ratio, 0.8f}};
  }
};
struct BusCompressor
    : Product<kBusCompressor, oc::bus_compressor::Tables<lx::bus_compressor::CLFx>,
              o3::bus_compressor::Tables<lx::bus_compressor::CLFx>,
              o2::bus_compressor::Tables<lx::bus_compressor::CLFx>,
              pf::bus_compressor::effect, pf::bus_compressor::host_bypass> {
  static std::vector<Setting> working() { return {{pf::bus_compressor::threshold, 0.9f}}; }
};
struct PlateReverb
    : Product<kPlateReverb, oc::plate_reverb::Tables<lx::plate_reverb::CLFx>,
              o3::plate_reverb::Tables<lx::plate_reverb::CLFx>, o2::plate_reverb::Tables<lx::plate_reverb::CLFx>,
              pf::plate_reverb::effect, pf::plate_reverb::host_bypass> {
  // A long decay at half mix.
  static std::vector<Setting> working() { return {{pf::plate_reverb::decay, 0.6f}, {pf::plate_reverb::mix, 0.5f}}; }
};

template <class P>
std::vector<Setting> with(std::initializer_list<Setting> more) {
  std::vector<Setting> s = P::working();
  s.insert(s.end(), more);
  return s;
}

// Effect x (1 - Host Bypass) at exactly one half is in, just below it out, in every format.
template <class P>
void effect_in_from_one_half() {
  check_rows<P>({{"Effect 1", 48000, with<P>({{P::effect, 1.0f}})},
                 {"Effect 0", 48000, with<P>({{P::effect, 0.0f}})},
                 {"Effect 0.5", 48000, with<P>({{P::effect, 0.5f}}), 0},
                 {"Effect 0.4999", 48000, with<P>({{P::effect, 0.4999f}}), 1},
                 {"Effect 1, Host Bypass 0.5", 48000, with<P>({{P::effect, 1.0f}, {P::host_bypass, 0.5f}}), 0},
                 {"Effect 1, Host Bypass 0.5001", 48000, with<P>({{P::effect, 1.0f}, {P::host_bypass, 0.5001f}}), 1}});
}

TEST(SettingsAcrossFormats, EffectInFromOneHalfInEveryProduct) {
  effect_in_from_one_half<PlateReverb>();
  effect_in_from_one_half<ConsoleEqA>();
  effect_in_from_one_half<ChannelEq>();
  effect_in_from_one_half<ConsoleDynamics>();
  effect_in_from_one_half<ChannelCompressor>();
  effect_in_from_one_half<BusCompressor>();
}

// A host rate with a fraction of a hertz: the engines that count in whole hertz get the rate
// without its fraction in every format, the others the rate as the host gave it.
template <class P>
void fractional_rates() {
  check_rows<P>({{"44100.5 Hz", 44100.5, P::working()}, {"96000.75 Hz", 96000.75, P::working()}});
}

TEST(SettingsAcrossFormats, RatesWithAFractionOfAHertz) {
  fractional_rates<ConsoleDynamics>();
  fractional_rates<ChannelCompressor>();
  fractional_rates<ConsoleEqA>();
  fractional_rates<ChannelEq>();
  fractional_rates<BusCompressor>();
  fractional_rates<PlateReverb>();
}

}  // namespace
