// Names of the known opcodes, so a log says "effSetChunk" rather than 24.
#pragma once

#include "kits/vst2/aeffect.h"

// The published name of a host-to-effect opcode, or null when it is not one we know.
const char* effect_opcode_name(VstInt32 opcode);
// The published name of an effect-to-host opcode, or null when it is not one we know.
const char* host_opcode_name(VstInt32 opcode);
