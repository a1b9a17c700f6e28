// What the VST3 editor view does differently per platform: the window type it embeds into and
// whether the host's run loop pumps the toolkit (Linux) or the window's own messages do (Windows).
#pragma once

#include "kits/vst3/iplugview.h"

namespace orvt::vst3 {

extern const char kEditorPlatformType[];  // the host window type the view takes

// Connects the toolkit pump to the frame's run loop where the platform needs one; true when
// connected (then disconnect_editor_pump with the same owner is owed at close).
bool connect_editor_pump(const void* owner, Steinberg::IPlugFrame* frame);
void disconnect_editor_pump(const void* owner);

}  // namespace orvt::vst3
