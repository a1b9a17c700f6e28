// Linux: the toolkit thread maps the editor; the host resizes its own window.
#include "ULX/ulx_diagnostic/ULX_diagnostic.h"
#include "ULX/ulx_engine/ULX_backend_x11.h"
#include "ULX/ulx_time/ULX_sys_time.h"
#include "vst2/common/editor_host_window.h"

namespace orvt::vst2 {

// Started here rather than at load: the thread wakes every millisecond, which a host that only
// loads or scans the module should not pay for.
bool start_toolkit_pump(ULXEngine* engine) {
  if (engine->backend().run_ulx() == 0) return true;
  diagnostic_msg("AE87:Plugin Main - ERROR: Unable to create GUI thread :(\n");
  return false;
}

void wait_after_open() { ULXSysTime().wait_ms(250); }

void resize_host_window(uintptr_t, int, int) {}

}  // namespace orvt::vst2
