// Protects the audio path end to end: every program of each VST2 module, as vst2host plays it at
// 48 kHz, equals the engine driven directly and the product's VST3 module given the same
// values, bit for bit.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <initializer_list>
#include <string>

#include "dsp/bus_compressor/lfx.h"
#include "dsp/channel_compressor/lfx.h"
#include "dsp/channel_eq/lfx.h"
#include "dsp/console_dynamics/lfx.h"
#include "dsp/console_eq/lfx.h"
#include "dsp/plate_reverb/lfx.h"
#include "plugin/block_runner.h"
#include "tests/vst2/common/vst2_product_fx.h"
#include "tools/hosts/common/signal.h"
#include "tools/hosts/common/wav_file.h"
#include "vst2/bus_compressor/bus_compressor_tables.h"
#include "vst2/channel_compressor/channel_compressor_tables.h"
#include "vst2/channel_eq/channel_eq_tables.h"
#include "vst2/common/plug_effect.h"
#include "vst2/console_dynamics/console_dynamics_tables.h"
#include "vst2/console_eq/console_eq_tables.h"
#include "vst2/plate_reverb/plate_reverb_tables.h"

namespace {

// A host's command line: the program, the module quoted, the options. Built by appending, which
// keeps GCC 12's overlap check quiet about long chains of string additions.
std::string host_line(const char* host, const std::string& module, const std::string& options) {
  std::string line(host);
  line.append(" '").append(module).append("'").append(options);
  return line;
}

constexpr int kBlock = 512;
constexpr double kSeconds = 0.25;

using vst2_test::Identified;

// The engine driven directly through the family's laws as a VST2 host drives the effect: start
// values and the set-up order at the kit's first rate, the program's values, the host's rate,
// then host blocks of pieces.
template <class P>
struct Direct {
  using E = typename P::Engine;
  E engine;
  float values[100] = {};
  void push(int32_t i) {
    const float effect = orvt::plugin::effect_product(values[P::effect_index], 0.0f);
    orvt::plugin::apply_law(engine, P::controls[P::params[i].control], values[i], i == P::effect_index ? effect : 0.0f);
  }
  host_common::Audio run(const host_common::Audio& in, const orvt::plugin::ProgramValues& program) {
    for (int32_t i = 0; i < P::num_params; ++i) values[i] = P::params[i].start;
    P::init_audio_engine(engine, *this, orvt::vst2::setup_rate<P>(44100.0f));
    for (int32_t i : P::program_order) values[i] = program.slots[size_t(i)], push(i);
    orvt::vst2::change_rate<P>(engine, *this, orvt::vst2::setup_rate<P>(48000.0f));
    host_common::Audio out = in;
    typename P::Meters meters;
    for (size_t pos = 0; pos < in.frames(); pos += kBlock) {
      const int n = int(std::min<size_t>(kBlock, in.frames() - pos));
      float* i2[] = {const_cast<float*>(&in.channels[0][pos]), const_cast<float*>(&in.channels[1][pos])};
      float* o2[] = {&out.channels[0][pos], &out.channels[1][pos]};
      P::before_pieces(engine);
      orvt::plugin::run_block(engine, meters, i2, 2, o2, 2, n);
    }
    return out;
  }
};

host_common::Audio play(const std::string& cmd, const std::string& wav, int rate = 48000) {
  EXPECT_EQ(std::system((cmd + " --process --signal pink --rate " + std::to_string(rate) + " --block " +
                         std::to_string(kBlock) +
                         " --seconds 0.25 --out '" + wav + "' >/dev/null 2>&1")
                            .c_str()),
            0)
      << cmd;
  host_common::Audio a;
  std::string error;
  EXPECT_TRUE(host_common::read_wav(wav, a, error)) << error << " " << cmd;
  std::remove(wav.c_str());
  return a;
}

// The first sample that differs in either channel, or the length when none does.
size_t first_difference(const host_common::Audio& a, const host_common::Audio& b) {
  if (a.channels.size() != 2 || b.channels.size() != 2 || a.frames() != b.frames()) return 0;
  for (size_t i = 0; i < a.frames(); ++i)
    for (int ch = 0; ch < 2; ++ch)
      if (std::memcmp(&a.channels[ch][i], &b.channels[ch][i], 4) != 0) return i;
  return a.frames();
}

// cross_rates are the rates of the comparison with the VST3 module: both formats set the engine
// up at every rate, the VST3 processor's 48 kHz from its making included, so each rate must give
// the same audio.
template <class P>
void check_every_program(const char* code, int32_t (*vst3_tag)(int32_t),
                         std::initializer_list<int> cross_rates = {48000}) {
  host_common::Audio input;
  ASSERT_TRUE(host_common::make_signal("pink", 48000.0, size_t(kSeconds * 48000.0), input));
  vst2_test::ProductFx<P> programs;  // the programs as the effect builds them
  const std::string dist = ORVT_DIST;
  for (int32_t p = 0; p < P::num_programs; ++p) {
    const orvt::plugin::ProgramValues program = programs.program(p);
    const std::string scratch = std::string(ORVT_SCRATCH) + "/" + code + "_" + std::to_string(p);
    const host_common::Audio vst2 =
        play(host_line(ORVT_VST2HOST, dist + "/" + code + ".so", " --program " + std::to_string(p)),
             scratch + "_vst2.wav");
    // The same values as parameter changes before the first block, the way both formats' hosts
    // send them: as parameter values, within 0..1 (the channel compressor's programs beyond 1
    // reach only the VST2 engine unlimited, from the record).
    std::string sets, sets3;
    for (int32_t i : P::program_order) {
      char one[64];
      const double v = std::clamp(double(program.slots[size_t(i)]), 0.0, 1.0);
      std::snprintf(one, sizeof(one), " --set %d=%.9g", int(i), v);
      sets += one;
      std::snprintf(one, sizeof(one), " --set %d=%.9g", int(vst3_tag(i)), v);
      sets3 += one;
    }
    Direct<P> direct;
    const host_common::Audio engine = direct.run(input, program);
    EXPECT_EQ(first_difference(vst2, engine), input.frames()) << code << " program " << p << ": VST2 and engine";
    for (int rate : cross_rates) {
      const std::string at = std::string("_").append(std::to_string(rate));
      const host_common::Audio changed = play(host_line(ORVT_VST2HOST, dist + "/" + code + ".so", sets),
                                              scratch + at + "_vst2_set.wav", rate);
      const host_common::Audio vst3 = play(host_line(ORVT_VST3HOST, dist + "/" + code + ".vst3", sets3),
                                           scratch + at + "_vst3.wav", rate);
      EXPECT_EQ(vst3.frames(), size_t(kSeconds * rate)) << code << " at " << rate;
      EXPECT_EQ(first_difference(changed, vst3), vst3.frames())
          << code << " program " << p << " at " << rate << " Hz: VST2 and VST3";
    }
  }
}

int32_t same_tag(int32_t i) { return i; }
// The VST3 module announces its meter at 6, before Effect.
int32_t compressor_tag(int32_t i) { return i < 6 ? i : i + 1; }

TEST(Vst2ProgramAudio, ConsoleEqB) {
  check_every_program<Identified<orvt::vst2::console_eq::Tables<orvt::lx::console_eq::CLFx, true>>>("ORV731EB",
                                                                                                   same_tag);
}
TEST(Vst2ProgramAudio, ChannelEq) {
  check_every_program<Identified<orvt::vst2::channel_eq::Tables<orvt::lx::channel_eq::CLFx>>>("ORV731E1", same_tag);
}
TEST(Vst2ProgramAudio, ChannelCompressor) {
  check_every_program<Identified<orvt::vst2::channel_compressor::Tables<orvt::lx::channel_compressor::CLFx>>>(
      "ORV742D1", compressor_tag);
}
TEST(Vst2ProgramAudio, ConsoleEqA) {
  check_every_program<Identified<orvt::vst2::console_eq::Tables<orvt::lx::console_eq::CLFx, false>>>("ORV731EA",
                                                                                                    same_tag);
}
TEST(Vst2ProgramAudio, ConsoleDynamics) {
  check_every_program<Identified<orvt::vst2::console_dynamics::Tables<orvt::lx::console_dynamics::CLFx>>>(
      "ORV742DA", same_tag);
}
TEST(Vst2ProgramAudio, BusCompressor) {
  using P = Identified<orvt::vst2::bus_compressor::Tables<orvt::lx::bus_compressor::CLFx>>;
  check_every_program<P>("ORV753C1", same_tag, {48000, 96000});
}
TEST(Vst2ProgramAudio, PlateReverb) {
  using P = Identified<orvt::vst2::plate_reverb::Tables<orvt::lx::plate_reverb::CLFx>>;
  check_every_program<P>("ORV764R1", same_tag, {48000, 96000});
}

}  // namespace
