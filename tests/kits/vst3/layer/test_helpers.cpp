// The helper classes behave as the shells rely on: reference counts, life cycle, buses, parameters, edits, units, views, factory.
#include <gtest/gtest.h>

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>

#include "kits/vst3/audio_effect.h"
#include "kits/vst3/edit_controller_ex1.h"
#include "kits/vst3/plug_view.h"
#include "kits/vst3/plugin_factory.h"
#include "kits/vst3/ustring.h"
#include "tools/hosts/vst3host/host_objects.h"

using namespace Steinberg;
using namespace Steinberg::Vst;

namespace {

// Drives the VST3 helper classes directly against small in-process host objects and checks return
// codes, reference counts and stored values step by step. CountedEffect raises gDestroyed in its
// destructor, which shows exactly when a last release deletes an object; a test that reads the
// counter resets it first. RecordingController logs the view callbacks so that their order can be
// compared. Reference-counted objects start at one and are freed by release, so an expected count
// depends on the calls before it in the same test.
int gDestroyed = 0;

class CountedEffect : public AudioEffect {
 public:
  ~CountedEffect() override { ++gDestroyed; }
  std::string lastText;
  tresult receiveText(const char* text) override {
    lastText = text;
    return kResultOk;
  }
};

class RecordingController : public EditControllerEx1 {
 public:
  std::vector<std::string> events;
  void editorAttached(EditorView*) override { events.push_back("attached"); }
  void editorRemoved(EditorView*) override { events.push_back("removed"); }
  void editorDestroyed(EditorView*) override { events.push_back("destroyed"); }
  Parameter* add(const char* title, int32 steps, double def, ParamID tag) {
    return parameters.addParameter(title, "", steps, def, ParameterInfo::kCanAutomate, tag);
  }
};

std::string text_of(const String128 s) { return vst3host::to_utf8(s); }

TEST(Vst3Helpers, ReferenceCountingAndInterfaces) {
  gDestroyed = 0;
  auto* e = new CountedEffect;
  EXPECT_EQ(e->getRefCount(), 1u);
  void* obj = nullptr;
  ASSERT_EQ(e->queryInterface(IAudioProcessor::iid, &obj), kResultOk);
  EXPECT_EQ(obj, static_cast<IAudioProcessor*>(e));
  EXPECT_EQ(e->getRefCount(), 2u);
  // Each successful query adds a reference: one from new, one from the query above and five here
  // make 7.
  for (const char* iid : {FUnknown::iid, IPluginBase::iid, IComponent::iid, IConnectionPoint::iid, IDependent::iid}) {
    obj = nullptr;
    EXPECT_EQ(e->queryInterface(iid, &obj), kResultOk);
    EXPECT_NE(obj, nullptr);
  }
  EXPECT_EQ(e->getRefCount(), 7u);
  // A non-null start value lets the check below prove that a failed query clears the pointer.
  obj = &obj;
  EXPECT_EQ(e->queryInterface(IEditController::iid, &obj), kNoInterface);
  EXPECT_EQ(obj, nullptr);
  // Six releases answer the six successful queries. The seventh gives back the reference from new
  // and deletes the object.
  for (int i = 0; i < 6; ++i) e->release();
  EXPECT_EQ(gDestroyed, 0);
  e->release();
  EXPECT_EQ(gDestroyed, 1);
}

TEST(Vst3Helpers, ComponentLifeCycleAndBuses) {
  auto* host = new vst3host::HostApplication;
  auto* e = new CountedEffect;
  EXPECT_EQ(e->initialize(host->unknownCast()), kResultOk);
  EXPECT_EQ(e->initialize(host->unknownCast()), kResultFalse);  // a second initialize is refused
  e->addAudioInput("Stereo In", SpeakerArr::kStereo);
  e->addAudioOutput("Stereo Out", SpeakerArr::kStereo);
  e->addEventInput("Event In", 1);
  // Buses are counted by media type and direction, so the event input does not raise the audio
  // count.
  EXPECT_EQ(e->getBusCount(kAudio, kInput), 1);
  EXPECT_EQ(e->getBusCount(kEvent, kInput), 1);
  BusInfo info{};
  ASSERT_EQ(e->getBusInfo(kAudio, kOutput, 0, info), kResultOk);
  EXPECT_EQ(info.channelCount, 2);
  EXPECT_EQ(text_of(info.name), "Stereo Out");
  EXPECT_EQ(info.flags, BusInfo::kDefaultActive);
  EXPECT_EQ(e->getBusInfo(kAudio, kOutput, 1, info), kInvalidArgument);
  // 7 is no bus direction, and the call above asks for one past the single output bus; both must
  // be refused rather than looked up.
  EXPECT_EQ(e->getBusInfo(kAudio, 7, 0, info), kInvalidArgument);

  SpeakerArrangement mono = SpeakerArr::kMono, stereo = SpeakerArr::kStereo, got = 0;
  EXPECT_EQ(e->setBusArrangements(&mono, 1, &mono, 1), kResultFalse);  // channel counts differ
  EXPECT_EQ(e->setBusArrangements(&stereo, 1, &stereo, 1), kResultOk);
  EXPECT_EQ(e->getBusArrangement(kOutput, 0, got), kResultOk);
  EXPECT_EQ(got, SpeakerArr::kStereo);

  EXPECT_EQ(e->canProcessSampleSize(kSample32), kResultTrue);
  EXPECT_EQ(e->canProcessSampleSize(kSample64), kResultFalse);
  ProcessSetup setup{kRealtime, kSample32, 256, 96000.0};
  EXPECT_EQ(e->setupProcessing(setup), kResultOk);
  EXPECT_EQ(e->getProcessSetup().sampleRate, 96000.0);
  // The block size differs from the first set-up, so that reading 256 afterwards shows nothing of
  // this one was stored.
  ProcessSetup setup64{kOffline, kSample64, 128, 44100.0};
  EXPECT_EQ(e->setupProcessing(setup64), kResultFalse);
  EXPECT_EQ(e->getProcessSetup().maxSamplesPerBlock, 256);  // a refused set-up is not kept

  TUID cid;
  EXPECT_EQ(e->getControllerClassId(cid), kResultFalse);  // none named yet
  e->setControllerClass(FUID(1, 2, 3, 4));
  EXPECT_EQ(e->getControllerClassId(cid), kResultOk);
  EXPECT_TRUE(FUID(1, 2, 3, 4) == cid);

  EXPECT_EQ(e->terminate(), kResultOk);
  EXPECT_EQ(e->getBusCount(kAudio, kInput), 0);  // terminate removes the buses
  EXPECT_EQ(e->getBusCount(kEvent, kInput), 0);
  EXPECT_EQ(e->initialize(host->unknownCast()), kResultOk);  // and allows a fresh start
  e->terminate();
  e->release();
  // The 1 is this test's own reference. The effect was initialized successfully twice, and both
  // terminate calls had to let the host go.
  EXPECT_EQ(host->getRefCount(), 1u);  // the context reference was given back
  host->release();
}

TEST(Vst3Helpers, TextMessagesTravelThroughTheHostsMessages) {
  auto* host = new vst3host::HostApplication;
  auto* a = new CountedEffect;
  auto* b = new CountedEffect;
  EXPECT_EQ(a->sendTextMessage("before initialize"), kResultFalse);  // no host to make a message
  a->initialize(host->unknownCast());
  b->initialize(host->unknownCast());
  EXPECT_EQ(a->sendTextMessage("not connected"), kResultFalse);
  EXPECT_EQ(a->connect(nullptr), kInvalidArgument);
  // A connection is one-way: this gives a a peer to send to, and b gets its own only from the
  // connect call further down.
  EXPECT_EQ(a->connect(b), kResultOk);
  EXPECT_EQ(a->connect(b), kResultFalse);  // already connected
  EXPECT_EQ(b->connect(a), kResultOk);
  EXPECT_EQ(a->sendTextMessage("setActive (true)"), kResultOk);
  EXPECT_EQ(b->lastText, "setActive (true)");
  // A String128 holds 128 code units including the terminator, so 300 characters arrive as 127.
  std::string longText(300, 'x');
  a->sendTextMessage(longText.c_str());
  EXPECT_EQ(b->lastText, std::string(127, 'x'));  // at most 127 code units travel
  EXPECT_EQ(a->notify(nullptr), kInvalidArgument);
  auto* other = new vst3host::Message;
  // The ID differs from the one text messages use, so notify refuses the message instead of
  // passing it on as text.
  other->setMessageID("BinaryMessage");
  EXPECT_EQ(b->notify(other), kResultFalse);
  other->release();
  // The peer of b is a, so naming another object must leave the connection alone; the next call
  // succeeds only because it is still there.
  EXPECT_EQ(b->disconnect(b), kResultFalse);
  EXPECT_EQ(b->disconnect(a), kResultOk);
  a->terminate();  // still connected: the peer is let go here
  EXPECT_EQ(a->getPeer(), nullptr);
  b->terminate();
  a->release();
  b->release();
  host->release();
}

TEST(Vst3Helpers, ParametersClampAndTalk) {
  ParameterContainer params;
  Parameter* sw = params.addParameter("Bell", "", 1, 0.0, ParameterInfo::kCanAutomate, 3);
  Parameter* knob = params.addParameter("Freq", "Hz", 0, 0.5, ParameterInfo::kCanAutomate, 7);
  // The refused duplicate adds nothing to the list, which is why index 2 finds no parameter below.
  EXPECT_EQ(params.addParameter("Again", "", 0, 0.0, 0, 7), nullptr);  // ids are unique
  ASSERT_TRUE(sw && knob);
  EXPECT_EQ(params.getParameter(7), knob);
  EXPECT_EQ(params.getParameterByIndex(0), sw);
  EXPECT_EQ(params.getParameterByIndex(2), nullptr);

  struct Case {
    double in, stored;
  };
  // NaN is false in every ordered comparison, so a plain pair of range tests could let it through;
  // it has to end up as 0. Infinity goes to the upper bound like 1.5.
  for (Case c : {Case{0.25, 0.25}, Case{1.5, 1.0}, Case{-0.1, 0.0}, Case{NAN, 0.0}, Case{INFINITY, 1.0}}) {
    knob->setNormalized(c.in);
    EXPECT_EQ(knob->getNormalized(), c.stored) << c.in;
  }
  String128 text;
  // toString formats the value passed in, not the stored one, since sw still holds 0.0. With one
  // step the parameter is a switch that reads On strictly above 0.5.
  sw->toString(0.6, text);
  EXPECT_EQ(text_of(text), "On");
  sw->toString(0.5, text);
  EXPECT_EQ(text_of(text), "Off");
  knob->toString(0.125, text);
  EXPECT_EQ(text_of(text), "0.1250");
  double v = -1;
  EXPECT_TRUE(knob->fromString(u"0.75", v));
  EXPECT_EQ(v, 0.75);
  EXPECT_FALSE(knob->fromString(u"loud", v));
}

TEST(Vst3Helpers, ControllerEditsReachTheHost) {
  auto* host = new vst3host::HostApplication;
  auto* handler = new vst3host::ComponentHandler;
  auto* c = new RecordingController;
  c->initialize(host->unknownCast());
  c->add("Gain", 0, 0.5, 4);
  EXPECT_EQ(c->getParameterCount(), 1);
  EXPECT_EQ(c->beginEdit(4), kResultFalse);  // no handler yet
  // Storing a value needs no handler, unlike the edit calls, which have to reach a host.
  EXPECT_EQ(c->setParamNormalized(4, 0.8), kResultOk);
  EXPECT_EQ(c->getParamNormalized(4), 0.8);
  EXPECT_EQ(c->setParamNormalized(5, 0.8), kResultFalse);
  ParameterInfo info{};
  EXPECT_EQ(c->getParameterInfoByTag(4, info), kResultOk);
  EXPECT_EQ(text_of(info.title), "Gain");
  EXPECT_EQ(c->getParameterInfoByTag(5, info), kResultFalse);

  EXPECT_EQ(c->setComponentHandler(handler), kResultTrue);
  EXPECT_EQ(c->setComponentHandler(handler), kResultTrue);  // the same one again is a no-op
  // One reference is the test's and one the controller's. Taking a new reference for the repeated
  // handler would make it 3.
  EXPECT_EQ(handler->getRefCount(), 2u);
  c->beginEdit(4);
  c->performEdit(4, 0.25);
  c->endEdit(4);
  c->addUnit(Unit("Root", kRootUnitId, kNoParentUnitId, 16));
  EXPECT_FALSE(c->addUnit(Unit("Again", kRootUnitId)));
  EXPECT_EQ(c->notifyProgramListChange(16, 3), kResultOk);
  // Order counts as much as content: performEdit has to fall between beginEdit and endEdit. The
  // handler logs 0.25 with six decimals.
  const std::vector<std::string> want = {"beginEdit(4)", "performEdit(4, 0.250000)", "endEdit(4)",
                                         "notifyProgramListChange(16, 3)"};
  EXPECT_EQ(handler->calls, want);

  UnitInfo u{};
  ASSERT_EQ(c->getUnitInfo(0, u), kResultOk);
  EXPECT_EQ(u.parentUnitId, -1);
  EXPECT_EQ(u.programListId, 16);
  EXPECT_EQ(text_of(u.name), "Root");
  EXPECT_EQ(c->getUnitInfo(1, u), kResultFalse);

  // terminate runs before release so that the emptied lists and the returned handler can be
  // checked while the controller still exists.
  c->terminate();
  EXPECT_EQ(c->getParameterCount(), 0);
  EXPECT_EQ(c->getUnitCount(), 0);
  EXPECT_EQ(handler->getRefCount(), 1u);  // terminate gave the handler back
  c->release();
  handler->release();
  host->release();
}

TEST(Vst3Helpers, EditorViewTellsItsController) {
  auto* c = new RecordingController;
  ViewRect r{0, 0, 364, 538};
  auto* view = new EditorView(c, &r);
  EXPECT_EQ(c->getRefCount(), 2u);  // the view keeps its controller alive
  ViewRect got{};
  view->getSize(&got);
  EXPECT_EQ(got.getWidth(), 364);
  EXPECT_EQ(got.getHeight(), 538);
  int parent = 0;
  view->attached(&parent, kPlatformTypeX11EmbedWindowID);
  EXPECT_TRUE(view->isAttached());
  view->removed();
  EXPECT_FALSE(view->isAttached());
  EXPECT_EQ(view->isPlatformTypeSupported("HWND"), kNotImplemented);
  // The last release makes the view report "destroyed" and drop its hold on the controller, so the
  // events and the count can only be compared after it.
  view->release();
  const std::vector<std::string> want = {"attached", "removed", "destroyed"};
  EXPECT_EQ(c->events, want);
  EXPECT_EQ(c->getRefCount(), 1u);
  c->release();
}

// A rectangle's sides come from the host: any int32 edges give the true extent where it fits an
// int32 and the nearest bound where it does not, never a wrapped value.
TEST(Vst3Helpers, ViewRectExtentsNeverWrap) {
  constexpr int32 kMin = INT32_MIN, kMax = INT32_MAX;
  // The rows probe both sides of the limits. From -1 to kMax is 2147483648, one too many, and
  // gives kMax; from -1 to kMax - 1 is 2147483647 and fits exactly. From 1 to kMin is -2147483649
  // and gives kMin, while a height from 0 to kMin is -2147483648 and needs no bound. Plain int32
  // subtraction would overflow in the cases that do not fit.
  const struct {
    ViewRect r;
    int32 w, h;
  } cases[] = {
      {{0, 0, 364, 538}, 364, 538},
      {{-100, -50, 100, 50}, 200, 100},
      {{10, 20, 5, 5}, -5, -15},  // inverted edges stay negative for the caller to refuse
      {{kMin, kMin, kMax, kMax}, kMax, kMax},
      {{kMax, kMax, kMin, kMin}, kMin, kMin},
      {{-1, -1, kMax, kMax}, kMax, kMax},
      {{0, 0, kMax, kMax}, kMax, kMax},
      {{kMin, 0, 0, kMin}, kMax, kMin},
      {{1, 0, kMin, 0}, kMin, 0},
      {{-1, 0, kMax - 1, 0}, kMax, 0},
  };
  // Host and plug-in share this struct through pointers, so its size and the place of bottom as
  // the fourth int32 are part of the interface.
  static_assert(sizeof(ViewRect) == 16 && offsetof(ViewRect, bottom) == 12);
  for (const auto& c : cases) {
    EXPECT_EQ(c.r.getWidth(), c.w) << c.r.left << ".." << c.r.right;
    EXPECT_EQ(c.r.getHeight(), c.h) << c.r.top << ".." << c.r.bottom;
  }
}

// Has the signature registerClass expects. The cast names one interface because the effect reaches
// FUnknown through several, and a direct conversion would be ambiguous.
FUnknown* make_effect(void*) { return static_cast<IAudioProcessor*>(new CountedEffect); }

TEST(Vst3Helpers, FactoryRecordsAndCreation) {
  PFactoryInfo fi{};
  copy_cstring(fi.vendor, sizeof(fi.vendor), "Orvanta Ltd");
  fi.flags = PFactoryInfo::kUnicode;
  auto* f = new CPluginFactory(fi);
  PClassInfo2 c{};
  FUID(0xDDC96DE6, 0x613B4A77, 0xB159DD45, 0xFAE97B83).toTUID(c.cid);
  c.cardinality = PClassInfo::kManyInstances;
  copy_cstring(c.category, sizeof(c.category), kVstAudioEffectClass);
  copy_cstring(c.name, sizeof(c.name), "ORV731EA");
  copy_cstring(c.subCategories, sizeof(c.subCategories), "Fx|EQ");
  copy_cstring(c.version, sizeof(c.version), "3.1.4.0");
  copy_cstring(c.sdkVersion, sizeof(c.sdkVersion), kVstVersionString);
  EXPECT_TRUE(f->registerClass(c, make_effect));
  EXPECT_FALSE(f->registerClass(c, make_effect));  // one record per class ID
  EXPECT_EQ(f->countClasses(), 1);

  // The class was registered with char text. Here the name and SDK version come back as UTF-16 and
  // need converting, while subCategories stays char and is compared directly.
  PClassInfoW w{};
  ASSERT_EQ(f->getClassInfoUnicode(0, &w), kResultOk);
  EXPECT_EQ(vst3host::to_utf8(w.name), "ORV731EA");
  EXPECT_EQ(vst3host::to_utf8(w.sdkVersion), kVstVersionString);
  EXPECT_STREQ(w.subCategories, "Fx|EQ");
  PClassInfo p{};
  EXPECT_EQ(f->getClassInfo(1, &p), kInvalidArgument);
  EXPECT_EQ(f->getClassInfo(0, &p), kResultOk);
  EXPECT_STREQ(p.category, "Audio Module Class");

  // Other tests destroy CountedEffect objects too, so the count has to start afresh here.
  gDestroyed = 0;
  void* obj = nullptr;
  // The new object has one reference and the query adds another. The factory must drop the first,
  // or the caller's release would return 1 and leave the object alive.
  ASSERT_EQ(f->createInstance(c.cid, IComponent::iid, &obj), kResultOk);
  auto* component = static_cast<IComponent*>(obj);
  EXPECT_EQ(component->release(), 0u);  // the caller held the only reference
  EXPECT_EQ(gDestroyed, 1);
  obj = &obj;
  // CountedEffect does not offer IEditController, so the factory builds an object it cannot hand
  // out and has to release it itself, which is the second destruction.
  EXPECT_EQ(f->createInstance(c.cid, IEditController::iid, &obj), kNoInterface);
  EXPECT_EQ(obj, nullptr);
  EXPECT_EQ(gDestroyed, 2);  // the instance that could not answer was not leaked
  TUID unknown = {};
  EXPECT_EQ(f->createInstance(unknown, IComponent::iid, &obj), kNoInterface);

  // Set by hand as the fixture's GetPluginFactory does. If the pointer outlived the factory, the
  // next call there would add a reference to a deleted object.
  gPluginFactory = f;
  f->release();
  EXPECT_EQ(gPluginFactory, nullptr);  // the factory clears the module's pointer as it goes
}

}  // namespace
