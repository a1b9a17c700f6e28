// The base classes' dispatcher: every opcode reaches the right virtual operation with its
// arguments, pointers and values a host gets wrong are refused before they reach the effect,
// and the record's thunks recover the object, guard the audio call and delete on effClose.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <limits>
#include <string>
#include <vector>

#include "kits/vst2/aeff_editor.h"
#include "kits/vst2/audio_effect_x.h"
#include "kits/vst2/opcodes.h"

namespace {

// Calls that reach the effect or its editor are logged here in order. It is global so that the
// editor's destructor can still write to it while the effect is being torn down.
std::vector<std::string> gTrace;
// Kept apart from the trace, and not reset by SetUp; a test that reads it must zero it first.
int gDestroyed = 0;

void note(const std::string& s) { gTrace.push_back(s); }

class RecordingEditor : public AEffEditor {
 public:
  explicit RecordingEditor(AudioEffect* e) : AEffEditor(e) {}
  ~RecordingEditor() override { note("~editor"); }
  bool getRect(ERect** rect) override {
    note("getRect");
    *rect = &_rect;
    return false;  // the dispatcher judges by the pointer, not by this answer
  }
  bool open(void* ptr) override {
    note("open");
    // The base class still gets the pointer, but the answer is true whatever it returns, so the
    // dispatcher's result does not hang on the base's own reply.
    return AEffEditor::open(ptr) || true;
  }
  void close() override { note("close"); }
  void idle() override { note("idle"); }
  bool onKeyDown(VstKeyCode& k) override {
    note("keyDown(" + std::to_string(k.character) + "," + std::to_string(k.virt) + "," + std::to_string(k.modifier) + ")");
    return true;
  }
  bool onKeyUp(VstKeyCode&) override {
    note("keyUp");
    return false;
  }
  bool setKnobMode(VstInt32 mode) override {
    note("knobMode(" + std::to_string(mode) + ")");
    return true;
  }

 private:
  // The fields run top, left, bottom, right: 538 high and 364 wide.
  ERect _rect{0, 0, 538, 364};
};

// An effect with three programs and two parameters that logs its calls and returns easily told
// answers, so a test can tell a forwarded result from a default one. Operations it leaves alone,
// such as the vendor and product strings, show what the base class answers.
class RecordingEffect : public AudioEffectX {
 public:
  explicit RecordingEffect(audioMasterCallback m) : AudioEffectX(m, 3, 2) {
    setEditor(new RecordingEditor(this));
    programsAreChunks();
  }
  ~RecordingEffect() override { ++gDestroyed; }
  void open() override { note("open()"); }
  void close() override { note("close()"); }
  void suspend() override { note("suspend"); }
  void resume() override { note("resume"); }
  void setSampleRate(float r) override { note("setSampleRate(" + std::to_string(int(r)) + ")"); }
  void setBlockSize(VstInt32 b) override { note("setBlockSize(" + std::to_string(b) + ")"); }
  void processReplacing(float** in, float** out, VstInt32 n) override {
    note("processReplacing(" + std::to_string(n) + ")");
    for (int c = 0; c < 2; ++c)
      for (VstInt32 i = 0; i < n; ++i) out[c][i] = in[c][i];
  }
  void setParameter(VstInt32 i, float v) override { note("setParameter(" + std::to_string(i) + "," + std::to_string(v) + ")"); }
  // The value depends on the index alone, so a reply proves which index arrived: 1 gives 0.25 and
  // 2 gives 0.5.
  float getParameter(VstInt32 i) override { return 0.25f * float(i); }
  void setProgram(VstInt32 p) override {
    note("setProgram(" + std::to_string(p) + ")");
    // An override has to record the program itself; the table's "get program" row reads it back
    // through the dispatcher.
    curProgram = p;
  }
  void setProgramName(char* n) override { note(std::string("setProgramName(") + n + ")"); }
  void getProgramName(char* n) override { std::strcpy(n, "Prog"); }
  void getParameterLabel(VstInt32 i, char* t) override { std::strcpy(t, i == 0 ? "dB" : ""); }
  void getParameterDisplay(VstInt32, char* t) override { std::strcpy(t, "0.0"); }
  void getParameterName(VstInt32 i, char* t) override { std::strcpy(t, i == 0 ? "Gain" : "Trim"); }
  VstInt32 getChunk(void** data, bool preset) override {
    note(preset ? "getChunk(preset)" : "getChunk(bank)");
    *data = _chunk;
    // The two sizes differ so that the returned length alone shows which kind of chunk was asked
    // for.
    return preset ? 4 : 8;
  }
  VstInt32 setChunk(void*, VstInt32 size, bool preset) override {
    note(std::string("setChunk(") + std::to_string(size) + (preset ? ",preset)" : ",bank)"));
    return 1;
  }
  VstInt32 processEvents(VstEvents*) override {
    note("processEvents");
    return 1;
  }
  bool canParameterBeAutomated(VstInt32 i) override { return i == 0; }
  bool getProgramNameIndexed(VstInt32 category, VstInt32 index, char* t) override {
    note("getProgramNameIndexed(" + std::to_string(category) + "," + std::to_string(index) + ")");
    std::strcpy(t, "P");
    // The text is written even when the index is refused, so only the return value tells a good
    // index from a bad one.
    return index < numPrograms;
  }
  bool setBypass(bool b) override {
    note(b ? "setBypass(1)" : "setBypass(0)");
    return true;
  }
  bool getEffectName(char* t) override {
    std::strcpy(t, "Rec");
    return true;
  }
  VstInt32 getVendorVersion() override { return 3140; }
  VstIntPtr vendorSpecific(VstInt32 i, VstIntPtr v, void*, float o) override {
    note("vendorSpecific(" + std::to_string(i) + "," + std::to_string(v) + "," + std::to_string(o) + ")");
    return 7;
  }
  VstInt32 canDo(const char* t) override { return std::strcmp(t, "bypass") == 0 ? 1 : -1; }
  VstInt32 startProcess() override {
    note("startProcess");
    return 1;
  }
  VstInt32 stopProcess() override {
    note("stopProcess");
    return 1;
  }

 private:
  char _chunk[8] = {1, 2, 3, 4, 5, 6, 7, 8};
};

std::vector<std::string> gHostCalls;
VstIntPtr VSTCALLBACK host(AEffect*, VstInt32 opcode, VstInt32 index, VstIntPtr value, void*, float opt) {
  gHostCalls.push_back(std::to_string(opcode) + ":" + std::to_string(index) + ":" + std::to_string(value) + ":" +
                       std::to_string(opt));
  return opcode == audioMasterVersion ? 2400 : 1;
}

// The table names the kind of pointer instead of holding one, because the text buffer is made
// afresh for each row; call() turns the kind into an address.
enum class Ptr { null, text, rectOut, dataOut, bytes, window };

struct Row {
  const char* trace;
  VstInt32 opcode;
  VstInt32 index;
  VstIntPtr value;
  Ptr ptr;
  float opt;
  VstIntPtr result;
  std::vector<std::string> calls;  // what reached the effect or its editor, in order
};

// Each test gets a fresh effect and talks to it mostly through e, the C record a host would hold.
// The effect is freed by effClose, not by a delete in the fixture.
class Vst2Dispatcher : public ::testing::Test {
 protected:
  void SetUp() override {
    // The logs are emptied before the effect is built, so a host call made by a constructor would
    // show up in the test.
    gTrace.clear();
    gHostCalls.clear();
    effect = new RecordingEffect(host);
    e = effect->getAeffect();
  }
  void TearDown() override {
    // A test that closes the effect itself sets e to null, which keeps this from calling through a
    // freed record.
    if (e) e->dispatcher(e, effClose, 0, 0, nullptr, 0.0f);
  }
  VstIntPtr call(const Row& r, char* text) {
    // The out slots are static so that an address stored in them, or a pointer to them, outlives
    // the call. Their contents are not checked; the table looks at results and traces only.
    static ERect* rect;
    static void* data;
    static char bytes[16] = "chunk";
    void* ptr = nullptr;
    switch (r.ptr) {
      case Ptr::null: break;
      case Ptr::text: ptr = text; break;
      case Ptr::rectOut: ptr = &rect; break;
      case Ptr::dataOut: ptr = &data; break;
      case Ptr::bytes: ptr = bytes; break;
      // Any non-null value will do, since the recording editor creates no window.
      case Ptr::window: ptr = reinterpret_cast<void*>(0x1234); break;
    }
    return e->dispatcher(e, r.opcode, r.index, r.value, ptr, r.opt);
  }
  RecordingEffect* effect = nullptr;
  AEffect* e = nullptr;
};

// One effect serves the whole table, so row order matters: "get program" expects 2 because an
// earlier row set it, and the two refused program numbers in between must have left it alone.
TEST_F(Vst2Dispatcher, RoutesEachOpcodeToItsOperation) {
  // NaN makes every ordered comparison false, so a check written as "rate <= 0 is bad" would let
  // it through; the infinity row covers the value that passes a plain "rate > 0".
  const float nan = std::numeric_limits<float>::quiet_NaN();
  // The wide values guard against narrowing: 1 << 31 is one more than a 32-bit signed integer
  // holds, and 1 << 32 would be cut to 0. Some rows pin argument mapping: the indexed name takes
  // its category from value and its program from index, hence "(0,1)", and key down takes
  // character from index, virtual key from value and modifier from opt. An indexed name out of
  // range does reach the effect, which refuses it, whereas a bad program number is stopped
  // earlier.
  const Row rows[] = {
      {"open", effOpen, 0, 0, Ptr::null, 0, 0, {"open()"}},
      {"set program", effSetProgram, 0, 2, Ptr::null, 0, 1, {"setProgram(2)"}},
      {"set program past the end", effSetProgram, 0, 3, Ptr::null, 0, 0, {}},
      {"set program negative", effSetProgram, 0, -1, Ptr::null, 0, 0, {}},
      {"get program", effGetProgram, 0, 0, Ptr::null, 0, 2, {}},
      {"program name", effSetProgramName, 0, 0, Ptr::text, 0, 1, {"setProgramName(abc)"}},
      {"program name null", effSetProgramName, 0, 0, Ptr::null, 0, 0, {}},
      {"label null", effGetParamLabel, 0, 0, Ptr::null, 0, 0, {}},
      {"rate", effSetSampleRate, 0, 0, Ptr::null, 48000.0f, 1, {"setSampleRate(48000)"}},
      {"rate zero", effSetSampleRate, 0, 0, Ptr::null, 0.0f, 0, {}},
      {"rate negative", effSetSampleRate, 0, 0, Ptr::null, -44100.0f, 0, {}},
      {"rate nan", effSetSampleRate, 0, 0, Ptr::null, nan, 0, {}},
      {"rate inf", effSetSampleRate, 0, 0, Ptr::null, std::numeric_limits<float>::infinity(), 0, {}},
      {"block", effSetBlockSize, 0, 512, Ptr::null, 0, 1, {"setBlockSize(512)"}},
      {"block zero", effSetBlockSize, 0, 0, Ptr::null, 0, 0, {}},
      {"block too large for 32 bits", effSetBlockSize, 0, VstIntPtr(1) << 31, Ptr::null, 0, 0, {}},
      {"resume", effMainsChanged, 0, 1, Ptr::null, 0, 0, {"resume"}},
      {"suspend", effMainsChanged, 0, 0, Ptr::null, 0, 0, {"suspend"}},
      {"editor rect", effEditGetRect, 0, 0, Ptr::rectOut, 0, 1, {"getRect"}},
      {"editor rect null", effEditGetRect, 0, 0, Ptr::null, 0, 0, {}},
      {"editor open", effEditOpen, 0, 0, Ptr::window, 0, 1, {"open"}},
      {"editor open null", effEditOpen, 0, 0, Ptr::null, 0, 0, {}},
      {"editor idle", effEditIdle, 0, 0, Ptr::null, 0, 0, {"idle"}},
      {"editor close", effEditClose, 0, 0, Ptr::null, 0, 1, {"close"}},
      {"identify", effIdentify, 0, 0, Ptr::null, 0, vst2_fourcc('N', 'v', 'E', 'f'), {}},
      {"preset chunk", effGetChunk, 1, 0, Ptr::dataOut, 0, 4, {"getChunk(preset)"}},
      {"bank chunk", effGetChunk, 0, 0, Ptr::dataOut, 0, 8, {"getChunk(bank)"}},
      {"get chunk null", effGetChunk, 1, 0, Ptr::null, 0, 0, {}},
      {"set preset chunk", effSetChunk, 1, 5, Ptr::bytes, 0, 1, {"setChunk(5,preset)"}},
      {"set bank chunk", effSetChunk, 0, 16, Ptr::bytes, 0, 1, {"setChunk(16,bank)"}},
      {"set chunk null", effSetChunk, 1, 5, Ptr::null, 0, 0, {}},
      {"set chunk size 0", effSetChunk, 1, 0, Ptr::bytes, 0, 0, {}},
      {"set chunk size negative", effSetChunk, 1, -8, Ptr::bytes, 0, 0, {}},
      {"set chunk size past 32 bits", effSetChunk, 1, VstIntPtr(1) << 32, Ptr::bytes, 0, 0, {}},
      {"events", effProcessEvents, 0, 0, Ptr::bytes, 0, 1, {"processEvents"}},
      {"events null", effProcessEvents, 0, 0, Ptr::null, 0, 0, {}},
      {"automatable", effCanBeAutomated, 0, 0, Ptr::null, 0, 1, {}},
      {"not automatable", effCanBeAutomated, 1, 0, Ptr::null, 0, 0, {}},
      {"automatable out of range", effCanBeAutomated, 2, 0, Ptr::null, 0, 0, {}},
      {"indexed name", effGetProgramNameIndexed, 1, 0, Ptr::text, 0, 1, {"getProgramNameIndexed(0,1)"}},
      {"indexed name out of range", effGetProgramNameIndexed, 3, 0, Ptr::text, 0, 0, {"getProgramNameIndexed(0,3)"}},
      {"indexed name null", effGetProgramNameIndexed, 1, 0, Ptr::null, 0, 0, {}},
      {"category", effGetPlugCategory, 0, 0, Ptr::null, 0, 0, {}},
      {"bypass", effSetBypass, 0, 1, Ptr::null, 0, 1, {"setBypass(1)"}},
      {"un-bypass", effSetBypass, 0, 0, Ptr::null, 0, 1, {"setBypass(0)"}},
      {"effect name null", effGetEffectName, 0, 0, Ptr::null, 0, 0, {}},
      {"vendor string not given", effGetVendorString, 0, 0, Ptr::text, 0, 0, {}},
      {"vendor version", effGetVendorVersion, 0, 0, Ptr::null, 0, 3140, {}},
      {"vendor call", effVendorSpecific, 3, 9, Ptr::null, 0.5f, 7, {"vendorSpecific(3,9,0.500000)"}},
      {"canDo null", effCanDo, 0, 0, Ptr::null, 0, 0, {}},
      {"tail", effGetTailSize, 0, 0, Ptr::null, 0, 0, {}},
      {"vst version", effGetVstVersion, 0, 0, Ptr::null, 0, 2400, {}},
      {"key down", effEditKeyDown, 65, 3, Ptr::null, 2.0f, 1, {"keyDown(65,3,2)"}},
      {"key up", effEditKeyUp, 65, 3, Ptr::null, 0, 0, {"keyUp"}},
      {"knob mode", effSetEditKnobMode, 0, 2, Ptr::null, 0, 1, {"knobMode(2)"}},
      {"start", effStartProcess, 0, 0, Ptr::null, 0, 1, {"startProcess"}},
      {"stop", effStopProcess, 0, 0, Ptr::null, 0, 1, {"stopProcess"}},
      {"unknown opcode", 9999, 0, 0, Ptr::text, 0, 0, {}},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.trace);
    // Clearing per row also drops what the constructor or the previous row logged, so the
    // comparison below is exact.
    gTrace.clear();
    // Rebuilt for each row because a getter may overwrite it; "abc" is what the program name row
    // expects to see arrive.
    char text[64] = "abc";
    EXPECT_EQ(call(r, text), r.result);
    // An empty list is a check too: it proves that the refused call never got as far as the effect
    // or its editor.
    EXPECT_EQ(gTrace, r.calls);
  }
}

TEST_F(Vst2Dispatcher, TextGettersStartFromAnEmptyText) {
  struct Text {
    VstInt32 opcode;
    VstInt32 index;
    const char* want;
  } rows[] = {{effGetParamName, 0, "Gain"}, {effGetParamName, 1, "Trim"}, {effGetParamLabel, 1, ""},
              {effGetParamDisplay, 0, "0.0"}, {effGetProgramName, 0, "Prog"}, {effGetEffectName, 0, "Rec"},
              {effGetVendorString, 0, ""},   {effGetProductString, 0, ""}};
  for (const Text& t : rows) {
    SCOPED_TRACE(t.opcode);
    char buf[64];
    // The buffer starts with no terminator in it. For the vendor and product strings the effect
    // writes nothing, so an empty result can only come from the dispatcher clearing the text
    // first.
    std::memset(buf, 'x', sizeof buf);
    e->dispatcher(e, t.opcode, t.index, 0, buf, 0.0f);
    EXPECT_STREQ(buf, t.want);
  }
}

TEST_F(Vst2Dispatcher, CanDoPassesTheTextAndTheAnswer) {
  EXPECT_EQ(e->dispatcher(e, effCanDo, 0, 0, const_cast<char*>("bypass"), 0.0f), 1);
  // The capital B misses the effect's case-sensitive match, and the -1 shows that a negative
  // answer comes through unchanged rather than being flattened to 0.
  EXPECT_EQ(e->dispatcher(e, effCanDo, 0, 0, const_cast<char*>("Bypass"), 0.0f), -1);
}

TEST_F(Vst2Dispatcher, RecordCarriesTheCountsFlagsAndThunks) {
  EXPECT_EQ(e->magic, kEffectMagic);
  EXPECT_EQ(e->numPrograms, 3);
  EXPECT_EQ(e->numParams, 2);
  // Equality, not a mask, so an unexpected extra flag fails as well. Both bits come from calls in
  // the RecordingEffect constructor.
  EXPECT_EQ(e->flags, effFlagsHasEditor | effFlagsProgramChunks);
  EXPECT_EQ(e->object, effect);
  EXPECT_EQ(e->version, 1);
  // The function pointers are filled in whether or not the effect announced the matching mode, so
  // a host that calls one regardless does not jump through null.
  EXPECT_NE(e->process, nullptr);
  EXPECT_NE(e->processReplacing, nullptr);
  EXPECT_NE(e->processDoubleReplacing, nullptr);
  EXPECT_EQ(effect->getSampleRate(), 44100.0f);
  EXPECT_EQ(effect->getBlockSize(), 1024);
  // The pointer is fetched before the editor is detached, since the effect no longer holds it
  // afterwards.
  AEffEditor* editor = effect->getEditor();
  effect->setEditor(nullptr);  // the effect took its editor back: the flag goes with it
  EXPECT_EQ(e->flags, effFlagsProgramChunks);
  // Once detached, the editor is no longer deleted along with the effect, so the test has to do
  // it.
  delete editor;
}

TEST_F(Vst2Dispatcher, ParameterThunksAndHostCallbacks) {
  e->setParameter(e, 1, 0.5f);
  EXPECT_EQ(gTrace, (std::vector<std::string>{"setParameter(1,0.500000)"}));
  // Index 2 is one past the last parameter, yet the answer is the effect's own 0.25 * 2: this
  // thunk passes the index on without a range check.
  EXPECT_EQ(e->getParameter(e, 2), 0.5f);
  gTrace.clear();
  effect->beginEdit(1);
  effect->setParameterAutomated(1, 0.25f);
  effect->endEdit(1);
  effect->sizeWindow(400, 300);
  effect->updateDisplay();
  EXPECT_EQ(effect->getMasterVersion(), 2400);
  // Of the six calls only setParameterAutomated touches the effect; the same edit also appears in
  // the host's list as "0:1:0:0.250000", so both sides learn the value.
  EXPECT_EQ(gTrace, (std::vector<std::string>{"setParameter(1,0.250000)"}));
  // The entries follow the calls above in order: begin edit 43, automate 0, end edit 44, size
  // window 15 with width as index and height as value, update display 42, and the version query 1.
  EXPECT_EQ(gHostCalls, (std::vector<std::string>{"43:1:0:0.000000", "0:1:0:0.250000", "44:1:0:0.000000",
                                                   "15:400:300:0.000000", "42:0:0:0.000000", "1:0:0:0.000000"}));
}

TEST_F(Vst2Dispatcher, ProcessThunkRunsOnlyOnWholeBuffers) {
  float in[2][4] = {{1, 2, 3, 4}, {5, 6, 7, 8}}, out[2][4];
  float* ins[2] = {in[0], in[1]};
  float* outs[2] = {out[0], out[1]};
  // This good call comes first for a reason: it leaves non-zero samples in out, so the later
  // checks for silence cannot pass by chance.
  e->processReplacing(e, ins, outs, 4);
  EXPECT_EQ(out[1][3], 8.0f);
  EXPECT_EQ(gTrace, (std::vector<std::string>{"processReplacing(4)"}));
  gTrace.clear();
  // An empty or negative frame count, a missing output array and a single missing output channel
  // must each be dropped before the effect would loop over them.
  e->processReplacing(e, ins, outs, 0);
  e->processReplacing(e, ins, outs, -5);
  e->processReplacing(e, ins, nullptr, 4);
  float* halfOuts[2] = {out[0], nullptr};
  e->processReplacing(e, ins, halfOuts, 4);
  EXPECT_TRUE(gTrace.empty());
  // Inputs the host failed to give: the outputs are silence rather than what they held.
  float* halfIns[2] = {in[0], nullptr};
  e->processReplacing(e, halfIns, outs, 4);
  e->processReplacing(e, nullptr, outs, 4);
  EXPECT_TRUE(gTrace.empty());
  // These samples were 1 and 8 after the first call, so zeros here were written by the thunk, on
  // both channels, although only one input was missing in the first of the two calls.
  EXPECT_EQ(out[0][0], 0.0f);
  EXPECT_EQ(out[1][3], 0.0f);
  // No double precision unless the effect announces it.
  double d[2][4] = {}, *dp[2] = {d[0], d[1]};
  e->processDoubleReplacing(e, dp, dp, 4);
  // The older process entry is callable as well, but it does not lead to processReplacing.
  e->process(e, ins, outs, 4);
  EXPECT_TRUE(gTrace.empty());
}

TEST_F(Vst2Dispatcher, CloseDeletesTheEffectAndItsEditor) {
  // Earlier tests in the same run raise the counter when TearDown closes their effects.
  gDestroyed = 0;
  EXPECT_EQ(e->dispatcher(e, effClose, 0, 0, nullptr, 0.0f), 1);
  EXPECT_EQ(gDestroyed, 1);
  // close() runs while the effect is still whole, and the editor goes during destruction, exactly
  // once.
  EXPECT_EQ(gTrace, (std::vector<std::string>{"close()", "~editor"}));
  // The record went with the effect, so TearDown must not use it again.
  e = nullptr;
}

// The static thunks are called directly, with no record at all and with one whose object is null.
// Getters must answer zero.
TEST(Vst2Thunks, ARecordWithoutObjectAnswersNothing) {
  AEffect bare{};
  EXPECT_EQ(AudioEffect::dispatchEffectClass(nullptr, effIdentify, 0, 0, nullptr, 0.0f), 0);
  EXPECT_EQ(AudioEffect::dispatchEffectClass(&bare, effIdentify, 0, 0, nullptr, 0.0f), 0);
  EXPECT_EQ(AudioEffect::getParameterClass(&bare, 0), 0.0f);
  // The last two calls return nothing to compare; they pass by coming back without touching the
  // missing object or the null buffers.
  AudioEffect::setParameterClass(&bare, 0, 1.0f);
  AudioEffect::processClassReplacing(&bare, nullptr, nullptr, 64);
}

}  // namespace
