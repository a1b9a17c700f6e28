// Interface IDs carry their published words in this platform's byte order, and result codes their platform values.
#include <gtest/gtest.h>

#include <cstring>

#include "kits/vst3/fuid.h"
#include "kits/vst3/idependent.h"
#include "kits/vst3/iaudioprocessor.h"
#include "kits/vst3/iconnectionpoint.h"
#include "kits/vst3/ieditcontroller.h"
#include "kits/vst3/igainreductioninfo.h"
#include "kits/vst3/ihostapplication.h"
#include "kits/vst3/imidimapping.h"
#include "kits/vst3/interface_names.h"
#include "kits/vst3/ipluginfactory.h"
#include "kits/vst3/iplugview.h"
#include "kits/vst3/irunloop.h"
#include "kits/vst3/iunitinfo.h"

using namespace Steinberg;

namespace {

// Compares the interface IDs, the FUID conversions, the result codes and some constants with
// values typed in by hand. Each table row pairs an interface's raw bytes with its four words; two
// helpers turn the words into sixteen expected bytes, which the first test compares before reading
// the words back through FUID. ORVT_VST3_COM_UIDS picks the expected byte order and the expected
// column of result codes. The tests share only constant data, so they can run in any order.
struct KnownId {
  // Must equal the text interface_name returns, which has no namespace: "IComponent" for
  // Vst::IComponent.
  const char* name;
  // Sixteen raw bytes, not text: FUnknown's begin with zeros, so they are compared with memcmp
  // over a fixed length.
  const char* iid;
  // The same words are expected back from getLong1 to getLong4 in either byte order; only the
  // bytes behind iid differ.
  uint32 w[4];
};

// The published words, typed in from the interface table, not derived from the headers.
const KnownId kIds[] = {
    {"FUnknown", FUnknown::iid, {0x00000000, 0x00000000, 0xC0000000, 0x00000046}},
    {"IPluginBase", IPluginBase::iid, {0x22888DDB, 0x156E45AE, 0x8358B348, 0x08190625}},
    {"IPluginFactory", IPluginFactory::iid, {0x7A4D811C, 0x52114A1F, 0xAED9D2EE, 0x0B43BF9F}},
    {"IPluginFactory2", IPluginFactory2::iid, {0x0007B650, 0xF24B4C0B, 0xA464EDB9, 0xF00B2ABB}},
    {"IPluginFactory3", IPluginFactory3::iid, {0x4555A2AB, 0xC1234E57, 0x9B122910, 0x36878931}},
    {"IBStream", IBStream::iid, {0xC3BF6EA2, 0x30994752, 0x9B6BF990, 0x1EE33E9B}},
    {"IComponent", Vst::IComponent::iid, {0xE831FF31, 0xF2D54301, 0x928EBBEE, 0x25697802}},
    {"IAudioProcessor", Vst::IAudioProcessor::iid, {0x42043F99, 0xB7DA453C, 0xA569E79D, 0x9AAEC33D}},
    {"IConnectionPoint", Vst::IConnectionPoint::iid, {0x70A4156F, 0x6E6E4026, 0x989148BF, 0xAA60D8D1}},
    {"IMessage", Vst::IMessage::iid, {0x936F033B, 0xC6C047DB, 0xBB0882F8, 0x13C1E613}},
    {"IAttributeList", Vst::IAttributeList::iid, {0x1E5F0AEB, 0xCC7F4533, 0xA2544011, 0x38AD5EE4}},
    {"IHostApplication", Vst::IHostApplication::iid, {0x58E595CC, 0xDB2D4969, 0x8B6AAF8C, 0x36A664E5}},
    {"IParamValueQueue", Vst::IParamValueQueue::iid, {0x01263A18, 0xED074F6F, 0x98C9D356, 0x4686F9BA}},
    {"IParameterChanges", Vst::IParameterChanges::iid, {0xA4779663, 0x0BB64A56, 0xB44384A8, 0x466FEB9D}},
    {"IEditController", Vst::IEditController::iid, {0xDCD7BBE3, 0x7742448D, 0xA874AACC, 0x979C759E}},
    {"IEditController2", Vst::IEditController2::iid, {0x7F4EFE59, 0xF3204967, 0xAC27A3AE, 0xAFB63038}},
    {"IComponentHandler", Vst::IComponentHandler::iid, {0x93A0BEA3, 0x0BD045DB, 0x8E890B0C, 0xC1E46AC6}},
    {"IUnitHandler", Vst::IUnitHandler::iid, {0x4B5147F8, 0x4654486B, 0x8DAB30BA, 0x163A3C56}},
    {"IUnitInfo", Vst::IUnitInfo::iid, {0x3D4BD6B5, 0x913A4FD2, 0xA886E768, 0xA5EB92C1}},
    {"IMidiMapping", Vst::IMidiMapping::iid, {0xDF0FF9F7, 0x49B74669, 0xB63AB732, 0x7ADBF5E5}},
    {"IPlugView", IPlugView::iid, {0x5BC32507, 0xD06049EA, 0xA6151B52, 0x2B755B29}},
    {"IPlugFrame", IPlugFrame::iid, {0x367FAF01, 0xAFA94693, 0x8D4DA2A0, 0xED0882A3}},
    {"IEventHandler", Linux::IEventHandler::iid, {0x561E65C9, 0x13A0496F, 0x813A2C35, 0x654D7983}},
    {"ITimerHandler", Linux::ITimerHandler::iid, {0x10BDD94F, 0x41424774, 0x821FAD8F, 0xECA72CA9}},
    {"IRunLoop", Linux::IRunLoop::iid, {0x18C35366, 0x97764F1A, 0x9C5B8385, 0x7A871389}},
    {"IDependent", IDependent::iid, {0xF52B7AAE, 0xDE72416D, 0x8AF18ACE, 0x9DD7BD5E}},
    {"IGainReductionInfo", Presonus::IGainReductionInfo::iid, {0x8E3C292C, 0x95924F9D, 0xB2590B1E, 0x100E4198}},
};

// Shifts by 24, 16, 8 and 0 rather than copying memory, so the result does not depend on the
// machine's own byte order: 0xE831FF31 gives E8 31 FF 31.
void big_endian(uint32 w, unsigned char* out) {
  for (int i = 0; i < 4; ++i) out[i] = static_cast<unsigned char>(w >> (24 - 8 * i));
}

// The two byte orders, written out independently of the layer's macro.
void expected_bytes(const uint32 w[4], bool com, unsigned char out[16]) {
  for (int i = 0; i < 4; ++i) big_endian(w[i], out + 4 * i);
  if (!com) return;
  // The first word is one 32-bit field, so all four bytes reverse: E8 31 FF 31 becomes 31 FF 31
  // E8.
  std::swap(out[0], out[3]);
  std::swap(out[1], out[2]);
  // The second word holds two 16-bit fields, each swapped within itself: F2 D5 43 01 becomes D5 F2
  // 01 43. Bytes 8 to 15 stay as they are in both orders.
  std::swap(out[4], out[5]);
  std::swap(out[6], out[7]);
}

TEST(Vst3Ids, EveryInterfaceIdIsItsWordsInThePlatformOrder) {
  for (const KnownId& k : kIds) {
    SCOPED_TRACE(k.name);
    unsigned char want[16];
    expected_bytes(k.w, ORVT_VST3_COM_UIDS != 0, want);
    EXPECT_EQ(std::memcmp(want, k.iid, 16), 0);
    // fromTUID has to undo the platform's byte order, so the words below are the same on both
    // platforms.
    FUID f = FUID::fromTUID(k.iid);
    EXPECT_EQ(f.getLong1(), k.w[0]);
    EXPECT_EQ(f.getLong2(), k.w[1]);
    EXPECT_EQ(f.getLong3(), k.w[2]);
    EXPECT_EQ(f.getLong4(), k.w[3]);
    // A missing name ends the whole test here, so the rows after it go unchecked.
    ASSERT_NE(interface_name(k.iid), nullptr);
    EXPECT_STREQ(interface_name(k.iid), k.name);
  }
}

TEST(Vst3Ids, ByteOrdersSpelledOut) {
  // IComponent in both orders, byte by byte, so the table test cannot share a mistake with
  // its own helper. COM: {E831FF31-F2D5-4301-928E-BBEE25697802}, the first three fields
  // little-endian.
  const unsigned char bigEndian[16] = {0xE8, 0x31, 0xFF, 0x31, 0xF2, 0xD5, 0x43, 0x01,
                                       0x92, 0x8E, 0xBB, 0xEE, 0x25, 0x69, 0x78, 0x02};
  const unsigned char com[16] = {0x31, 0xFF, 0x31, 0xE8, 0xD5, 0xF2, 0x01, 0x43,
                                 0x92, 0x8E, 0xBB, 0xEE, 0x25, 0x69, 0x78, 0x02};
  EXPECT_EQ(std::memcmp(ORVT_VST3_COM_UIDS ? com : bigEndian, Vst::IComponent::iid, 16), 0);
  // FUnknown is COM's IUnknown on Windows: {00000000-0000-0000-C000-000000000046}.
  const unsigned char unknown[16] = {0, 0, 0, 0, 0, 0, 0, 0, 0xC0, 0, 0, 0, 0, 0, 0, 0x46};
  // One array serves both orders, because the bytes that would be swapped are all zero.
  EXPECT_EQ(std::memcmp(unknown, FUnknown::iid, 16), 0);
}

TEST(Vst3Ids, FuidRoundTripsWordsAndPrintsThem) {
  constexpr FUID id{0xDDC96DE6, 0x613B4A77, 0xB159DD45, 0xFAE97B83};
  TUID raw;
  id.toTUID(raw);
  EXPECT_TRUE(FUID::fromTUID(raw) == id);
  // Thirty-two hex digits and the closing zero.
  char text[33];
  id.toString(text);
  EXPECT_STREQ(text, "DDC96DE6613B4A77B159DD45FAE97B83");
  uid_to_hex_bytes(raw, text);
  // toString prints the words, while uid_to_hex_bytes prints the bytes as they lie in memory. In
  // COM order DDC96DE6 therefore reads E66DC9DD and 613B4A77 reads 3B61774A; the last sixteen
  // digits agree.
  EXPECT_STREQ(text, ORVT_VST3_COM_UIDS ? "E66DC9DD3B61774AB159DD45FAE97B83" : "DDC96DE6613B4A77B159DD45FAE97B83");
  EXPECT_FALSE(FUID().isValid());
  // This ID must stay out of the interface table, or the lookup would find a name.
  EXPECT_EQ(interface_name(raw), nullptr);
}

TEST(Vst3Ids, ResultCodesHaveThePlatformValues) {
  struct Code {
    const char* name;
    tresult value;
    uint32 linux_value, windows_value;
  };
  const Code codes[] = {
      {"kNoInterface", kNoInterface, 0xFFFFFFFFu, 0x80004002u},
      {"kResultOk", kResultOk, 0, 0},
      {"kResultTrue", kResultTrue, 0, 0},
      {"kResultFalse", kResultFalse, 1, 1},
      {"kInvalidArgument", kInvalidArgument, 2, 0x80070057u},
      {"kNotImplemented", kNotImplemented, 3, 0x80004001u},
      {"kInternalError", kInternalError, 4, 0x80004005u},
      {"kNotInitialized", kNotInitialized, 5, 0x8000FFFFu},
      {"kOutOfMemory", kOutOfMemory, 6, 0x8007000Eu},
  };
  for (const Code& c : codes) {
    SCOPED_TRACE(c.name);
    // The cast wraps modulo 2^32, so a result of -1 compares equal to 0xFFFFFFFF.
    EXPECT_EQ(static_cast<uint32>(c.value), ORVT_VST3_COM_UIDS ? c.windows_value : c.linux_value);
  }
}

TEST(Vst3Ids, PublishedConstants) {
  EXPECT_EQ(Vst::SpeakerArr::kStereo, 3u);
  EXPECT_EQ(Vst::SpeakerArr::kMono, 1ull << 19);
  // The OR fixes only the union of the flags. 0x8001 is bits 15 and 0, and it shares just bit 0
  // with the 0x10001 below, so kCanAutomate can hold no other bit.
  EXPECT_EQ(Vst::ParameterInfo::kCanAutomate | Vst::ParameterInfo::kIsProgramChange, 0x8001);
  EXPECT_EQ(Vst::ParameterInfo::kCanAutomate | Vst::ParameterInfo::kIsBypass, 0x10001);
  EXPECT_EQ(Vst::ParameterInfo::kIsReadOnly, 2);
  EXPECT_EQ(PClassInfo::kManyInstances, 0x7FFFFFFF);
  EXPECT_EQ(PFactoryInfo::kUnicode, 16);
  EXPECT_EQ(Vst::kRootUnitId, 0);
  EXPECT_EQ(Vst::kNoParentUnitId, -1);
  EXPECT_STREQ(Vst::ViewType::kEditor, "editor");
  EXPECT_STREQ(kPlatformTypeX11EmbedWindowID, "X11EmbedWindowID");
  EXPECT_STREQ(kPlatformTypeHWND, "HWND");
}

}  // namespace
