// Protects the processor shell: laws into the engine, call orders of set-up and the block loop,
// state restore (also during processing), buses, sample rates and activation texts.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "ULX/ulx_adapters/ULX_parameter_adapter.h"
#include "tests/vst3/common/recording_engine.h"
#include "tools/hosts/vst3host/host_objects.h"
#include "vst3/common/plug_processor.h"

namespace {

using namespace Steinberg;
using namespace Steinberg::Vst;
using shell_test::RecordingEngine;
using shell_test::TestProduct;
using Processor = orvt::vst3::PlugProcessor<TestProduct>;

// Drives the processor with a recording engine inside, so that every expectation can be read from
// the engine's log. A test queues parameter points with change(), sends them through process()
// with run() or run_stereo(), and compares the log entries added since a mark. The queues are
// emptied after each block, while the engine, its log and the parameter values carry over from one
// block to the next. Those values often explain why a later row expects what it does.
struct ProcessorShell : ::testing::Test {
  Processor* p = new Processor;
  // Bound to the engine inside p, so p has to be declared, and thereby constructed, first.
  RecordingEngine& e = p->engine();
  vst3host::ParameterChanges* changes = new vst3host::ParameterChanges;
  ~ProcessorShell() override {
    changes->release();
    p->release();
  }
  // An empty list still creates the queue, just without points.
  void change(ParamID id, std::initializer_list<std::pair<int32, double>> points) {
    int32 qi = 0, pi = 0;
    IParamValueQueue* q = changes->addParameterData(id, qi);
    for (auto [offset, v] : points) q->addPoint(offset, v, pi);
  }
  // Runs one block; in and out hold the channels (null entries stay null).
  tresult run(int32 samples, std::vector<float*> in, std::vector<float*> out, bool buses = true) {
    AudioBusBuffers ib{}, ob{};
    ib.numChannels = static_cast<int32>(in.size());
    ib.channelBuffers32 = in.data();
    ob.numChannels = static_cast<int32>(out.size());
    ob.channelBuffers32 = out.data();
    // Starts with all bits set, so a 0 afterwards proves that process() cleared the flags.
    ob.silenceFlags = ~0ull;
    ProcessData d{};
    d.numSamples = samples;
    // Without buses only the counts drop to 0; the pointers stay set.
    d.numInputs = buses ? 1 : 0;
    d.numOutputs = buses ? 1 : 0;
    d.inputs = &ib;
    d.outputs = &ob;
    d.inputParameterChanges = changes;
    tresult r = p->process(d);
    silence = ob.silenceFlags;
    // Keeps a change from being applied again in the next block.
    changes->clear();
    return r;
  }
  // Processes in place: input and output share the same two buffers. At least one sample is
  // allocated, so that 0 or negative lengths still come with real pointers.
  tresult run_stereo(int32 samples) {
    buf_l.assign(static_cast<size_t>(std::max(samples, 1)), 0.25f);
    buf_r.assign(static_cast<size_t>(std::max(samples, 1)), 0.5f);
    return run(samples, {buf_l.data(), buf_r.data()}, {buf_l.data(), buf_r.data()});
  }
  // Takes a mark from e.log.size() and returns what came after it, so the log itself never needs
  // clearing.
  std::vector<std::string> since(size_t from) const { return {e.log.begin() + static_cast<long>(from), e.log.end()}; }
  std::vector<float> buf_l, buf_r;
  uint64 silence = 0;
};

using Log = std::vector<std::string>;

// Settings go in between the sample rate and init. The middle position 0.5 reaches the frequency,
// gain and Q setters as 5, a factor of 10, and the trim as 0 dB.
TEST_F(ProcessorShell, ConstructionSetsUpTheEngineInTheConsoleOrderAt48k) {
  EXPECT_EQ(e.log, (Log{"srate 48000", "eq_in on", "hf_bell off", "lf_bell off", "black off", "hf_freq 5", "hf_gain 5",
                        "hmf_freq 5", "hmf_gain 5", "hmfQ 5", "lmf_freq 5", "lmf_gain 5", "lmfQ 5", "lf_freq 5",
                        "lf_gain 5", "out_trim 0", "phase off", "init"}));
  EXPECT_EQ(p->sample_rate(), 48000.0f);
}

// All three points lie within the 512 samples, yet the engine gets just one call, 0.9 times 10,
// before the block starts. That recalc_model follows directly shows that the empty queue for tag 0
// sent nothing.
TEST_F(ProcessorShell, OnlyTheLastPointOfAQueueCountsForTheWholeBlock) {
  change(6, {{0, 0.2}, {100, 0.5}, {400, 0.9}});
  change(0, {});  // a queue without points changes nothing
  size_t mark = e.log.size();
  ASSERT_EQ(run_stereo(512), kResultOk);
  EXPECT_EQ(since(mark)[0], "hf_gain 9");
  EXPECT_EQ(since(mark)[1], "recalc_model");
  EXPECT_FLOAT_EQ(p->value(6), 0.9f);
  EXPECT_FLOAT_EQ(p->value(0), 0.5f);
}

TEST_F(ProcessorShell, UnhandledTagsAndThePresetTagLeaveTheEngineAlone) {
  for (ParamID tag : {12u, 16u, 17u, 50u, 96u, 98u, 99u, 200u}) change(tag, {{0, 0.8}});
  size_t mark = e.log.size();
  run(0, {}, {});
  // With buses but zero samples, recalc_model is all that a block logs by itself, so any
  // additional entry would come from a parameter.
  EXPECT_EQ(since(mark), (Log{"recalc_model"}));
}

// Frequencies, gains and Q are multiplied by 10, so 0.25 gives 2.5. Trim runs from -6 to 6, and
// switches turn on at 0.5, so 0.49 is still off. The NaN row relies on the row above it, which
// left lmf_freq at 3.
TEST_F(ProcessorShell, EachLawMapsTheNormalisedValue) {
  struct Case {
    ParamID tag;
    double v;
    const char* setter;
    const char* expect;
  } cases[] = {
      {4, 0.25, "hmfQ", "2.5"},     {14, 1.0, "out_trim", "6"},  {14, 0.0, "out_trim", "-6"},
      {10, 0.5, "hf_bell", "on"},   {11, 0.49, "lf_bell", "off"}, {15, 0.5, "phase", "on"},
      {9, 7.0, "lf_gain", "10"},    {3, -1.0, "lf_freq", "0"},   // clamped to 0..1 first
      {2, 0.3, "lmf_freq", "3"},
      {2, std::numeric_limits<double>::quiet_NaN(), "lmf_freq", "3"},  // not finite: the value stays
  };
  for (const Case& c : cases) {
    change(c.tag, {{0, c.v}});
    run(0, {}, {});
    EXPECT_EQ(e.last(c.setter), c.expect) << c.tag << " " << c.v;
  }
}

// The product is compared with 0.5, which itself counts as on. Effect 1 with bypass 0.6 gives 0.4,
// so the EQ is out; with bypass 0.5 it gives exactly 0.5 and stays in.
TEST_F(ProcessorShell, EffectInIsEffectTimesOneMinusHostBypass) {
  struct Case {
    double effect, bypass;
    const char* in;
  } cases[] = {{1, 0, "on"}, {1, 0.6, "off"}, {0.5, 0, "on"}, {1, 1, "off"}, {0, 0, "off"}, {1, 0.5, "on"}};
  for (const Case& c : cases) {
    change(13, {{0, c.effect}});
    change(97, {{0, c.bypass}});
    run(0, {}, {});
    EXPECT_EQ(e.last("eq_in"), c.in) << c.effect << " " << c.bypass;
  }
}

// 150 samples split into 64 + 64 + 22. The model is recalculated once per block, even when zero or
// negative lengths leave nothing to split.
TEST_F(ProcessorShell, BlocksRunInPiecesOfAtMost64) {
  struct Case {
    int32 samples;
    Log pieces;
  } cases[] = {{150, {"recalc_model", "recalc 64", "recalc 64", "recalc 22"}},
               {64, {"recalc_model", "recalc 64"}},
               {0, {"recalc_model"}},
               {-5, {"recalc_model"}}};
  for (const Case& c : cases) {
    size_t mark = e.log.size();
    int prc = e.prc_calls;
    EXPECT_EQ(run_stereo(c.samples), kResultOk);
    EXPECT_EQ(since(mark), c.pieces) << c.samples;
    // The engine processes sample by sample, so this count must match the block length, with
    // negative lengths counting as 0.
    EXPECT_EQ(e.prc_calls - prc, std::max(c.samples, 0));
    EXPECT_EQ(silence, 0u);
  }
}

// Only the setter appears: 0.1 times 10 gives 1. There is no recalc_model either, unlike in a
// zero-length block that has buses.
TEST_F(ProcessorShell, WithoutBusesOnlyTheParameterChangesApply) {
  change(7, {{0, 0.1}});
  size_t mark = e.log.size();
  EXPECT_EQ(run(64, {}, {}, false), kResultOk);
  EXPECT_EQ(since(mark), (Log{"hmf_gain 1"}));
}

TEST_F(ProcessorShell, ChannelLayoutsFeedAndTakeTheEngineAsAFrame) {
  // Each input has its own constant, so an output value tells which channel it came from.
  float in0[4] = {1, 1, 1, 1}, in1[4] = {2, 2, 2, 2}, in2[4] = {5, 5, 5, 5}, in3[4] = {7, 7, 7, 7};
  float o0[4], o1[4], o2[4], o3[4];
  // Mono: the left output for (input, 0).
  run(4, {in0}, {o0});
  EXPECT_EQ(o0[3], 2.0f);
  // Stereo in, four out: the extra outputs carry the (zero) frame of missing inputs.
  run(4, {in0, in1}, {o0, o1, o2, o3});
  EXPECT_EQ(o0[0], 3.0f);
  EXPECT_EQ(o1[0], 6.0f);
  EXPECT_EQ(o2[0], 0.0f);
  EXPECT_EQ(o3[0], 0.0f);
  // Four in, four out: the extra channels pass through.
  run(4, {in0, in1, in2, in3}, {o0, o1, o2, o3});
  EXPECT_EQ(o2[1], 5.0f);
  EXPECT_EQ(o3[1], 7.0f);
  // A null input channel is not read: its frame entry stays 0 for this block.
  float keep[4] = {9, 9, 9, 9};
  // Earlier blocks fed 2 into the right channel, and a leftover would give 6 on the right as
  // before. The left result of 2 equals the mono case, which also had 0 as its second input.
  run(4, {in0, nullptr}, {keep, o1});
  EXPECT_EQ(keep[0], 2.0f);
  EXPECT_EQ(o1[0], 0.0f);
}

// Packs the floats back to back as a processor state, in the order given. The caller releases the
// stream.
vst3host::MemoryStream* stream_of(std::vector<float> values) {
  auto* s = new vst3host::MemoryStream;
  s->bytes.resize(values.size() * 4);
  std::memcpy(s->bytes.data(), values.data(), s->bytes.size());
  return s;
}

// Sixteen floats make 64 bytes, so the last one starts at byte 60. Only the HF gain and the
// polarity are moved off their defaults, the first and the last value in the order.
TEST_F(ProcessorShell, StateRoundTripsInTheConsoleOrder) {
  change(6, {{0, 0.1}});
  change(15, {{0, 1.0}});
  run(0, {}, {});
  auto* s = new vst3host::MemoryStream;
  EXPECT_EQ(p->getState(s), kResultOk);
  ASSERT_EQ(s->bytes.size(), 64u);
  float first, last;
  std::memcpy(&first, s->bytes.data(), 4);
  std::memcpy(&last, s->bytes.data() + 60, 4);
  EXPECT_FLOAT_EQ(first, 0.1f);  // HF dB leads
  EXPECT_FLOAT_EQ(last, 1.0f);   // Polarity ends
  auto* q = new Processor;
  // getState left the position behind the last value; without the rewind there would be nothing to
  // read.
  s->position = 0;
  EXPECT_EQ(q->setState(s), kResultOk);
  for (ParamID t : {0u, 6u, 15u, 13u, 97u}) EXPECT_EQ(q->value(t), p->value(t)) << t;
  s->release();
  q->release();
}

TEST_F(ProcessorShell, StateIntoAStreamThatRefusesWritesIsAFailure) {
  auto* s = new vst3host::MemoryStream;
  s->failEverything = true;
  EXPECT_NE(p->getState(s), kResultOk);
  s->release();
}

// Starting from 0.7 everywhere separates three outcomes: 0.3 was read, the default was filled in,
// or 0.7 was left alone. With 13 values the effect, tag 13, is the last one read, and bypass, trim
// and polarity fall back to their defaults.
TEST_F(ProcessorShell, ShortStatesRestoreWhatWasReadAndDefaultTheRest) {
  struct Case {
    size_t values;
    bool silent_short;  // the stream answers kResultOk without delivering
    tresult result;
    float hmf_gain, trim;  // tags 7 (third) and 14 (fifteenth)
  } cases[] = {
      {5, false, kResultOk, 0.3f, 0.5f},
      {13, false, kResultOk, 0.3f, 0.5f},
      {5, true, kResultOk, 0.3f, 0.5f},  // short deliveries count as failures too
      {0, false, kResultFalse, 0.7f, 0.7f},  // nothing readable: the settings stay
  };
  for (const Case& c : cases) {
    auto* q = new Processor;
    // Start away from the defaults to see what the restore touches.
    auto* before = stream_of(std::vector<float>(16, 0.7f));
    q->setState(before);
    before->release();
    auto* s = stream_of(std::vector<float>(c.values, 0.3f));
    s->shortReadFails = !c.silent_short;
    EXPECT_EQ(q->setState(s), c.result) << c.values;
    EXPECT_FLOAT_EQ(q->value(7), c.hmf_gain) << c.values;
    EXPECT_FLOAT_EQ(q->value(14), c.trim) << c.values;
    if (c.values == 13) {
      EXPECT_FLOAT_EQ(q->value(13), 0.3f);
      EXPECT_FLOAT_EQ(q->value(97), 0.0f);
      EXPECT_FLOAT_EQ(q->value(15), 0.0f);
    }
    s->release();
    q->release();
  }
}

// The five values belong to tags 6, 0, 7, 1 and 4. A non-finite value in a state becomes the
// default, whereas a non-finite parameter change keeps the current value.
TEST_F(ProcessorShell, RestoredValuesAreClampedAndNonFiniteOnesDefaulted) {
  const float inf = std::numeric_limits<float>::infinity();
  auto* s = stream_of({2.0f, -1.0f, std::nanf(""), inf, 0.25f});
  EXPECT_EQ(p->setState(s), kResultOk);
  EXPECT_FLOAT_EQ(p->value(6), 1.0f);
  EXPECT_FLOAT_EQ(p->value(0), 0.0f);
  EXPECT_FLOAT_EQ(p->value(7), 0.5f);
  EXPECT_FLOAT_EQ(p->value(1), 0.5f);
  EXPECT_FLOAT_EQ(p->value(4), 0.25f);
  s->release();
}

// While active, setState only hands the values over, and the next process() call sends them to the
// engine ahead of that block's own changes. Hence hf_gain appears twice, first as 2 from the state
// and then as 9 from the change.
TEST_F(ProcessorShell, StateRestoredWhileActiveReachesTheEngineAtTheNextBlock) {
  p->setActive(1);
  size_t mark = e.log.size();
  auto* s = stream_of(std::vector<float>(16, 0.2f));
  EXPECT_EQ(p->setState(s), kResultOk);
  EXPECT_EQ(since(mark), Log{});  // the audio thread's engine is not touched from here
  EXPECT_FLOAT_EQ(p->value(6), 0.2f);  // but getState sees it at once
  change(6, {{0, 0.9}});  // a change in the same block wins over the restored value
  run(0, {}, {});
  Log applied = since(mark);
  // The 16 restored values give entries 0 to 15 and the change gives entry 16, so fewer than 17
  // entries would make the indexing below invalid.
  ASSERT_GE(applied.size(), 17u);
  EXPECT_EQ(applied[0], "hf_gain 2");
  EXPECT_EQ(applied[15], "phase off");
  EXPECT_EQ(applied[16], "hf_gain 9");
  size_t mark2 = e.log.size();
  run(0, {}, {});  // taken once only
  EXPECT_EQ(since(mark2), Log{"recalc_model"});
  s->release();
}

// While inactive every accepted rate sets the engine up again, the constructor's 48 kHz and a
// repeat included, so the settings are taken over at every rate alike.
TEST_F(ProcessorShell, SetupProcessingReinitialisesOnEveryGoodRateWhileInactive) {
  struct Case {
    double rate;
    tresult result;
    Log calls;
    float after;
  } cases[] = {
      {48000, kResultOk, {"srate 48000", "init"}, 48000},
      {44100, kResultOk, {"srate 44100", "init"}, 44100},
      {44100, kResultOk, {"srate 44100", "init"}, 44100},
      {std::nan(""), kResultFalse, {}, 44100},
      {0, kResultFalse, {}, 44100},
      {-96000, kResultFalse, {}, 44100},
      {1e300, kResultFalse, {}, 44100},  // infinite as a float
      {1.0, kResultFalse, {}, 44100},
      {7999.0, kResultFalse, {}, 44100},
      {384001.0, kResultFalse, {}, 44100},
      {768000.0, kResultFalse, {}, 44100},
      {1e9, kResultFalse, {}, 44100},
      {8000.0, kResultOk, {"srate 8000", "init"}, 8000},
      {384000.0, kResultOk, {"srate 384000", "init"}, 384000},
      {96000, kResultOk, {"srate 96000", "init"}, 96000},
  };
  // Rates from 8000 to 384000 are accepted, both ends included. A refused rate makes no engine
  // call and keeps the last good one, so the expected rate in each row depends on the rows before
  // it.
  for (const Case& c : cases) {
    size_t mark = e.log.size();
    ProcessSetup setup{kRealtime, kSample32, 512, c.rate};
    EXPECT_EQ(p->setupProcessing(setup), c.result) << c.rate;
    EXPECT_EQ(since(mark), c.calls) << c.rate;
    EXPECT_EQ(p->sample_rate(), c.after) << c.rate;
  }
  // A refused set-up keeps the block size and mode of the one before.
  ProcessSetup bad{kOffline, kSample32, 64, 1e9};
  EXPECT_EQ(p->setupProcessing(bad), kResultFalse);
  EXPECT_EQ(p->getProcessSetup().maxSamplesPerBlock, 512);
  EXPECT_EQ(p->getProcessSetup().processMode, kRealtime);
}

// A host that repeats the set-up while active at the same rate leaves the running engine as it
// is; a new rate still reaches it.
TEST_F(ProcessorShell, SetupProcessingWhileActiveReinitialisesOnlyOnANewRate) {
  ProcessSetup same{kRealtime, kSample32, 512, 48000};
  ASSERT_EQ(p->setupProcessing(same), kResultOk);
  p->setActive(1);
  struct Case {
    double rate;
    tresult result;
    Log calls;
  } cases[] = {
      {48000, kResultOk, {}},
      {1e9, kResultFalse, {}},
      {96000, kResultOk, {"srate 96000", "init"}},
      {96000, kResultOk, {}},
  };
  for (const Case& c : cases) {
    size_t mark = e.log.size();
    ProcessSetup setup{kRealtime, kSample32, 512, c.rate};
    EXPECT_EQ(p->setupProcessing(setup), c.result) << c.rate;
    EXPECT_EQ(since(mark), c.calls) << c.rate;
  }
  p->setActive(0);
}

// Four calls give two entries: only the switches to off clear the engine, and each does so by
// itself.
TEST_F(ProcessorShell, StoppingAndDeactivatingClearTheEngine) {
  size_t mark = e.log.size();
  p->setProcessing(1);
  p->setProcessing(0);
  p->setActive(1);
  p->setActive(0);
  EXPECT_EQ(since(mark), (Log{"clear", "clear"}));
}

// A refused arrangement does not keep the previous one; it puts the bus back to stereo. The sixth
// row shows this: quad is refused right after mono was accepted, and the bus then reports "Stereo
// In" with two channels. The repeated mono row checks that asking for the current layout succeeds.
TEST_F(ProcessorShell, BusArrangements) {
  ASSERT_EQ(p->initialize(nullptr), kResultOk);
  const SpeakerArrangement mono = SpeakerArr::kMono, st = SpeakerArr::kStereo, quad = 0xF;
  struct Case {
    SpeakerArrangement in, out;
    int32 n_in, n_out;
    tresult result;
    const char* in_name;
    int32 channels;
  } cases[] = {
      {mono, mono, 1, 1, kResultOk, "Mono In", 1},     {mono, mono, 1, 1, kResultOk, "Mono In", 1},
      {st, st, 1, 1, kResultOk, "Stereo In", 2},       {mono, st, 1, 1, kResultFalse, "Stereo In", 2},
      {mono, mono, 1, 1, kResultOk, "Mono In", 1},     {quad, quad, 1, 1, kResultFalse, "Stereo In", 2},
      {st, st, 2, 1, kResultFalse, "Stereo In", 2},
  };
  for (const Case& c : cases) {
    // Copied because the call takes pointers to non-const arrangements and the table stays
    // untouched that way.
    SpeakerArrangement in = c.in, out = c.out;
    EXPECT_EQ(p->setBusArrangements(&in, c.n_in, &out, c.n_out), c.result);
    BusInfo b{};
    ASSERT_EQ(p->getBusInfo(kAudio, kInput, 0, b), kResultOk);
    EXPECT_EQ(vst3host::to_utf8(b.name), c.in_name);
    EXPECT_EQ(b.channelCount, c.channels);
    EXPECT_EQ(p->getBusCount(kAudio, kOutput), 1);
  }
  p->terminate();
}

TEST(ActivationText, PlatformsDifferOnlyInTheCodePrefix) {
  struct Case {
    orvt::vst3::Platform platform;
    bool state;
    const char* text;
  } cases[] = {
      {orvt::vst3::Platform::linux_x11, true, "setActive (true)"},
      {orvt::vst3::Platform::linux_x11, false, "setActive (false)"},
      {orvt::vst3::Platform::windows, true, "[ORV731EB] setActive (true)"},
      {orvt::vst3::Platform::windows, false, "[ORV731EB] setActive (false)"},
  };
  for (const Case& c : cases) {
    char text[64];
    orvt::vst3::activation_text(c.platform, "ORV731EB", c.state, text, sizeof(text));
    EXPECT_STREQ(text, c.text);
  }
}

// Three answers in turn: a null message is an invalid argument, one without "MyData" goes to the
// base class and is not accepted, and the same message with the data attached is.
TEST_F(ProcessorShell, BinaryMessagesWithDataAreAcceptedAndIgnored) {
  EXPECT_EQ(p->notify(nullptr), kInvalidArgument);
  auto* m = new vst3host::Message;
  m->setMessageID("BinaryMessage");
  EXPECT_NE(p->notify(m), kResultOk);  // no "MyData": the base's answer
  char data[3] = {1, 2, 3};
  m->getAttributes()->setBinary("MyData", data, 3);
  EXPECT_EQ(p->notify(m), kResultOk);
  m->release();
}

// A product of four parameters with hooks of its own: a switch-position law and a rate that is
// truncated to whole hertz.
struct TinyProduct {
  using Engine = RecordingEngine;
  using Readout = orvt::products::console_eq::Readout;
  using Meters = orvt::plugin::NoMeters<RecordingEngine>;
  using Law = orvt::plugin::Law;
  // Turns the value into one of three positions, 0 to 2, and sends it through the LF frequency
  // setter, so the result can be read from the log as lf_freq.
  static void three_positions(RecordingEngine& e, float v) {
    e.lxs_lf_freq_abs(float(ULXParameterAdapter().paramToSwitch(v, 3)));
  }
  static constexpr orvt::plugin::Control<Engine, Readout> controls[] = {
      {.law = Law::custom, .apply = three_positions},
      {.law = Law::effect_in, .set_bool = &RecordingEngine::lxs_eq_in_value},
      {.law = Law::preset},
  };
  // The control field is an index into the controls above. Effect and Host Bypass share entry 1,
  // because both feed the one switch that puts the effect in.
  static constexpr orvt::vst3::ParamDef params[] = {
      {.tag = 0, .title = "Ratio", .steps = 2, .control = 0},
      {.tag = 1, .title = "Effect", .default_value = 1.0f, .control = 1},
      {.tag = 2, .title = "Preset", .steps = 1, .flags = 0x8001, .control = 2},
      {.tag = 97, .title = "Host Bypass", .steps = 1, .flags = 0x10001, .control = 1},
  };
  static constexpr uint32_t effect_tag = 1, preset_tag = 2, midi_cc7_tag = 0;
  static constexpr float preset_fallback_factor = 2.0f;
  // Tag 2, the preset, is left out of the saved values.
  static constexpr uint32_t state_order[] = {0, 1, 97};
  static constexpr uint32_t record_order[] = {0, 1}, carry_order[] = {0};
  static constexpr uint8_t preset_columns[] = {0};
  static constexpr orvt::plugin::RawPreset<1> presets[] = {{"Low", {0.0f}}, {"High", {1.0f}}};
  static constexpr uint32_t controller_uid[4] = {1, 2, 3, 4};
  static constexpr const char* code = "TINY";
  // Called while the processor is being built. The two pushes appear in the log between the rate
  // and init as "lf_freq 0" and "eq_in on", the defaults of tags 0 and 1.
  template <class D>
  static void init_audio_engine(Engine& e, D& d, float rate) {
    e.lx_srate(rate);
    d.push(0);
    d.push(1);
    e.lx_init();
  }
  static void before_pieces(Engine&) noexcept {}
  static float setup_rate(double rate) { return std::floor(static_cast<float>(rate)); }
};

TEST(ProductHooks, CustomLawsAndRateConversionComeFromTheProduct) {
  auto* p = new orvt::vst3::PlugProcessor<TinyProduct>;
  RecordingEngine& e = p->engine();
  EXPECT_EQ(e.log, (std::vector<std::string>{"srate 48000", "lf_freq 0", "eq_in on", "init"}));
  auto* changes = new vst3host::ParameterChanges;
  int32 qi = 0, pi = 0;
  changes->addParameterData(0, qi)->addPoint(0, 0.9, pi);
  ProcessData d{};
  // No buses are set up, so process() applies the parameter change and does nothing else.
  d.inputParameterChanges = changes;
  p->process(d);
  // 0.9 falls into the last of the three positions, number 2; the usual factor of 10 would have
  // given 9.
  EXPECT_EQ(e.last("lf_freq"), "2");
  ProcessSetup setup{kRealtime, kSample32, 512, 44100.7};
  p->setupProcessing(setup);
  // The product's setup_rate cuts 44100.7 down to 44100 before the engine sees it.
  EXPECT_EQ(e.last("srate"), "44100");
  changes->release();
  p->release();
}

}  // namespace
