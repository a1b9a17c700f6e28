// On Windows the view embeds by HWND and the editor window's own messages and timer pump it.
#include "vst3/common/editor_view_platform.h"

namespace orvt::vst3 {

const char kEditorPlatformType[] = "HWND";

bool connect_editor_pump(const void*, Steinberg::IPlugFrame*) { return false; }
void disconnect_editor_pump(const void*) {}

}  // namespace orvt::vst3
