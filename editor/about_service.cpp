// The About box provider a module registers, and the editor's call that reaches it.
#include "editor/about_service.h"

#include <atomic>

#include "UCP/DS49_user_control_panel.h"

namespace orvt::editor {

namespace {
std::atomic<AboutOpener> g_opener{nullptr};
}

void set_about_opener(AboutOpener open) { g_opener.store(open, std::memory_order_release); }

void open_about(const char* product_code) {
  if (AboutOpener open = g_opener.load(std::memory_order_acquire)) open(product_code);
}

void open_about_in_popup_panel(const char*) { DS49::open_about_box(); }

}  // namespace orvt::editor
