// What the effect tells its editor. The effect is called on any of the host's threads (audio,
// automation, main), the editor lives on the toolkit's: nothing here touches a widget, every
// call is stored for the editor to take over at its next tick.
#pragma once

#include <cstdint>

#include "kits/vst2/aeff_editor.h"

namespace orvt::vst2 {

class EditorLink : public AEffEditor {
 public:
  using AEffEditor::AEffEditor;

  // A stored parameter value or meter reading, by host index. [any-thread, lock-free]
  virtual void parameter(int32_t index, float v) noexcept = 0;
  // The host-bypass value in the effect's sense: 1.0 running, 0.0 bypassed. [any-thread, lock-free]
  virtual void host_bypass(float v) noexcept = 0;
  // After a program change: the title the window takes at its next creation, and the program
  // whose name the info line shows. [main-thread]
  virtual void program(int32_t index, const char* title) = 0;
  // After a rename: the window title. [main-thread]
  virtual void title(const char* title) = 0;
  // The editor's size in design pixels (window pixels over the DPI scale). [main-thread]
  virtual void unscaled_size(float* w, float* h) = 0;
  // A size from a chunk, in design pixels; the host is asked to follow when it shows the editor.
  // [main-thread]
  virtual void set_unscaled_size(float w, float h) = 0;
};

}  // namespace orvt::vst2
