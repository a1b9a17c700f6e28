// The opcode names for logs and test reports.
#include "kits/vst2/opcode_names.h"

#include "kits/vst2/opcodes.h"

// Turns opcode numbers into their names through two switches built from one macro. The macro makes
// a case label and returns the enumerator's own spelling as a string literal, so label and text
// cannot drift apart, and the caller has nothing to free. The semicolon is left to each use.
#define ORVT_VST2_NAME(op) \
  case op:                 \
    return #op

// Host and effect numbers overlap, so the direction decides the function: 1 is effClose here and
// audioMasterVersion in host_opcode_name.
const char* effect_opcode_name(VstInt32 opcode) {
  switch (opcode) {
    ORVT_VST2_NAME(effOpen);
    ORVT_VST2_NAME(effClose);
    ORVT_VST2_NAME(effSetProgram);
    ORVT_VST2_NAME(effGetProgram);
    ORVT_VST2_NAME(effSetProgramName);
    ORVT_VST2_NAME(effGetProgramName);
    ORVT_VST2_NAME(effGetParamLabel);
    ORVT_VST2_NAME(effGetParamDisplay);
    ORVT_VST2_NAME(effGetParamName);
    ORVT_VST2_NAME(effSetSampleRate);
    ORVT_VST2_NAME(effSetBlockSize);
    ORVT_VST2_NAME(effMainsChanged);
    ORVT_VST2_NAME(effEditGetRect);
    ORVT_VST2_NAME(effEditOpen);
    ORVT_VST2_NAME(effEditClose);
    ORVT_VST2_NAME(effEditIdle);
    ORVT_VST2_NAME(effIdentify);
    ORVT_VST2_NAME(effGetChunk);
    ORVT_VST2_NAME(effSetChunk);
    ORVT_VST2_NAME(effProcessEvents);
    ORVT_VST2_NAME(effCanBeAutomated);
    ORVT_VST2_NAME(effGetProgramNameIndexed);
    ORVT_VST2_NAME(effGetPlugCategory);
    ORVT_VST2_NAME(effSetBypass);
    ORVT_VST2_NAME(effGetEffectName);
    ORVT_VST2_NAME(effGetVendorString);
    ORVT_VST2_NAME(effGetProductString);
    ORVT_VST2_NAME(effGetVendorVersion);
    ORVT_VST2_NAME(effVendorSpecific);
    ORVT_VST2_NAME(effCanDo);
    ORVT_VST2_NAME(effGetTailSize);
    ORVT_VST2_NAME(effGetVstVersion);
    ORVT_VST2_NAME(effEditKeyDown);
    ORVT_VST2_NAME(effEditKeyUp);
    ORVT_VST2_NAME(effSetEditKnobMode);
    ORVT_VST2_NAME(effStartProcess);
    ORVT_VST2_NAME(effStopProcess);
    // Numbers in the gaps, such as 9, end here, so callers must test for null before printing.
    default:
      return nullptr;
  }
}

// A new host opcode needs its own line here, or its name comes out null.
const char* host_opcode_name(VstInt32 opcode) {
  switch (opcode) {
    ORVT_VST2_NAME(audioMasterAutomate);
    ORVT_VST2_NAME(audioMasterVersion);
    ORVT_VST2_NAME(audioMasterSizeWindow);
    ORVT_VST2_NAME(audioMasterUpdateDisplay);
    ORVT_VST2_NAME(audioMasterBeginEdit);
    ORVT_VST2_NAME(audioMasterEndEdit);
    default:
      return nullptr;
  }
}
