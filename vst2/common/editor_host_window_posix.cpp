// Linux: the toolkit thread maps the editor; the host resizes its own window.
#include "ULX/ulx_time/ULX_sys_time.h"
#include "vst2/common/editor_host_window.h"

namespace orvt::vst2 {

void wait_after_open() { ULXSysTime().wait_ms(250); }

void resize_host_window(uintptr_t, int, int) {}

}  // namespace orvt::vst2
