// The VST2 effect's answers to the host: the dispatcher table, parameters, programs, bypass and
// the block loop, with the console EQ B's tables around a recording engine.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "tests/vst2/common/vst2_test_effect.h"

using namespace vst2_test;

namespace {

// The buffer starts as 255 'x' characters and a closing zero, so the helper tells an empty answer
// from no answer: an effect that writes nothing yields 255 x's, and a text left without its
// terminator drags x's behind it. A test expecting "" therefore also proves that the effect wrote
// the terminator.
std::string text_of(Effect<>& fx, VstInt32 opcode, VstInt32 index = 0, VstIntPtr value = 0) {
  char t[256];
  std::memset(t, 'x', sizeof(t));
  t[255] = 0;
  fx.call(opcode, index, value, t);
  return t;
}

// All rows run in order on one effect, so state carries over from row to row: "set bypass" is
// undone by "unbypass" right after it. A new row that changes state should be undone the same way,
// or placed where later rows don't depend on it.
TEST(Vst2Effect, DispatcherAnswers) {
  Effect<> fx;
  char bypass[] = "bypass", Bypass[] = "Bypass", gain_info[] = "supportsGainReductionInfo";
  float gr = 7.0f;
  struct Case {
    const char* trace;
    VstInt32 opcode;
    VstIntPtr value;
    void* ptr;
    VstIntPtr answer;
  } cases[] = {
      {"identify", effIdentify, 0, nullptr, vst2_fourcc('N', 'v', 'E', 'f')},
      {"vendor version", effGetVendorVersion, 0, nullptr, 3140},
      {"vst version", effGetVstVersion, 0, nullptr, 2400},
      {"canDo bypass", effCanDo, 0, bypass, 1},
      {"canDo Bypass", effCanDo, 0, Bypass, 0},
      {"canDo null", effCanDo, 0, nullptr, 0},
      {"canDo gain reduction", effCanDo, 0, gain_info, 0},
      {"GRdB outside the compressors", effVendorSpecific, 0x47526442, &gr, 0},
      {"program", effGetProgram, 0, nullptr, 0},
      {"edit idle", effEditIdle, 0, nullptr, 0},
      {"process events", effProcessEvents, 0, &gr, 1},
      {"process events null", effProcessEvents, 0, nullptr, 0},
      {"set bypass", effSetBypass, 1, nullptr, 1},
      {"unbypass", effSetBypass, 0, nullptr, 1},
      {"stop process", effStopProcess, 0, nullptr, 1},
      {"tail size", effGetTailSize, 0, nullptr, 0},
      {"category", effGetPlugCategory, 0, nullptr, 0},
      {"knob mode", effSetEditKnobMode, 2, nullptr, 1},
      {"program name indexed null", effGetProgramNameIndexed, 0, nullptr, 0},
      {"chunk null", effGetChunk, 0, nullptr, 0},
      {"set chunk null", effSetChunk, 100, nullptr, 0},
  };
  // The index is 0 for all rows; what varies travels in value and ptr. The GRdB row passes its
  // code as value and the address of gr as the place for a result, which is why gr is compared
  // with its starting 7 afterwards.
  for (const Case& c : cases) EXPECT_EQ(fx.call(c.opcode, 0, c.value, c.ptr), c.answer) << c.trace;
  EXPECT_EQ(gr, 7.0f) << "GRdB writes nothing outside the compressors";

  const AEffect* e = fx.getAeffect();
  EXPECT_EQ(e->numPrograms, 10);
  EXPECT_EQ(e->numParams, 16);
  EXPECT_EQ(e->numInputs, 2);
  EXPECT_EQ(e->numOutputs, 2);
  EXPECT_EQ(e->uniqueID, vst2_fourcc('Q', 'D', '4', 'F'));
  EXPECT_EQ(e->flags & (effFlagsCanReplacing | effFlagsProgramChunks), effFlagsCanReplacing | effFlagsProgramChunks);

  EXPECT_EQ(text_of(fx, effGetEffectName), "ORV731EB");
  EXPECT_EQ(text_of(fx, effGetVendorString), "Orvanta Ltd");
  EXPECT_EQ(text_of(fx, effGetProductString), "Console EQ");

  ERect* rect = nullptr;
  EXPECT_EQ(fx.call(effEditGetRect, 0, 0, &rect), 1);
  ASSERT_NE(rect, nullptr);
  EXPECT_EQ(rect->bottom, 538);
  EXPECT_EQ(rect->right, 144);
  EXPECT_EQ(fx.call(effEditGetRect), 0) << "null pointer";
}

// The same opcode answers 1 for the default platform in DispatcherAnswers and 0 here. The log is
// cleared first because building the effect may already have written to it; after that an entry
// could come only from the call.
TEST(Vst2Effect, WindowsStopProcessGoesToTheKit) {
  Effect<orvt::vst2::Platform::windows> fx;
  fx.engine().log.clear();
  EXPECT_EQ(fx.call(effStopProcess), 0);
  EXPECT_TRUE(fx.engine().log.empty());
}

// Index 12 lies within the 16 parameters but is unused, and 99 lies past them; both must give an
// empty text. The loop asks for a size strictly below the limit, because the terminator needs the
// last place. The 256 bytes in text_of let an overlong text show up as a failure instead of
// overrunning the test's buffer.
TEST(Vst2Effect, ParameterNamesAndTextsBoundedAtTheHostLimit) {
  Effect<> fx;
  EXPECT_EQ(text_of(fx, effGetParamName, 0), "HF Hz");
  EXPECT_EQ(text_of(fx, effGetParamName, 12), "");
  EXPECT_EQ(text_of(fx, effGetParamDisplay, 12), "");
  EXPECT_EQ(text_of(fx, effGetParamDisplay, 13), "In ");
  EXPECT_EQ(text_of(fx, effGetParamDisplay, 14), "0.0");
  EXPECT_EQ(text_of(fx, effGetParamDisplay, 15), "Norm");
  EXPECT_EQ(text_of(fx, effGetParamName, 99), "");
  for (VstInt32 i = 0; i < 16; ++i) {
    EXPECT_LT(text_of(fx, effGetParamName, i).size(), size_t(kVstMaxParamStrLen)) << i;
    EXPECT_LT(text_of(fx, effGetParamDisplay, i).size(), size_t(kVstMaxParamStrLen)) << i;
  }
}

// Three kinds of index are tried: 12 is in range but unused, -1 is below the range and 200 above
// it. Comparing the whole bank chunk before and after covers the records of all ten programs, not
// just the current one.
TEST(Vst2Effect, UnusedIndexChangesNothing) {
  Effect<> fx;
  fx.engine().log.clear();
  const auto bank = fx.chunk(false);
  fx.setParameter(12, 0.9f);
  fx.setParameter(-1, 0.9f);
  fx.setParameter(200, 0.9f);
  EXPECT_EQ(fx.getParameter(12), 0.0f);
  EXPECT_TRUE(fx.engine().log.empty());
  EXPECT_EQ(fx.chunk(false), bank);
}

TEST(Vst2Effect, ParameterReachesEngineRecordAndEditorSize) {
  Effect<> fx;
  fx.setParameter(6, 0.3f);
  fx.setParameter(6, 0.8f);
  // Two values are sent before any block, so the first must be dropped: 0.3 is overwritten by 0.8
  // while it waits, and the count below finds "hf_gain 8" exactly once.
  EXPECT_NE(fx.engine().last("hf_gain"), "8") << "the engine hears of host values in the next block";
  fx.settle();
  EXPECT_EQ(fx.engine().last("hf_gain"), "8") << "only the latest value";
  EXPECT_EQ(std::count(fx.engine().log.begin(), fx.engine().log.end(), "hf_gain 8"), 1);
  EXPECT_EQ(fx.getParameter(6), 0.8f);
  // The record begins with a 4-byte tag and a 4-byte program index, so parameter 6 sits at 8 + 4 *
  // 6 = 32.
  EXPECT_EQ(f32_at(fx.chunk(true), 32), 0.8f);
  fx.engine().log.clear();
  // Indices 98 and 99 carry the editor's width and height, so they keep values far above 1 and
  // stay out of the engine's log.
  fx.setParameter(98, 400.0f);
  fx.setParameter(99, 600.0f);
  EXPECT_TRUE(fx.engine().log.empty());
  EXPECT_EQ(fx.getParameter(98), 400.0f);
  EXPECT_EQ(fx.getParameter(99), 600.0f);
}

TEST(Vst2Effect, SetBypassTable) {
  struct Case {
    bool bypass;
    float effect;
    const char* eq_in;
  } cases[] = {
      {true, 1.0f, "off"}, {true, 0.0f, "off"}, {false, 0.4f, "off"}, {false, 0.5f, "on"}, {false, 1.0f, "on"},
  };
  for (const Case& c : cases) {
    Effect<> fx;
    fx.setParameter(13, c.effect);
    EXPECT_EQ(fx.call(effSetBypass, 0, c.bypass ? 1 : 0), 1);
    fx.settle();
    EXPECT_EQ(fx.engine().last("eq_in"), c.eq_in) << c.bypass << " " << c.effect;
    EXPECT_EQ(fx.host_bypass(), c.bypass ? 0.0f : 1.0f);
    // A host may send Effect again during a bypass, for example from automation. That must not
    // lift the bypass, so the engine's state has to stay as it was.
    fx.setParameter(13, c.effect);
    fx.settle();
    EXPECT_EQ(fx.engine().last("eq_in"), c.eq_in) << "Effect again while bypassed " << c.bypass;
  }
}

// The model is recalculated once at the start of a host block, then once per piece: 130 frames
// become 64 + 64 + 2. With 0 frames neither happens. The sample routine runs once per frame, and
// the recording engine puts out the sum of both inputs, 1 + 2 = 3.
TEST(Vst2Effect, BlockLoopRunsPiecesOfSixtyFour) {
  struct Case {
    VstInt32 frames;
    std::vector<std::string> recalcs;
  } cases[] = {
      {130, {"recalc_model", "recalc 64", "recalc 64", "recalc 2"}},
      {64, {"recalc_model", "recalc 64"}},
      {1, {"recalc_model", "recalc 1"}},
      {0, {}},
  };
  for (const Case& c : cases) {
    Effect<> fx;
    std::vector<float> l(200, 1.0f), r(200, 2.0f), ol(200, 9.0f), or_(200, 9.0f);
    float* in[] = {l.data(), r.data()};
    float* out[] = {ol.data(), or_.data()};
    fx.engine().log.clear();
    fx.engine().prc_calls = 0;
    AEffect* e = fx.getAeffect();
    e->processReplacing(e, in, out, c.frames);
    EXPECT_EQ(fx.engine().log, c.recalcs) << c.frames;
    EXPECT_EQ(fx.engine().prc_calls, c.frames);
    for (VstInt32 i = 0; i < c.frames; ++i) ASSERT_EQ(ol[size_t(i)], 3.0f) << i;
    // The buffers hold 200 samples, more than the longest case, so the sample just past the frames
    // exists and must still hold its starting 9.
    EXPECT_EQ(ol[size_t(c.frames)], 9.0f) << "nothing written past the frames";
  }
}

TEST(Vst2Effect, ProgramsClampAndAutomateInOrder) {
  Effect<> fx;
  EXPECT_EQ(fx.call(effSetProgram, 0, -1), 1);
  EXPECT_EQ(fx.call(effGetProgram), 0);
  EXPECT_EQ(fx.call(effSetProgram, 0, 15), 1);
  EXPECT_EQ(fx.call(effGetProgram), 9);
  EXPECT_STREQ(fx.title(), "ORV731EB-VST: 10 Snare 02");
  // The list of automated values is static, shared by all effects of this type, so it must be
  // emptied before the call under test.
  Effect<>::automated().clear();
  fx.call(effSetProgram, 0, 4);
  std::vector<int32_t> order;
  for (auto& a : Effect<>::automated()) order.push_back(a.index);
  // The order is fixed and not ascending. It holds the 15 used indices once; 12 is missing because
  // it is unused.
  EXPECT_EQ(order, (std::vector<int32_t>{0, 6, 1, 7, 4, 2, 8, 5, 3, 9, 10, 11, 13, 14, 15}));
  EXPECT_NEAR(fx.getParameter(0), 0.7368f, 1e-4);
  EXPECT_EQ(fx.getParameter(11), 1.0f);
  EXPECT_EQ(fx.getParameter(14), 0.5f);
  EXPECT_STREQ(fx.title(), "ORV731EB-VST: 05 Acoustic");
}

TEST(Vst2Effect, ProgramNames) {
  Effect<> fx;
  char name[kVstMaxProgNameLen] = "untouched";
  const char* expected[] = {"01 User Preset 1", "02 User Preset 2", "03 User Preset 3", "04 User Preset 4",
                            "05 Acoustic", "06 Vox", "07 Kick 01", "08 Kick 02", "09 Snare 01", "10 Snare 02"};
  for (int i = 0; i < 10; ++i) {
    EXPECT_EQ(fx.call(effGetProgramNameIndexed, i, 0, name), 1);
    EXPECT_STREQ(name, expected[i]);
  }
  std::strcpy(name, "untouched");
  // An index outside the programs still answers 1 but must leave the caller's buffer alone, hence
  // the "untouched" marker on both sides of the range.
  EXPECT_EQ(fx.call(effGetProgramNameIndexed, 10, 0, name), 1);
  EXPECT_STREQ(name, "untouched");
  EXPECT_EQ(fx.call(effGetProgramNameIndexed, -1, 0, name), 1);
  EXPECT_STREQ(name, "untouched");

  char longer[] = "abcdefghijklmnopqrstuvwxyz1234";  // 30 characters
  EXPECT_EQ(fx.call(effSetProgramName, 0, 0, longer), 1);
  EXPECT_EQ(fx.call(effGetProgramName, 0, 0, name), 1);
  // Of 30 characters 23 are kept, a to w, which with the terminator fills the 24 bytes of a
  // program name. The title shows the shortened name too.
  EXPECT_STREQ(name, "abcdefghijklmnopqrstuvw");
  EXPECT_STREQ(fx.title(), "ORV731EB-VST: abcdefghijklmnopqrstuvw");
}

}  // namespace
