// The fixture's controller: the gain parameter with dB texts, the root unit and a program list.
#include <cmath>
#include <cstdio>
#include <cstdlib>

#include "kits/vst3/edit_controller_ex1.h"
#include "kits/vst3/ustring.h"
#include "tests/kits/vst3/fixture_gain/fixture_gain.h"
#include "ULX/ulx_diagnostic/ULX_diagnostic.h"

namespace orvt::fixture_gain {

using namespace Steinberg;
using namespace Steinberg::Vst;

namespace {

// Keeps the controller's copy of the gain as a normalised value in the base class and translates
// it for the host. initialize registers the parameter and unit that the later calls refer to. The
// overrides then change the gain in two ways: setComponentState takes it from the processor's
// saved state without reporting an edit, while setUnitProgramData takes it from kPrograms and
// reports one. The text methods convert between the normalised range and decibels.
struct Program {
  const char* name;
  double gain;
};
constexpr Program kPrograms[] = {{"Unity", 0.5}, {"Half", 0.25}, {"Silence", 0.0}};
constexpr int32 kProgramCount = static_cast<int32>(std::size(kPrograms));

class GainController : public EditControllerEx1 {
 public:
  tresult PLUGIN_API initialize(FUnknown* context) override {
    tresult res = EditControllerEx1::initialize(context);
    if (res != kResultOk) return res;
    // The root unit carries kProgramListId, the ID getProgramListInfo reports, which is how a host
    // ties the list to the unit.
    addUnit(Unit("Root", kRootUnitId, kNoParentUnitId, kProgramListId));
    parameters.addParameter("Gain", "dB", 0, kGainDefault, ParameterInfo::kCanAutomate, kGainId, kRootUnitId);
    return kResultOk;
  }

  tresult PLUGIN_API setComponentState(IBStream* state) override {
    if (!state) return kResultOk;
    float v = 0.0f;
    int32 got = 0;
    // These are the four bytes the processor's getState writes. The negated range test also
    // refuses NaN, for which both comparisons are false.
    if (state->read(&v, 4, &got) != kResultOk || got != 4 || !(v >= 0.0f && v <= 1.0f)) {
      diagnostic_msg("FX02:Fixture Gain Controller - refused a processor state\n");
      return kResultFalse;
    }
    return EditControllerEx1::setParamNormalized(kGainId, v);
  }

  tresult PLUGIN_API getState(IBStream* state) override {
    if (!state) return kInvalidArgument;
    uint32 tag = kControllerStateTag;
    return state->write(&tag, 4, nullptr);
  }

  tresult PLUGIN_API setState(IBStream* state) override {
    if (!state) return kResultOk;
    uint32 tag = 0;
    int32 got = 0;
    if (state->read(&tag, 4, &got) != kResultOk || got != 4 || tag != kControllerStateTag) return kResultFalse;
    return kResultOk;
  }

  // The top of the range is a linear gain of 2: 1.0 gives "6.0", 0.5 gives "0.0" and 0.25 gives
  // "-6.0". Zero is handled apart because log10 has no finite result there.
  tresult PLUGIN_API getParamStringByValue(ParamID tag, ParamValue v, String128 string) override {
    if (tag != kGainId) return EditControllerEx1::getParamStringByValue(tag, v, string);
    char text[32];
    float g = gain_of(v);
    if (g <= 0.0f) {
      std::snprintf(text, sizeof(text), "-inf");
    } else {
      std::snprintf(text, sizeof(text), "%.1f", 20.0 * std::log10(g));
    }
    utf8_to_utf16(text, string, 128);
    return kResultOk;
  }

  tresult PLUGIN_API getParamValueByString(ParamID tag, TChar* string, ParamValue& v) override {
    if (tag != kGainId || !string) return kResultFalse;
    char text[64];
    utf16_to_utf8(string, text, sizeof(text));
    char* end = nullptr;
    // strtod stops at the first character it cannot use, so "-6 dB" reads as -6. Text with no
    // number leaves end at the start.
    double db = std::strtod(text, &end);
    if (end == text || !std::isfinite(db)) return kResultFalse;
    // Undoes the decibels and then gain_of: 0 gives 0.5 and -6 about 0.25, while 20 would give 5
    // and is held at 1.
    v = std::min(1.0, std::pow(10.0, db / 20.0) / 2.0);
    return kResultOk;
  }

  int32 PLUGIN_API getProgramListCount() override { return 1; }

  tresult PLUGIN_API getProgramListInfo(int32 listIndex, ProgramListInfo& info) override {
    if (listIndex != 0) return kResultFalse;
    info.id = kProgramListId;
    utf8_to_utf16("Factory Presets", info.name, 128);
    info.programCount = kProgramCount;
    return kResultOk;
  }

  tresult PLUGIN_API getProgramName(ProgramListID listId, int32 index, String128 name) override {
    if (listId != kProgramListId || index < 0 || index >= kProgramCount) return kResultFalse;
    utf8_to_utf16(kPrograms[index].name, name, 128);
    return kResultOk;
  }

  // Loading a program is an edit the host records; the host's program menu follows.
  tresult PLUGIN_API setUnitProgramData(int32 listOrUnitId, int32 index, IBStream*) override {
    if (listOrUnitId != kProgramListId || index < 0 || index >= kProgramCount) return kResultFalse;
    double v = kPrograms[index].gain;
    beginEdit(kGainId);
    // The stored value changes before performEdit, so a host that reads the parameter back during
    // that call finds the new one.
    EditControllerEx1::setParamNormalized(kGainId, v);
    performEdit(kGainId, v);
    endEdit(kGainId);
    notifyProgramListChange(kProgramListId, index);
    return kResultOk;
  }
};

}  // namespace

FUnknown* create_controller(void*) { return static_cast<IEditController*>(new GainController); }

}  // namespace orvt::fixture_gain
