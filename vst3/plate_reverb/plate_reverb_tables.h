// The plate reverb's VST3 tables: parameters in engineering units, raw switch values, the clip
// LED as an output parameter, state, preset record and carry orders, seven presets, the tail,
// and a set-up that rebuilds the engine with every control whenever the rate changes.
#pragma once

#include <atomic>
#include <cstdio>
#include <iterator>

#include "ULX/ulx_diagnostic/ULX_diagnostic.h"
#include "dsp/plate_reverb/lfx.h"
#include "editor/plate_reverb/plate_reverb_panel.h"
#include "vst3/common/engine_hooks.h"
#include "vst3/common/product_table.h"
#include "vst3/common/value_texts.h"

namespace orvt::vst3::plate_reverb {

using Readout = NoReadout;
inline constexpr uint32_t kClipTag = 10;

namespace text {
inline void decay(const Readout&, float v, char* o, size_t n) { std::snprintf(o, n, "%.2f sec", double(3.0f * v)); }
inline void damping(const Readout&, float v, char* o, size_t n) { std::snprintf(o, n, "%.1f", double(10.0f * v)); }
inline void percent(const Readout&, float v, char* o, size_t n) { std::snprintf(o, n, "%.2f %%", double(100.0f * v)); }
inline void pre_delay(const Readout&, float v, char* o, size_t n) { std::snprintf(o, n, "%.2f ms", double(250.0f * v)); }
inline void trim(const Readout&, float v, char* o, size_t n) { std::snprintf(o, n, "%.2f dB", double(12.0f * v - 6.0f)); }
}  // namespace text

// The clip LED: 1 for a block in which anything clipped, else 0; asked once a block, also
// for a block without samples.
template <class E>
struct ClipLed {
  float sent = 0.0f;  // audio thread
  std::atomic<float> clip{0.0f};
  void prc(E& e, float in_l, float in_r, float* out_l, float* out_r) noexcept { e.lx_prc(in_l, in_r, out_l, out_r); }
  void report(E& e, Steinberg::Vst::IParameterChanges* changes) noexcept {
    const float c = e.lxg_clip() ? 1.0f : 0.0f;
    clip.store(c, std::memory_order_relaxed);
    send_output(changes, kClipTag, c, sent);
  }
  float value(uint32_t) const noexcept { return clip.load(std::memory_order_relaxed); }
};

template <class E>
struct Tables {
  using Engine = E;
  using Readout = plate_reverb::Readout;
  using Meters = ClipLed<E>;
  using Param = ParamDef<E, Readout>;

  static constexpr Param params[] = {
      {0, "RT60 Time", 0, 0.0f, kCanAutomate, Law::custom, nullptr, nullptr, text::decay,
       [](E& e, float v) { e.lxs_decay(3.0f * v + 0.0f); }},
      {1, "Damping", 0, 0.0f, kCanAutomate, Law::custom, nullptr, nullptr, text::damping,
       [](E& e, float v) { e.lxs_hf_damp(10.0f * v + 0.0f); }},
      {3, "Pre Delay", 0, 0.0f, kCanAutomate, Law::custom, nullptr, nullptr, text::pre_delay,
       [](E& e, float v) { e.lxs_pre_delay(250.0f * v + 0.0f); }},
      {2, "Mix", 0, 0.5f, kCanAutomate, Law::custom, nullptr, nullptr, text::percent,
       [](E& e, float v) { e.lxs_wet_dry(100.0f * v + 0.0f); }},
      {5, "Out Trim", 0, 0.0f, kCanAutomate, Law::trim, &E::lxs_out_trim, nullptr, text::trim},
      {6, "In Trim", 0, 0.0f, kCanAutomate, Law::trim, &E::lxs_in_trim, nullptr, text::trim},
      {4, "Width", 0, 0.5f, kCanAutomate, Law::custom, nullptr, nullptr, text::percent,
       [](E& e, float v) { e.lxs_width(100.0f * v + 0.0f); }},
      // The engine's switches take the value itself and count it as on above 0.5.
      {7, "Wet Only", 0, 0.0f, kCanAutomate, Law::custom, nullptr, nullptr, texts::on_off<Readout>,
       [](E& e, float v) { e.lxs_wet_only_switch(v); }},
      {8, "Mute", 0, 0.0f, kCanAutomate, Law::custom, nullptr, nullptr, texts::on_off<Readout>,
       [](E& e, float v) { e.lxs_kill_switch(v); }},
      {kClipTag, "Clip", 0, 0.0f, kIsReadOnly, Law::output, nullptr, nullptr, texts::on_off<Readout>},
      // The engine's in switch takes Effect x (1 - Host Bypass) itself.
      {9, "Effect", 0, 0.0f, kCanAutomate, Law::effect_in, &E::lxs_bypass_switch, nullptr, nullptr},
      {11, "Preset", 7, 0.0f, kCanAutomate | kIsProgramChange, Law::preset, nullptr, nullptr, nullptr},
      {kHostBypassTag, "Host Bypass", 1, 0.0f, kCanAutomate | kIsBypass, Law::effect_in, &E::lxs_bypass_switch,
       nullptr, texts::on_off<Readout>},
  };
  static constexpr uint32_t effect_tag = 9;
  static constexpr uint32_t preset_tag = 11;
  static constexpr float preset_fallback_factor = 7.0f;
  static constexpr uint32_t midi_cc7_tag = 0;
  // The trims and Effect are declared at 0 but start, and fall back in a short state, at
  // 0 dB and in: a short state must not leave the reverb out and 6 dB down.
  static constexpr TagValue start_values[] = {{5, 0.5f}, {6, 0.5f}, {9, 1.0f}};
  static constexpr TagValue state_fallbacks[] = {{5, 0.5f}, {6, 0.5f}, {9, 1.0f}};
  static constexpr bool controller_skips_outputs = true;  // the clip value in a state is old news
  static constexpr unsigned tail_seconds = 10;

  static constexpr uint32_t state_order[] = {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, kClipTag, kHostBypassTag};
  static constexpr uint32_t record_order[] = {0, 1, 2, 3, 4, 5, 6, 7, 8, 9};
  static constexpr uint32_t carry_order[] = {0, 1, 2, 3, 4, 5, 6, 7, 8, 9};
  static constexpr uint32_t preset_columns[] = {0, 1, 2, 3, 4, 5, 6, 7, 8, 9};
  static constexpr PresetDef<std::size(preset_columns)> presets[] = {
      {"Factory Defaults", {0, 0, 0.5f, 0, 0.5f, 0.5f, 0.5f, 0, 0, 1}},
      {"01 Ambience", {0.26f, 0.605f, 0.1842f, 0.15788001f, 0.80300003f, 0.5f, 0.5f, 0, 0, 1}},
      {"02 Damped", {0.282f, 0.984f, 0.315f, 0.15788001f, 0.80300003f, 0.5f, 0.5f, 0, 0, 1}},
      {"03 Bright Plate", {0.282f, 0.514f, 0.315f, 0.15788001f, 0.80300003f, 0.5f, 0.5f, 0, 0, 1}},
      {"04 Large Plate", {0.7166667f, 0.514f, 0.315f, 0.3684f, 0.8f, 0.5f, 0.5f, 0, 0, 1}},
      {"05 Mono", {0.47333333f, 0.936f, 0.315f, 0.1724f, 0, 0.5f, 0.5f, 0, 0, 1}},
      {"06 Wide", {0.47333333f, 0.936f, 0.315f, 0.1728f, 1.0f, 0.5f, 0.5f, 0, 0, 1}},
  };

  static constexpr EditorSize editor{364, 538, 184, 538, 920, 1076};
  static constexpr uint32_t editor_tags[] = {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, kClipTag};
  static constexpr bool bypass_greys_at_half = false;
  static const orvt::editor::PanelDef& panel() { return orvt::editor::plate_reverb::panel(); }

  // The engine takes its rate in its initialisation, then every control; the in switch goes
  // over as a clean 1 or 0 here (on from 0.5), unlike a parameter change.
  template <class Drive>
  static void init_audio_engine(E& e, Drive& d, float rate) {
    if (!e.lx_init(rate) && platform_facts(kBuildPlatform).logs)
      diagnostic_msg("BC27:Plugin Processor - Reverb lines for %.0f Hz not allocated, previous ones kept\n",
                     double(rate));
    for (uint32_t t : {0u, 1u, 2u, 3u, 4u, 5u, 6u, 7u, 8u}) d.push(t);
    e.lxs_bypass_switch(d.effect_product() >= 0.5f ? 1.0f : 0.0f);
  }
  template <class Drive>
  static void rate_changed(E& e, Drive& d, float rate) {
    init_audio_engine(e, d, rate);
  }
  static void before_pieces(E&) noexcept {}
  static float setup_rate(double rate) { return static_cast<float>(rate); }
};

}  // namespace orvt::vst3::plate_reverb
