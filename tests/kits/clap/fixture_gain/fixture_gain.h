// The CLAP fixture: a stereo gain with one parameter, state and a minimal embedded editor, for
// the test host's checks on both platforms.
#pragma once

#include <atomic>
#include <cstdint>

#include "kits/clap/ext/gui.h"
#include "kits/clap/param_queue.h"
#include "kits/clap/plugin.h"

namespace orvt::fixture_gain_clap {

inline constexpr const char kPluginId[] = "com.orvt.OrvtFixtureGain";
inline constexpr clap_id kGainId = 0;
inline constexpr double kGainDefault = 0.5;  // normalised; linear gain is 2 * value, 0.5 = 0 dB
inline constexpr uint32_t kStateTag = 0x31474F46;  // "FOG1" little-endian
inline constexpr uint32_t kStateBytes = 8;         // tag, gain as a 32-bit float
inline constexpr uint32_t kEditorWidth = 200, kEditorHeight = 100;

extern const clap_plugin_descriptor_t kDescriptor;

// A new instance for the host, or null when the host is not usable.
const clap_plugin_t* create(const clap_host_t* host);

// The editor's native child window (X11 or Win32 in files of their own). [main-thread]
class EditorWindow {
 public:
  ~EditorWindow() { destroy(); }
  bool open(const clap_window_t* parent);
  void show(bool visible);
  void destroy();
  bool is_open() const { return _handle != 0; }

 private:
  void* _display = nullptr;  // X11 only
  uintptr_t _handle = 0;
};

}  // namespace orvt::fixture_gain_clap
