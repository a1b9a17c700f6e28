// The CLAP layers of the console dynamics, channel EQ, channel compressor, bus compressor and
// plate reverb with their real engines: records byte for byte and what they refuse, texts, the
// start values hosts are told and hold, factory programs, meters for every block (audio or none)
// and an audio path that never allocates.
#include <gtest/gtest.h>

#include <atomic>
#include <cmath>
#include <cstring>
#include <limits>
#include <string>
#include <vector>

#include "clap/bus_compressor/bus_compressor_tables.h"
#include "clap/channel_compressor/channel_compressor_tables.h"
#include "clap/channel_eq/channel_eq_tables.h"
#include "clap/common/plugin_callbacks.h"
#include "clap/console_dynamics/console_dynamics_tables.h"
#include "clap/plate_reverb/plate_reverb_tables.h"
#include "tests/support/count_allocations.h"
#include "tools/hosts/claphost/host_objects.h"

namespace {

namespace oc = orvt::clap;
using DA = oc::console_dynamics::Tables<orvt::lx::console_dynamics::CLFx>;
using E1 = oc::channel_eq::Tables<orvt::lx::channel_eq::CLFx>;
using D1 = oc::channel_compressor::Tables<orvt::lx::channel_compressor::CLFx>;
using C1 = oc::bus_compressor::Tables<orvt::lx::bus_compressor::CLFx>;
using R1 = oc::plate_reverb::Tables<orvt::lx::plate_reverb::CLFx>;

using Bytes = std::vector<unsigned char>;

// One instance with a host, activated at 48 kHz, and a block of audio to run through it.
template <class P>
struct Rig {
  claphost::Host host;
  oc::CPlugin<P> plugin{host.clap()};
  claphost::InputEvents in;
  claphost::OutputEvents out;
  std::vector<float> buf[4];

  Rig() { EXPECT_TRUE(plugin.activate(48000.0, 1, 4096)); }

  // frames of a full-scale square wave times gain, with the events given.
  void run(uint32_t frames, float gain = 0.5f) {
    for (int c = 0; c < 4; ++c) buf[c].assign(frames + 1, 0.0f);
    for (uint32_t i = 0; i < frames; ++i) buf[0][i] = buf[1][i] = (i / 24) % 2 ? gain : -gain;
    float* ins[2] = {buf[0].data(), buf[1].data()};
    float* outs[2] = {buf[2].data(), buf[3].data()};
    clap_audio_buffer_t ib{ins, nullptr, 2, 0, 0}, ob{outs, nullptr, 2, 0, 0};
    clap_process_t p{-1, frames, nullptr, &ib, &ob, 1, 1, in.clap(), out.clap()};
    EXPECT_EQ(plugin.process(&p), CLAP_PROCESS_CONTINUE);
    in.clear();
  }
  Bytes save() {
    claphost::OutputStream s;
    EXPECT_TRUE(plugin.save(s.clap()));
    return s.bytes;
  }
  bool load(const Bytes& bytes) {
    claphost::InputStream s;
    s.bytes = bytes;
    return plugin.load(s.clap());
  }
  std::string text(uint32_t id, double v) {
    char b[64] = "unset";
    EXPECT_TRUE(plugin.value_to_text(id, v, b, sizeof b));
    return b;
  }
  double value(uint32_t id) {
    double v = -1;
    EXPECT_TRUE(plugin.get_value(id, &v));
    return v;
  }
};

Bytes from_hex(const std::string& hex) {
  Bytes b;
  for (size_t i = 0; i + 1 < hex.size(); i += 2) {
    if (hex[i] == ' ') {
      --i;
      continue;
    }
    b.push_back(static_cast<unsigned char>(std::stoul(hex.substr(i, 2), nullptr, 16)));
  }
  return b;
}

// Each product's record: a new instance's state byte for byte, and the parameter ids of the
// float places in the record's order (the leading ones, Effect and Host Bypass, then those
// after the name).
struct RecordCase {
  const char* product;
  const char* fresh;  // hex, words separated by blanks
  std::vector<uint32_t> leading, trailing;
};

const char* const kZeroWordsAndName = " 00000000 00000000 000000000000000000000000000000000000000000000000";

const RecordCase kRecords[] = {
    {"ORV742DA",
     "3444ac8c 00000000 00000000 00000000 00000000 00000000 00000000 00000000 00000000 00000000 00000000 00000000 "
     "0000803f 00000000",
     {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 13},
     {11, 12}},
    {"ORV731E1",
     "3444ac8c 00000000 0000003f 0000003f 0000003f 0000003f 0000003f 0000003f 0000003f 0000803f 00000000",
     {0, 1, 3, 5, 4, 2, 6, 7, 11},
     {8, 9, 10}},
    {"ORV742D1",
     "3444ac8c 00000000 fa7eaa3e fa7eaa3e 00000000 00000000 00000000 1f856b3e 0000803f 00000000",
     {0, 1, 2, 3, 4, 5, 6, 10},
     {7, 8, 9}},
    {"ORV753C1",
     "3444ac8c 00000000 0000003f 0000803e 0000803f 00000000 00000000 0000803f 00000000",
     {0, 1, 2, 3, 4, 5, 9},
     {6, 7, 8}},
    {"ORV764R1",
     "3444ac8c 00000000 00000000 00000000 0000003f 00000000 0000003f 0000003f 0000003f 00000000 00000000 0000803f "
     "00000000",
     {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10},
     {}},
};
// The values after the name in a new instance's record.
const char* const kFreshTrailing[] = {"0000003f 00000000", "0000003f 00000000 00000000",
                                      "0000003f 00000000 00000000", "0000003f 00000000 00000000", ""};
const size_t kRecordSizes[] = {96, 88, 84, 80, 84};

float word_at(const Bytes& b, size_t at) {
  float f;
  std::memcpy(&f, b.data() + at, 4);
  return f;
}

template <class P>
void check_record(const RecordCase& c, const char* trailing, size_t size) {
  SCOPED_TRACE(c.product);
  Rig<P> rig;
  const Bytes fresh = rig.save();
  EXPECT_EQ(fresh.size(), size);
  EXPECT_EQ(fresh, from_hex(std::string(c.fresh) + kZeroWordsAndName + " " + trailing));

  // Each id at its place: id k holds (k + 1) / 64.
  const uint32_t n = uint32_t(std::size(P::params));
  EXPECT_EQ(c.leading.size() + c.trailing.size(), n);
  for (uint32_t id = 0; id < n; ++id) rig.plugin.setParameter(id, float(id + 1) / 64.0f);
  const Bytes saved = rig.save();
  size_t at = 8;
  for (uint32_t id : c.leading) {
    EXPECT_EQ(word_at(saved, at), float(id + 1) / 64.0f) << "offset " << at;
    at += 4;
  }
  EXPECT_EQ(Bytes(saved.begin() + long(at), saved.begin() + long(at + 32)), Bytes(32, 0)) << "words and name";
  at += 32;
  for (uint32_t id : c.trailing) {
    EXPECT_EQ(word_at(saved, at), float(id + 1) / 64.0f) << "offset " << at;
    at += 4;
  }
  EXPECT_EQ(at, size);

  // Restored in a new instance, every value comes back, Host Bypass included.
  Rig<P> other;
  ASSERT_TRUE(other.load(saved));
  EXPECT_EQ(other.save(), saved);
  for (uint32_t id = 0; id < n; ++id) EXPECT_EQ(other.value(id), double(float(id + 1) / 64.0f)) << "id " << id;
}

TEST(ClapProductRecords, NewInstanceStateAndEveryValueInItsPlace) {
  check_record<DA>(kRecords[0], kFreshTrailing[0], kRecordSizes[0]);
  check_record<E1>(kRecords[1], kFreshTrailing[1], kRecordSizes[1]);
  check_record<D1>(kRecords[2], kFreshTrailing[2], kRecordSizes[2]);
  check_record<C1>(kRecords[3], kFreshTrailing[3], kRecordSizes[3]);
  check_record<R1>(kRecords[4], kFreshTrailing[4], kRecordSizes[4]);
}

// Refused records change nothing: empty, short at every length, one byte long, another tag, and
// in every float place NaN, the infinities and values past the place's range.
template <class P>
void check_refusals(const char* product) {
  SCOPED_TRACE(product);
  Rig<P> rig;
  for (uint32_t id = 0; id < std::size(P::params); ++id) rig.plugin.setParameter(id, 0.25f);
  const Bytes good = rig.save();
  auto refused = [&](const Bytes& b, const std::string& what) {
    EXPECT_FALSE(rig.load(b)) << what;
    EXPECT_EQ(rig.save(), good) << what;
  };
  for (size_t len = 0; len < good.size(); ++len) refused(Bytes(good.begin(), good.begin() + long(len)), "short");
  Bytes longer = good;
  longer.push_back(0);
  refused(longer, "long");
  Bytes tag = good;
  tag[0] ^= 1;
  refused(tag, "tag");
  const float bad[] = {std::numeric_limits<float>::quiet_NaN(), std::numeric_limits<float>::infinity(),
                       -std::numeric_limits<float>::infinity(), -0.001f, 1.5f};
  for (size_t at = 8; at < good.size(); at += 4) {
    const bool constant = at >= P::record.kNameOffset - 8 && at < P::record.kNameOffset + 24;
    if (constant) continue;
    for (float v : bad) {
      Bytes b = good;
      std::memcpy(b.data() + at, &v, 4);
      refused(b, "value " + std::to_string(v) + " at " + std::to_string(at));
    }
  }
}

TEST(ClapProductRecords, RefusedRecordsChangeNothing) {
  check_refusals<DA>("ORV742DA");
  check_refusals<E1>("ORV731E1");
  check_refusals<D1>("ORV742D1");
  check_refusals<C1>("ORV753C1");
  check_refusals<R1>("ORV764R1");
}

// The channel compressor's ratio place takes up to the 20:1 its programs hold and no more; the
// channel EQ takes nothing past its knobs' ends (a mid frequency past the range would be above
// the Nyquist frequency).
TEST(ClapProductRecords, RatioPlaceTakesTheProgramsRangeAndNoMore) {
  Rig<D1> rig;
  Bytes b = rig.save();
  const float twenty = 1.4529663f, past = 1.46f;
  std::memcpy(b.data() + 24, &twenty, 4);
  ASSERT_TRUE(rig.load(b));
  EXPECT_EQ(rig.plugin.getParameter(4), twenty);
  EXPECT_EQ(rig.value(4), 1.0);  // hosts see the knob's end
  EXPECT_EQ(rig.save(), b);      // the record keeps what it held
  Bytes beyond = b;
  std::memcpy(beyond.data() + 24, &past, 4);
  EXPECT_FALSE(rig.load(beyond));
  EXPECT_EQ(rig.save(), b);

  Rig<E1> eq;
  Bytes q = eq.save();
  const float two = 2.0f;
  std::memcpy(q.data() + 32, &two, 4);  // "Mid Q"
  EXPECT_FALSE(eq.load(q));
  EXPECT_EQ(eq.value(6), 0.5);
}

// Texts of the values asked for, whatever the current value.
struct TextCase {
  const char* product;
  std::string (*text)(uint32_t, double);
  uint32_t id;
  double value;
  const char* expected;
};
template <class P>
std::string text_of(uint32_t id, double v) {
  Rig<P> rig;
  rig.plugin.setParameter(id, 0.123f);
  return rig.text(id, v);
}

TEST(ClapProductTexts, ValuesAskedForReadAsTheProductShowsThem) {
  const TextCase cases[] = {
      {"DA", text_of<DA>, 0, 0.989, "49.7:1"},   {"DA", text_of<DA>, 0, 0.99, "Inf:1"},
      {"DA", text_of<DA>, 0, 1.0, "Inf:1"},      {"DA", text_of<DA>, 1, 0.5, "-5.00 dB"},
      {"DA", text_of<DA>, 4, 0.5, "20.00 dB"},   {"DA", text_of<DA>, 10, 0.5, "In "},
      {"DA", text_of<DA>, 11, 0.0, "-6.0"},      {"DA", text_of<DA>, 13, 1.0, "On "},
      {"DA", text_of<DA>, 2, 0.49, "Off"},       {"DA", text_of<DA>, 12, 1.0, "Inv "},
      {"E1", text_of<E1>, 2, 0.5, "894.43 Hz"},  {"E1", text_of<E1>, 6, 1.0, "0.50"},
      {"E1", text_of<E1>, 0, 1.0, "15.00 dB"},   {"E1", text_of<E1>, 3, 0.0, "-12.00 dB"},
      {"E1", text_of<E1>, 7, 0.5, "In "},        {"E1", text_of<E1>, 8, 1.0, "6.0"},
      {"E1", text_of<E1>, 10, 1.0, "On "},       {"E1", text_of<E1>, 11, 0.49, "Off"},
      {"D1", text_of<D1>, 1, 0.5, "-5.00 dB"},   {"D1", text_of<D1>, 4, 1.0, "10.00:1"},
      {"D1", text_of<D1>, 2, 1.0, "10.00 ms"},   {"D1", text_of<D1>, 3, 0.0, "100.00 ms"},
      {"D1", text_of<D1>, 6, 0.5, "In "},        {"D1", text_of<D1>, 10, 0.5, "Off"},
      {"D1", text_of<D1>, 7, 0.0, "-6.0"},       {"D1", text_of<D1>, 9, 0.2, "Off"},
      {"C1", text_of<C1>, 2, 0.09, "0.1 ms"},    {"C1", text_of<C1>, 2, 0.1, "0.3 ms"},
      {"C1", text_of<C1>, 4, 0.74, "4:1"},       {"C1", text_of<C1>, 4, 0.75, "10:1"},
      {"C1", text_of<C1>, 3, 1.0, "Auto"},       {"C1", text_of<C1>, 0, 0.5, "0.0 dB"},
      {"C1", text_of<C1>, 1, 0.25, "0.0 dB"},    {"C1", text_of<C1>, 6, 1.0, "6.0"},
      {"C1", text_of<C1>, 5, 0.5, "In "},        {"C1", text_of<C1>, 9, 1.0, "On "},
      {"R1", text_of<R1>, 7, 1.0, "On"},         {"R1", text_of<R1>, 7, 0.0, "Off"},
      {"R1", text_of<R1>, 8, 1.0, "On "},        {"R1", text_of<R1>, 2, 0.5, "50.00 %"},
      {"R1", text_of<R1>, 9, 0.5, "In "},        {"R1", text_of<R1>, 9, 0.4, "Out"},
      {"R1", text_of<R1>, 5, 0.0, "-6.00 dB"},   {"R1", text_of<R1>, 0, 1.0, "3.00 sec"},
      {"R1", text_of<R1>, 3, 1.0, "250.00 ms"},  {"R1", text_of<R1>, 1, 0.5, "5.0"},
  };
  for (const TextCase& c : cases)
    EXPECT_EQ(c.text(c.id, c.value), c.expected) << c.product << " id " << c.id << " at " << c.value;
}

// What hosts are told as defaults and what a new instance holds.
struct StartCase {
  const char* product;
  void (*read)(uint32_t id, double* info_default, double* value);
  uint32_t id;
  double info_default, value;
};
template <class P>
void start_of(uint32_t id, double* info_default, double* value) {
  Rig<P> rig;
  clap_param_info_t info{};
  ASSERT_TRUE(oc::Callbacks<P>::clapParamsInfo(&rig.plugin.clap, id, &info));
  *info_default = info.default_value;
  *value = rig.value(id);
}

TEST(ClapProductStart, HostsAreToldTheValuesANewInstanceStartsWith) {
  const StartCase cases[] = {
      {"DA Effect", start_of<DA>, 10, 1.0, 1.0},       {"DA Trim", start_of<DA>, 11, 0.5, 0.5},
      {"E1 Effect", start_of<E1>, 7, 1.0, 1.0},        {"D1 Effect", start_of<D1>, 6, 1.0, 1.0},
      {"D1 Threshold", start_of<D1>, 1, double(0.333f), double(0.333f)},
      {"D1 In Gain", start_of<D1>, 0, double(0.333f), double(0.333f)},
      {"C1 Attack", start_of<C1>, 2, 1.0, 1.0},        {"C1 Make-up", start_of<C1>, 1, 0.25, 0.25},
      {"R1 Out Trim", start_of<R1>, 5, 0.5, 0.5},      {"R1 In Trim", start_of<R1>, 6, 0.5, 0.5},
      {"R1 Effect", start_of<R1>, 9, 1.0, 1.0},
  };
  for (const StartCase& c : cases) {
    double info = -1, value = -1;
    c.read(c.id, &info, &value);
    EXPECT_EQ(info, c.info_default) << c.product;
    EXPECT_EQ(value, c.value) << c.product;
  }
}

// A program selection: the index past the last takes the last; its values are stored as the
// program holds them, go to the host one event each in the product's order (clamped to 0..1),
// and Host Bypass stays as it was.
struct ProgramCase {
  const char* product;
  uint32_t asked, selected;
  const char* name;
  std::vector<uint32_t> order;
  std::vector<std::pair<uint32_t, float>> stored;
};

template <class P>
void check_program(const ProgramCase& c) {
  SCOPED_TRACE(c.product);
  Rig<P> rig;
  rig.plugin.setParameter(P::effect_id, 0.0f);
  rig.plugin.setParameter(P::host_bypass_id, 1.0f);
  rig.plugin.setProgram(c.asked);
  EXPECT_EQ(rig.plugin.current_program(), c.selected);
  char name[32] = {};
  rig.plugin.getProgramName(name, sizeof name);
  EXPECT_STREQ(name, c.name);
  char cut[4] = "xyz";
  rig.plugin.getProgramName(cut, sizeof cut);
  EXPECT_EQ(std::string(cut), std::string(c.name).substr(0, 3));
  EXPECT_EQ(rig.plugin.getParameter(P::effect_id), 1.0f);
  EXPECT_EQ(rig.plugin.getParameter(P::host_bypass_id), 1.0f);
  for (auto [id, v] : c.stored) EXPECT_EQ(rig.plugin.getParameter(id), v) << "id " << id;
  rig.plugin.flush(nullptr, rig.out.clap());
  std::vector<std::string> expected;
  for (uint32_t id : c.order) {
    char e[64];
    std::snprintf(e, sizeof e, "value(%u, %f)", id, double(std::min(rig.plugin.getParameter(id), 1.0f)));
    expected.push_back(e);
  }
  EXPECT_EQ(rig.out.received, expected);
}

TEST(ClapProductPrograms, SelectionClampsTheIndexAndSetsTheProgramInOrder) {
  const std::vector<uint32_t> da_order{0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12};
  check_program<DA>({"DA", 9, 6, "06 Gated Kick Fast", da_order,
                     {{4, 0.7122035f}, {5, 0.30438003f}, {6, 1.0f}, {7, 0.28947002f}, {8, 0.0f}, {11, 0.5f}}});
  check_program<DA>({"DA", 5, 5, "05 Gated Kick Slow", da_order, {{6, 0.0f}, {8, 0.0f}}});
  check_program<E1>({"E1", 7, 5, "05 Hollow Mid", {0, 5, 3, 6, 2, 1, 4, 7, 8, 9, 10},
                     {{1, 0.7453334f}, {3, 0.23666666f}, {10, 0.0f}}});
  check_program<D1>({"D1", 3, 3, "03 Snare Hit Long", {0, 1, 2, 3, 4, 5, 6, 7, 8, 9},
                     {{4, 1.4529663f}, {1, 0.842f}}});
  check_program<D1>({"D1", 2, 2, "02 Heavy Vocal", {0, 1, 2, 3, 4, 5, 6, 7, 8, 9}, {{4, 1.0327955f}}});
  check_program<D1>({"D1", 1000, 5, "05 Light Acoustic", {0, 1, 2, 3, 4, 5, 6, 7, 8, 9}, {{4, 0.4966555f}}});
  check_program<C1>({"C1", 99, 4, "04 Punch", {0, 1, 2, 3, 4, 5, 6, 7, 8}, {{0, 0.1875f}, {2, 1.0f}}});
  check_program<C1>({"C1", 1, 1, "01 Mastering 1", {0, 1, 2, 3, 4, 5, 6, 7, 8}, {{3, 1.0f}, {4, 0.5f}}});
  check_program<R1>({"R1", 10, 6, "06 Wide", {0, 1, 2, 3, 4, 5, 6, 7, 8, 9}, {{4, 1.0f}, {3, 0.1728f}}});
  check_program<R1>({"R1", 0, 0, "Factory Defaults", {0, 1, 2, 3, 4, 5, 6, 7, 8, 9}, {{5, 0.5f}, {2, 0.5f}}});
}

// A program holding 20:1 saves a record that holds it, which loads again.
TEST(ClapProductPrograms, AnAboveRangeRatioRoundTripsThroughState) {
  Rig<D1> rig;
  rig.plugin.setProgram(4);
  const Bytes saved = rig.save();
  EXPECT_EQ(word_at(saved, 24), 1.4529663f);
  Rig<D1> other;
  ASSERT_TRUE(other.load(saved));
  EXPECT_EQ(other.plugin.getParameter(4), 1.4529663f);
  EXPECT_EQ(other.value(4), 1.0);
}

// Meters and clip lights are reported after every process call, a call without samples
// included: it reads no reduction, no LED and no clip.
template <class P>
void check_meter(const char* product, void (*make_loud)(oc::CPlugin<P>&), std::vector<uint32_t> ids, float gain) {
  SCOPED_TRACE(product);
  Rig<P> rig;
  make_loud(rig.plugin);
  for (int i = 0; i < 20; ++i) rig.run(512, gain);
  for (uint32_t id : ids) EXPECT_GT(rig.plugin.output_value(id), 0.0f) << "id " << id;
  rig.run(0);
  for (uint32_t id : ids) EXPECT_EQ(rig.plugin.output_value(id), 0.0f) << "id " << id << " after an empty block";
  EXPECT_EQ(rig.plugin.output_value(99), 0.0f);
}

TEST(ClapProductMeters, ReportedForEveryBlockAndZeroForOneWithoutSamples) {
  check_meter<DA>("DA", [](oc::CPlugin<DA>& p) { p.setParameter(0, 1.0f), p.setParameter(1, 1.0f); }, {14}, 0.9f);
  check_meter<D1>("D1", [](oc::CPlugin<D1>& p) { p.setParameter(1, 1.0f), p.setParameter(4, 1.0f); }, {11}, 0.9f);
  check_meter<C1>("C1", [](oc::CPlugin<C1>& p) { p.setParameter(0, 0.0f); }, {10}, 0.9f);
  check_meter<R1>("R1", [](oc::CPlugin<R1>& p) { p.setParameter(6, 1.0f), p.setParameter(0, 1.0f); }, {11}, 600.0f);
}

// Host Bypass takes the channel EQ out without touching Effect; off again, the EQ is back.
TEST(ClapProductEffect, HostBypassTakesTheEqOutAndBackIn) {
  Rig<E1> rig;
  rig.plugin.setParameter(0, 1.0f);  // +15 dB treble
  auto passes_input = [&] {
    for (int i = 0; i < 20; ++i) rig.run(512);
    for (uint32_t i = 0; i < 512; ++i)
      if (rig.buf[2][i] != rig.buf[0][i]) return false;
    return true;
  };
  EXPECT_FALSE(passes_input());
  rig.in.add_param(11, 1.0, 0);
  EXPECT_TRUE(passes_input());
  EXPECT_EQ(rig.value(7), 1.0);
  rig.in.add_param(11, 0.0, 0);
  EXPECT_FALSE(passes_input());
}

// An activation after a deactivation starts from silence: no tail of the last run is left.
TEST(ClapProductAudio, ReactivationStartsFromSilence) {
  Rig<R1> rig;
  rig.plugin.setParameter(0, 1.0f);  // 3 s
  for (int i = 0; i < 10; ++i) rig.run(512);
  rig.plugin.deactivate();
  ASSERT_TRUE(rig.plugin.activate(48000.0, 1, 4096));
  rig.run(512, 0.0f);
  for (uint32_t i = 0; i < 512; ++i) ASSERT_EQ(rig.buf[2][i], 0.0f) << "sample " << i;
}

// The audio thread allocates nothing: not for events, a state taken in while processing, a
// block without samples, nor the reverb, whose lines are made when it is activated.
template <class P>
void check_no_allocation(const char* product) {
  SCOPED_TRACE(product);
  Rig<P> rig;
  ASSERT_TRUE(rig.plugin.activate(96000.0, 1, 4096));
  ASSERT_TRUE(rig.plugin.start_processing());
  const Bytes state = rig.save();
  ASSERT_TRUE(rig.load(state));  // taken in by the next process call
  rig.run(600);                   // the buffers are made before watching
  for (int c = 0; c < 4; ++c) std::fill(rig.buf[c].begin(), rig.buf[c].end(), 0.25f);
  ASSERT_TRUE(rig.load(state));
  float* ins[2] = {rig.buf[0].data(), rig.buf[1].data()};
  float* outs[2] = {rig.buf[2].data(), rig.buf[3].data()};
  clap_audio_buffer_t ib{ins, nullptr, 2, 0, 0}, ob{outs, nullptr, 2, 0, 0};
  rig.in.add_param(0, 0.7, 0);
  rig.in.add_param(1, 0.3, 100);
  clap_process_t p{-1, 600, nullptr, &ib, &ob, 1, 1, rig.in.clap(), rig.out.clap()};
  clap_process_t empty{-1, 0, nullptr, &ib, &ob, 1, 1, nullptr, nullptr};
  g_allocations = 0;
  g_counting = true;
  rig.plugin.process(&p);
  rig.plugin.process(&empty);
  g_counting = false;
  EXPECT_EQ(g_allocations.load(), 0);
}

TEST(ClapProductAudio, ProcessAllocatesNothing) {
  g_counting = true;  // the counter sees allocations at all
  ::operator delete(::operator new(4));
  g_counting = false;
  ASSERT_EQ(g_allocations.exchange(0), 1);
  check_no_allocation<DA>("DA");
  check_no_allocation<E1>("E1");
  check_no_allocation<D1>("D1");
  check_no_allocation<C1>("C1");
  check_no_allocation<R1>("R1");
}

}  // namespace
