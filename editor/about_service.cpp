#include "editor/about_service.h"

#include <atomic>

namespace orvt::editor {

namespace {
std::atomic<AboutOpener> g_opener{nullptr};
}

void set_about_opener(AboutOpener open) { g_opener.store(open, std::memory_order_release); }

void open_about(const char* product_code) {
  if (AboutOpener open = g_opener.load(std::memory_order_acquire)) open(product_code);
}

}  // namespace orvt::editor
