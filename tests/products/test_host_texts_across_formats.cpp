// Protects "what a host or a panel shows is what the product does": every switch of every product
// (Host Bypass included) around one half, in VST3, CLAP and VST2, its host text, the panel's switch
// and reading against its real engine, the editors' grey against the engine's effect in, and the console
// dynamics' threshold texts against its own panel's readings.
#include <gtest/gtest.h>

#include <cstdlib>
#include <iterator>
#include <optional>
#include <string>
#include <vector>

#include "clap/bus_compressor/bus_compressor_tables.h"
#include "clap/channel_compressor/channel_compressor_tables.h"
#include "clap/channel_eq/channel_eq_tables.h"
#include "clap/common/plugin_callbacks.h"
#include "clap/console_dynamics/console_dynamics_tables.h"
#include "clap/console_eq/console_eq_tables.h"
#include "clap/plate_reverb/plate_reverb_tables.h"
#include "editor/panel_editor.h"
#include "tests/vst2/common/vst2_product_fx.h"
#include "tests/vst3/products/harness.h"
#include "tests/vst3/products/recording_engines.h"
#include "tools/hosts/claphost/host_objects.h"
#include "vst2/bus_compressor/bus_compressor_tables.h"
#include "vst2/channel_compressor/channel_compressor_tables.h"
#include "vst2/channel_eq/channel_eq_tables.h"
#include "vst2/console_dynamics/console_dynamics_tables.h"
#include "vst2/console_eq/console_eq_tables.h"
#include "vst2/plate_reverb/plate_reverb_tables.h"
#include "vst3/console_eq/console_eq_tables.h"

namespace pf = orvt::products;

// What each engine does with its switches: the value its setter stored, read through the
// engine's own window for tests. Effect and Host Bypass both read the effect-in switch (true:
// in); controls that are no switch give nothing.
namespace orvt::lx::console_eq {
struct CLFxProbe {
  static std::optional<bool> on(const CLFx& e, uint8_t c) {
    namespace f = pf::console_eq;
    switch (c) {
      case f::hf_bell: return e._new_hf_bell;
      case f::lf_bell: return e._new_lf_bell;
      case f::polarity: return e._new_phase_inv;
      case f::effect:
      case f::host_bypass: return e._new_eq_enabled;
      default: return std::nullopt;
    }
  }
};
}  // namespace orvt::lx::console_eq
namespace orvt::lx::channel_eq {
struct state_probe {
  static std::optional<bool> on(const CLFx& e, uint8_t c) {
    namespace f = pf::channel_eq;
    switch (c) {
      case f::polarity: return e._new_phase_inv;
      case f::hpf: return e._new_hpf;
      case f::effect:
      case f::host_bypass: return e._new_eq_enabled;
      default: return std::nullopt;
    }
  }
};
}  // namespace orvt::lx::channel_eq
namespace orvt::lx::console_dynamics {
struct StateProbe {
  static std::optional<bool> on(const CLFx& e, uint8_t c) {
    namespace f = pf::console_dynamics;
    switch (c) {
      case f::comp_fast_attack: return e._new_comp_attack;
      case f::exp_fast_attack: return e._new_exp_attack;
      case f::exp_in: return e._new_exp_in;
      case f::hard_knee: return e._new_comp_easy;
      case f::polarity: return e._new_phase_inv;
      case f::effect:
      case f::host_bypass: return e._new_enabled;
      default: return std::nullopt;
    }
  }
};
}  // namespace orvt::lx::console_dynamics
namespace orvt::lx::channel_compressor {
struct StateProbe {
  static std::optional<bool> on(const CLFx& e, uint8_t c) {
    namespace f = pf::channel_compressor;
    switch (c) {
      case f::polarity: return e._new_phase_inv;
      case f::sch_hpf: return e._new_sidechain_hpf;
      case f::effect:
      case f::host_bypass: return e._new_comp_enabled;
      default: return std::nullopt;
    }
  }
};
}  // namespace orvt::lx::channel_compressor
namespace orvt::lx::bus_compressor {
struct StateProbe {
  static std::optional<bool> on(const CLFx& e, uint8_t c) {
    namespace f = pf::bus_compressor;
    switch (c) {
      case f::polarity: return e._new_phase_inv;
      case f::sch_hpf: return e._new_sidechain_hpf;
      case f::effect:
      case f::host_bypass: return e._new_enabled;
      default: return std::nullopt;
    }
  }
};
}  // namespace orvt::lx::bus_compressor
namespace orvt::lx::plate_reverb {
struct state_probe {
  static std::optional<bool> on(const CLFx& e, uint8_t c) {
    namespace f = pf::plate_reverb;
    switch (c) {
      case f::wet_only: return e._new_wet_only;
      case f::mute: return e._new_kill;
      case f::effect:
      case f::host_bypass: return e._new_bypass;
      default: return std::nullopt;
    }
  }
};
}  // namespace orvt::lx::plate_reverb

namespace {

namespace lx = orvt::lx;
namespace oc = orvt::clap;
namespace o3 = orvt::vst3;
namespace o2 = orvt::vst2;
namespace ed = orvt::editor;
using orvt::plugin::Law;

// One half and its nearest neighbours that a host sends, and the two ends.
constexpr float kValues[] = {0.0f, 0.4999f, 0.5f, 0.5001f, 1.0f};

// On or off as a text says it ("Inv" counts as on); nothing for a text that is neither.
std::optional<bool> says_on(const std::string& text) {
  for (const char* on : {"On", "In"})
    if (text.rfind(on, 0) == 0) return true;
  for (const char* off : {"Off", "Out", "Norm"})
    if (text.rfind(off, 0) == 0) return false;
  return std::nullopt;
}

// A product: its code, its three tables on its real engine, the engine's probe, and its Effect
// and Host Bypass controls.
template <const char* Code, class C, class V3, class V2, class Probe, uint8_t Effect, uint8_t HostBypass>
struct Product {
  static constexpr const char* code = Code;
  using Clap = C;
  using Vst3 = products_test::Identified<V3>;
  using Vst2 = vst2_test::Identified<V2>;
  using Engine = typename V3::Engine;
  static constexpr uint8_t effect = Effect, host_bypass = HostBypass;
  static constexpr size_t control_count = std::size(V3::controls);
  static std::optional<bool> on(const Engine& e, uint8_t c) { return Probe::on(e, c); }
  static const ed::PanelDef& panel() { return V3::panel(); }
  // The law of a control, the same in every format.
  static Law law(uint8_t c) { return V3::controls[c].law; }
};

constexpr char kConsoleEqA[] = "ORV731EA", kConsoleEqB[] = "ORV731EB", kChannelEq[] = "ORV731E1",
               kConsoleDynamics[] = "ORV742DA", kChannelCompressor[] = "ORV742D1", kBusCompressor[] = "ORV753C1",
               kPlateReverb[] = "ORV764R1";

template <const char* Code, bool B>
using ConsoleEq = Product<Code, oc::console_eq::Tables<lx::console_eq::CLFx, B>,
                          o3::console_eq::Tables<lx::console_eq::CLFx, B>,
                          o2::console_eq::Tables<lx::console_eq::CLFx, B>, lx::console_eq::CLFxProbe,
                          pf::console_eq::effect, pf::console_eq::host_bypass>;
using ChannelEq = Product<kChannelEq, oc::channel_eq::Tables<lx::channel_eq::CLFx>,
                          o3::channel_eq::Tables<lx::channel_eq::CLFx>, o2::channel_eq::Tables<lx::channel_eq::CLFx>,
                          lx::channel_eq::state_probe, pf::channel_eq::effect, pf::channel_eq::host_bypass>;
using ConsoleDynamics =
    Product<kConsoleDynamics, oc::console_dynamics::Tables<lx::console_dynamics::CLFx>,
            o3::console_dynamics::Tables<lx::console_dynamics::CLFx>,
            o2::console_dynamics::Tables<lx::console_dynamics::CLFx>, lx::console_dynamics::StateProbe,
            pf::console_dynamics::effect, pf::console_dynamics::host_bypass>;
using ChannelCompressor =
    Product<kChannelCompressor, oc::channel_compressor::Tables<lx::channel_compressor::CLFx>,
            o3::channel_compressor::Tables<lx::channel_compressor::CLFx>,
            o2::channel_compressor::Tables<lx::channel_compressor::CLFx>, lx::channel_compressor::StateProbe,
            pf::channel_compressor::effect, pf::channel_compressor::host_bypass>;
using BusCompressor =
    Product<kBusCompressor, oc::bus_compressor::Tables<lx::bus_compressor::CLFx>,
            o3::bus_compressor::Tables<lx::bus_compressor::CLFx>,
            o2::bus_compressor::Tables<lx::bus_compressor::CLFx>, lx::bus_compressor::StateProbe,
            pf::bus_compressor::effect, pf::bus_compressor::host_bypass>;
using PlateReverb = Product<kPlateReverb, oc::plate_reverb::Tables<lx::plate_reverb::CLFx>,
                            o3::plate_reverb::Tables<lx::plate_reverb::CLFx>,
                            o2::plate_reverb::Tables<lx::plate_reverb::CLFx>, lx::plate_reverb::state_probe,
                            pf::plate_reverb::effect, pf::plate_reverb::host_bypass>;

// Each format as a host drives it: its own number for a family control (none where the format
// has no such parameter), values sent and a block run, the host's text, the engine.
template <class P>
struct Vst3Side {
  static constexpr ed::Format format = ed::Format::vst3;
  static constexpr const char* name = "VST3";
  products_test::ProcessorHarness<typename P::Vst3> proc;
  products_test::ControllerHarness<typename P::Vst3> ctl;
  static std::optional<int> id(uint8_t c) {
    for (const auto& row : P::Vst3::params)
      if (row.control == c) return int(row.tag);
    return std::nullopt;
  }
  void set(int id, float v) { proc.change(Steinberg::Vst::ParamID(id), v); }
  void run() { proc.run(32); }
  std::string text(int id, float v) { return ctl.text(Steinberg::Vst::ParamID(id), v); }
  const typename P::Engine& engine() { return proc.e; }
};

template <class P>
struct ClapSide {
  static constexpr ed::Format format = ed::Format::clap;
  static constexpr const char* name = "CLAP";
  claphost::Host host;
  oc::CPlugin<typename P::Clap> plugin{host.clap()};
  claphost::InputEvents in;
  claphost::OutputEvents out;
  std::vector<float> buf[4];
  ClapSide() { EXPECT_TRUE(plugin.activate(48000.0, 1, 4096)); }
  static std::optional<int> id(uint8_t c) {
    for (size_t i = 0; i < std::size(P::Clap::params); ++i)
      if (P::Clap::params[i].control == c) return int(i);
    return std::nullopt;
  }
  void set(int id, float v) { in.add_param(clap_id(id), v, 0); }
  void run() {
    constexpr uint32_t frames = 32;
    for (auto& b : buf) b.assign(frames, 0.25f);
    float* ins[2] = {buf[0].data(), buf[1].data()};
    float* outs[2] = {buf[2].data(), buf[3].data()};
    clap_audio_buffer_t ib{ins, nullptr, 2, 0, 0}, ob{outs, nullptr, 2, 0, 0};
    clap_process_t p{-1, frames, nullptr, &ib, &ob, 1, 1, in.clap(), out.clap()};
    EXPECT_EQ(plugin.process(&p), CLAP_PROCESS_CONTINUE);
    in.clear();
  }
  std::string text(int id, float v) {
    char b[64] = "";
    EXPECT_TRUE(plugin.value_to_text(clap_id(id), v, b, sizeof b));
    return b;
  }
  const typename P::Engine& engine() { return plugin.engine(); }
};

// VST2 has no Host Bypass parameter: its host switches the bypass on or off, never in between.
template <class P>
struct Vst2Side {
  static constexpr ed::Format format = ed::Format::vst2;
  static constexpr const char* name = "VST2";
  vst2_test::ProductFx<typename P::Vst2> fx;
  std::vector<float> buf[4];
  static std::optional<int> id(uint8_t c) {
    for (int32_t i = 0; i < P::Vst2::num_params; ++i)
      if (P::Vst2::params[i].control == c) return int(i);
    return std::nullopt;
  }
  void set(int id, float v) { fx.setParameter(id, v); }
  void run() {
    constexpr int frames = 32;
    for (auto& b : buf) b.assign(frames, 0.25f);
    float* ins[2] = {buf[0].data(), buf[1].data()};
    float* outs[2] = {buf[2].data(), buf[3].data()};
    fx.processReplacing(ins, outs, frames);
  }
  // VST2 shows the text of the value the parameter holds.
  std::string text(int id, float v) {
    fx.setParameter(id, v);
    return fx.text(effGetParamDisplay, id);
  }
  const typename P::Engine& engine() { return fx.engine(); }
};

// A window-less editor of the product's panel in a format.
template <class P>
struct Panel {
  ed::PanelEditor editor;
  explicit Panel(ed::Format f) : editor(P::panel(), nullptr, nullptr, 1.0f, 0, 0, ed::EditorBinding{}, ed::kX11Buttons, f) {
    editor.create_gui_objects();
    editor.init_editor();
  }
  // Whether the switch or effect button of format id shows on; nothing where the panel has none.
  std::optional<bool> switch_shown(int id) const {
    for (size_t i = 0; i < editor.panel().widget_count; ++i) {
      const ed::Kind k = editor.panel().widgets[i].kind;
      if (editor.id_of(i) == id &&
          (k == ed::Kind::slide_switch || k == ed::Kind::push_button || k == ed::Kind::illuminated_switch))
        return editor.widget(i).state;
    }
    return std::nullopt;
  }
};

// On or off as the last word of a panel's reading says it ("Effect  In", "Mute Off", "Polarity
// Reversed"); nothing for a reading that ends otherwise.
std::optional<bool> reading_says_on(const std::string& text) {
  const size_t end = text.find_last_not_of(' ');
  if (end == std::string::npos) return std::nullopt;
  const size_t start = text.find_last_of(' ', end) + 1;
  const std::string word = text.substr(start, end + 1 - start);
  for (const char* on : {"On", "In", "Reversed"})
    if (word == on) return true;
  for (const char* off : {"Off", "Out", "Normal"})
    if (word == off) return false;
  return std::nullopt;
}

// Every control the engine counts as a switch, at every value of kValues: the host's text says
// what the engine does, and so do the panel's switch and reading, and its grey for Host Bypass.
// Effect is tried with Host Bypass off, Host Bypass with Effect in.
template <class P, class Side>
void switches_agree() {
  Side side;
  Panel<P> panel(Side::format);
  const std::optional<int> effect_id = Side::id(P::effect), bypass_id = Side::id(P::host_bypass);
  ASSERT_TRUE(effect_id.has_value());
  int seen = 0;
  for (uint8_t c = 0; c < P::control_count; ++c) {
    const bool switch_law = P::law(c) == Law::sw || P::law(c) == Law::effect_in;
    if (!P::on(side.engine(), c)) {
      EXPECT_FALSE(switch_law) << P::code << " control " << int(c) << ": a switch the probe cannot see";
      continue;
    }
    const std::optional<int> id = Side::id(c);
    if (!id) continue;
    ++seen;
    for (float v : kValues) {
      SCOPED_TRACE(std::string(P::code) + " " + Side::name + " control " + std::to_string(c) + " (id " +
                   std::to_string(*id) + ") at " + std::to_string(v));
      if (c == P::effect && bypass_id) side.set(*bypass_id, 0.0f);
      if (c == P::host_bypass) side.set(*effect_id, 1.0f);
      side.set(*id, v);
      side.run();
      const bool engine_on = *P::on(side.engine(), c);
      // Host Bypass is "on" while the engine's effect is out.
      const bool should_say_on = c == P::host_bypass ? !engine_on : engine_on;
      const std::string text = side.text(*id, v);
      const std::optional<bool> said = says_on(text);
      ASSERT_TRUE(said.has_value()) << "text \"" << text << "\" says neither on nor off";
      EXPECT_EQ(*said, should_say_on) << "text \"" << text << "\", engine " << (engine_on ? "on" : "off");
      if (c != P::host_bypass) {
        panel.editor.update(*id, v);
        const std::optional<bool> shown = panel.switch_shown(*id);
        if (shown) {
          EXPECT_EQ(*shown, engine_on) << "the panel's switch";
        }
        const std::string reading = panel.editor.info_text();
        const std::optional<bool> read = reading_says_on(reading);
        if (read) {
          EXPECT_EQ(*read, engine_on) << "the panel's reading \"" << reading << "\"";
        }
        if (c == P::effect) {
          EXPECT_TRUE(shown.has_value()) << "no effect button";
        }
      }
      if (c == P::host_bypass) {
        panel.editor.update(*id, v);
        EXPECT_EQ(panel.editor.desaturated(), !engine_on) << "grey by an update";
        Panel<P> opened(Side::format);
        opened.editor.set_host_bypass_at_open(v);
        EXPECT_EQ(opened.editor.desaturated(), !engine_on) << "grey at open";
      }
    }
    if (c == P::effect || c == P::host_bypass) {
      side.set(*effect_id, 1.0f);
      if (bypass_id) side.set(*bypass_id, 0.0f);
    }
  }
  EXPECT_GE(seen, 2) << P::code << " " << Side::name << ": Effect and more";
}

template <class P>
void switches_agree_in_every_format() {
  switches_agree<P, Vst3Side<P>>();
  switches_agree<P, ClapSide<P>>();
  switches_agree<P, Vst2Side<P>>();
}

TEST(HostTextsAcrossFormats, SwitchesSayWhatTheEngineDoesAroundOneHalf) {
  switches_agree_in_every_format<ConsoleEq<kConsoleEqA, false>>();
  switches_agree_in_every_format<ConsoleEq<kConsoleEqB, true>>();
  switches_agree_in_every_format<ChannelEq>();
  switches_agree_in_every_format<ConsoleDynamics>();
  switches_agree_in_every_format<ChannelCompressor>();
  switches_agree_in_every_format<BusCompressor>();
  switches_agree_in_every_format<PlateReverb>();
}

// The dB value in front of a text's unit; the first number in an editor's reading.
double number_in(const std::string& text) {
  const size_t at = text.find_first_of("-+0123456789");
  return at == std::string::npos ? 1e9 : std::strtod(text.c_str() + at, nullptr);
}

// The console dynamics' thresholds read in the host as on its own panel: the compressor's from
// +10 dB at 0 down to -20 dB at 1, the expander's from -30 dB at 0 up to +10 dB at 1, the same
// number the editor shows for the same value (which has one decimal less).
template <class Side>
void thresholds_read_as_the_panel() {
  using P = ConsoleDynamics;
  Side side;
  Panel<P> panel(Side::format);
  struct Case {
    uint8_t control;
    float v;
    const char* text;  // VST2 cuts its texts to seven characters
  } cases[] = {
      {pf::console_dynamics::comp_thresh, 0.0f, "10.00 dB"},  {pf::console_dynamics::comp_thresh, 1.0f, "-20.00 dB"},
      {pf::console_dynamics::comp_thresh, 0.5f, "-5.00 dB"},  {pf::console_dynamics::exp_thresh, 0.0f, "-30.00 dB"},
      {pf::console_dynamics::exp_thresh, 1.0f, "10.00 dB"},   {pf::console_dynamics::exp_thresh, 0.25f, "-20.00 dB"},
      {pf::console_dynamics::comp_thresh, 0.37f, "-1.10 dB"}, {pf::console_dynamics::exp_thresh, 0.61f, "-5.60 dB"},
  };
  for (const Case& c : cases) {
    const int id = *Side::id(c.control);
    SCOPED_TRACE(std::string(Side::name) + " id " + std::to_string(id) + " at " + std::to_string(c.v));
    const std::string text = side.text(id, c.v);
    EXPECT_EQ(text, std::string(c.text).substr(0, Side::format == ed::Format::vst2 ? 7 : std::string::npos));
    panel.editor.update(id, c.v);
    const std::string shown = panel.editor.info_text();
    EXPECT_NEAR(number_in(text), number_in(shown), 0.05 + 1e-6) << "host \"" << text << "\", panel \"" << shown << "\"";
  }
}

TEST(HostTextsAcrossFormats, ConsoleDynamicsThresholdsReadAsItsPanel) {
  thresholds_read_as_the_panel<Vst3Side<ConsoleDynamics>>();
  thresholds_read_as_the_panel<ClapSide<ConsoleDynamics>>();
  thresholds_read_as_the_panel<Vst2Side<ConsoleDynamics>>();
}

}  // namespace
