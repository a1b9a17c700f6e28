// The Linux module's life cycle: the toolkit singletons live from the first entry to the last
// exit; a product may keep more (its module hooks).
#pragma once

#include <unistd.h>

#include "ULX/ulx_diagnostic/ULX_diagnostic.h"
#include "ULX/ulx_engine/ULX_engine.h"
#include "ULX/ulx_engine/ULX_font_engine.h"
#include "editor/about_service.h"

namespace orvt::vst3 {

// Opens no display and starts no thread: an editor does that when it opens.
template <class P>
bool init_module() {
  ULXEngine::Instance(true);
  ULXFontEngine::Instance(true);
  P::on_init_module();
  editor::set_about_opener(editor::open_about_in_popup_panel);
  return true;
}

template <class P>
bool deinit_module() {
  diagnostic_msg("EF59:Plugin Entry - Deinit module\n");
  editor::set_about_opener(nullptr);
  P::on_deinit_module();
  usleep(1000);
  ULXEngine* engine = ULXEngine::Instance(false);
  ULXFontEngine* fonts = ULXFontEngine::Instance(false);
  if (engine) {
    engine->post_quit();
    engine->shutdown();  // destroys every toolkit window
    if (fonts) fonts->release();
    engine->release();
  }
  diagnostic_msg("Exit\n\n");
  return true;
}

}  // namespace orvt::vst3
