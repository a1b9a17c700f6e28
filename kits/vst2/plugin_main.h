// The module entry: the exported functions a host calls by name, and the one hook each module
// defines to make its effect.
#pragma once

#include "kits/vst2/aeffect.h"

class AudioEffect;

// Makes the module's effect for one host instance; null when it cannot. Called by the entry
// with a host callback that is not null. [main-thread]
AudioEffect* createEffectInstance(audioMasterCallback audioMaster);

extern "C" {
// The entry of 2.4 hosts: the new instance's record, or null. Also exported as "main" for
// older hosts (an alias: same code, no second entry). A null callback gives null; on Windows so
// does a host that answers audioMasterVersion with 0. [main-thread]
ORVT_VST2_EXPORT AEffect* VSTCALLBACK VSTPluginMain(audioMasterCallback audioMaster);
}
