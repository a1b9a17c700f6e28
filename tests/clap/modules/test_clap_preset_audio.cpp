// Protects the audio path end to end, for every CLAP product: each factory program, sent by
// claphost as parameter events at 48 kHz, equals the product's engine run directly and the VST3
// module given the same values, bit for bit; loaded as a state record, it equals the engine given
// the record's values from the start. The one difference between the formats: the channel
// compressor's programs whose ratio lies past the knob's end (10.6:1 and 20:1) reach the engine
// as their records hold them in CLAP, while a parameter value (CLAP event or VST3) stops at 10:1.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <string>
#include <vector>

#include "clap/bus_compressor/bus_compressor_tables.h"
#include "clap/channel_compressor/channel_compressor_tables.h"
#include "clap/channel_eq/channel_eq_tables.h"
#include "clap/common/program_bank.h"
#include "clap/console_dynamics/console_dynamics_tables.h"
#include "clap/console_eq/console_eq_tables.h"
#include "clap/plate_reverb/plate_reverb_tables.h"
#include "plugin/block_runner.h"
#include "tests/support/host_recording.h"
#include "tools/hosts/common/signal.h"
#include "vst3/bus_compressor/bus_compressor_tables.h"
#include "vst3/channel_compressor/channel_compressor_tables.h"
#include "vst3/channel_eq/channel_eq_tables.h"
#include "vst3/console_dynamics/console_dynamics_tables.h"
#include "vst3/console_eq/console_eq_tables.h"
#include "vst3/plate_reverb/plate_reverb_tables.h"

namespace {

using host_common::Audio;
using orvt::clap::ProgramBank;

constexpr double kRate = 48000.0;
constexpr int kBlock = 512;
constexpr double kSeconds = 0.25;

// The engine of CLAP product P as a plain caller drives it, in a host's order: the product's
// set-up with the start values (the instance is made), a loaded record's values where there is
// one, the set-up again (the host activates it), then, in block `from`, the program's values in the program's order; every block goes
// whole to the core's block runner.
template <class P>
struct Direct {
  using E = typename P::Engine;
  std::unique_ptr<E> engine = std::make_unique<E>();
  typename P::Meters meters{};
  float values[std::size(P::params)];

  void push(uint32_t id) {
    const float effect = orvt::plugin::effect_product(values[P::effect_id], values[P::host_bypass_id]);
    orvt::plugin::apply_law(*engine, P::controls[P::params[id].control], values[id], effect >= 0.5f ? 1.0f : 0.0f);
  }

  Audio run(const Audio& in, const float* start, const float* loaded, const float* program, int from) {
    std::copy(start, start + std::size(P::params), values);
    P::init_audio_engine(*engine, *this, float(kRate));
    if (loaded) {
      std::copy(loaded, loaded + std::size(P::params), values);
      for (uint32_t id = 0; id < std::size(P::params); ++id) push(load_order(id));
    }
    P::init_audio_engine(*engine, *this, float(kRate));  // the host activates the instance
    Audio out = in;
    const size_t frames = in.frames();
    for (size_t pos = 0, block = 0; pos < frames; pos += kBlock, ++block) {
      if (int(block) == from && program)
        ProgramBank<P>::for_each_program_id([&](uint32_t id) {
          values[id] = program[id];
          push(id);
        });
      const int n = static_cast<int>(std::min<size_t>(kBlock, frames - pos));
      P::before_pieces(*engine);
      float* ins[2] = {const_cast<float*>(in.channels[0].data()) + pos, const_cast<float*>(in.channels[1].data()) + pos};
      float* outs[2] = {out.channels[0].data() + pos, out.channels[1].data() + pos};
      orvt::plugin::run_block(*engine, meters, ins, 2, outs, 2, n);
    }
    return out;
  }
  static uint32_t load_order(uint32_t k) {
    if constexpr (requires { P::load_order; })
      return P::load_order[k];
    else
      return k;
  }
};

using test_support::first_difference;
using test_support::run_host;

bool same(const Audio& a, const Audio& b) {
  return a.channels.size() == 2 && b.channels.size() == 2 && first_difference(a, b, 0) == b.frames() &&
         first_difference(a, b, 1) == b.frames();
}

std::string set_arg(uint32_t id, float v) {
  char one[64];
  std::snprintf(one, sizeof one, " --set %u=%.9g@0:1", id, double(v));
  return one;
}

// The state record of a program: its values, index 0 and no name, as a host keeps it.
template <class V>
void write_record(const auto& layout, const V& program, const std::string& path) {
  orvt::plugin::ProgramValues v = program;
  v.index = 0;
  v.name[0] = 0;
  std::vector<uint8_t> bytes(std::remove_cvref_t<decltype(layout)>::kSize);
  orvt::plugin::encode_program(layout, v, bytes.data());
  std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()), long(bytes.size()));
}

// Every factory program of CLAP product P (VST3 tables V) in both hosts and the engine.
template <class P, class V>
void check_product(const char* code) {
  Audio input;
  ASSERT_TRUE(host_common::make_signal("pink", kRate, static_cast<size_t>(kSeconds * kRate), input));
  const ProgramBank<P> bank;
  float start[std::size(P::params)];
  for (size_t id = 0; id < std::size(P::params); ++id) start[id] = P::params[id].default_value;
  const std::string common = " --process --signal pink --rate 48000 --block " + std::to_string(kBlock) +
                             " --seconds " + std::to_string(kSeconds);
  for (uint32_t p = 0; p < bank.kCount; ++p) {
    SCOPED_TRACE(std::string(code) + " program " + std::to_string(p));
    const float* raw = bank.programs[p].slots.data();
    float sent[std::size(P::params)];  // a parameter value stops at the knob's end
    bool above = false;
    for (size_t id = 0; id < std::size(P::params); ++id) {
      sent[id] = std::min(raw[id], 1.0f);
      above = above || raw[id] > 1.0f;
    }
    const std::string base = std::string(ORVT_SCRATCH) + "/" + code + "_" + std::to_string(p);

    // As parameter events in block 1, in each host by its own ids.
    std::string clap_sets, vst3_sets;
    ProgramBank<P>::for_each_program_id([&](uint32_t id) {
      clap_sets += set_arg(id, sent[id]);
      for (const auto& row : V::params)
        if (row.control == P::params[id].control) vst3_sets += set_arg(row.tag, sent[id]);
    });
    const Audio clap = run_host(std::string(ORVT_CLAPHOST) + " '" + ORVT_DIST + "/" + code + ".clap'" + common +
                                       clap_sets + " --out '" + base + ".clap.wav' >/dev/null",
                                   base + ".clap.wav");
    const Audio vst3 = run_host(std::string(ORVT_VST3HOST) + " '" + ORVT_DIST + "/" + code + ".vst3'" + common +
                                       vst3_sets + " --out '" + base + ".vst3.wav' >/dev/null",
                                   base + ".vst3.wav");
    const Audio direct = Direct<P>().run(input, start, nullptr, sent, 1);
    EXPECT_TRUE(same(clap, direct)) << "CLAP events against the engine";
    EXPECT_TRUE(same(clap, vst3)) << "CLAP events against the VST3 module";

    // As a state record loaded before processing.
    write_record(P::record, bank.programs[p], base + ".state");
    const Audio loaded = run_host(std::string(ORVT_CLAPHOST) + " '" + ORVT_DIST + "/" + code + ".clap'" + common +
                                         " --load-state '" + base + ".state' --expect state.file.load=true --out '" +
                                         base + ".loaded.wav' >/dev/null",
                                     base + ".loaded.wav");
    std::remove((base + ".state").c_str());
    const Audio from_record = Direct<P>().run(input, start, raw, nullptr, 0);
    EXPECT_TRUE(same(loaded, from_record)) << "CLAP state against the engine";
    if (above) {
      EXPECT_FALSE(same(loaded, Direct<P>().run(input, start, sent, nullptr, 0))) << "the record's ratio is not the knob's";
    }
  }
}

namespace lx = orvt::lx;
namespace oc = orvt::clap;
namespace ov = orvt::vst3;

TEST(ClapPresetAudio, EveryFactoryProgramEqualsTheEngineAndTheVst3Module) {
  check_product<oc::console_eq::Tables<lx::console_eq::CLFx, false>, ov::console_eq::Tables<lx::console_eq::CLFx, false>>(
      "ORV731EA");
  check_product<oc::console_eq::Tables<lx::console_eq::CLFx, true>, ov::console_eq::Tables<lx::console_eq::CLFx, true>>(
      "ORV731EB");
  check_product<oc::console_dynamics::Tables<lx::console_dynamics::CLFx>,
                ov::console_dynamics::Tables<lx::console_dynamics::CLFx>>("ORV742DA");
  check_product<oc::channel_eq::Tables<lx::channel_eq::CLFx>, ov::channel_eq::Tables<lx::channel_eq::CLFx>>(
      "ORV731E1");
  check_product<oc::channel_compressor::Tables<lx::channel_compressor::CLFx>,
                ov::channel_compressor::Tables<lx::channel_compressor::CLFx>>("ORV742D1");
  check_product<oc::bus_compressor::Tables<lx::bus_compressor::CLFx>,
                ov::bus_compressor::Tables<lx::bus_compressor::CLFx>>("ORV753C1");
  check_product<oc::plate_reverb::Tables<lx::plate_reverb::CLFx>, ov::plate_reverb::Tables<lx::plate_reverb::CLFx>>(
      "ORV764R1");
}

}  // namespace
