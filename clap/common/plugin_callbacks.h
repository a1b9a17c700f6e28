// The C callbacks of CPlugin<P>: each takes the instance from the plug-in data pointer (a null
// plug-in or data pointer does nothing) and calls the member, and the extension tables.
#pragma once

#include <cstdio>
#include <cstring>

#include "clap/common/plugin_instance.h"
#include "ULX/ulx_diagnostic/ULX_diagnostic.h"
#include "kits/clap/ext/audio_ports.h"
#include "kits/clap/ext/gui.h"
#include "kits/clap/ext/latency.h"
#include "kits/clap/ext/params.h"
#include "kits/clap/ext/state.h"

namespace orvt::clap {

// create_instance makes a CPlugin and fills the clap table inside it with these functions, so each
// later host call comes back here and self() recovers the object. Processing, parameter and state
// calls go on to CPlugin, gui calls through gui() to the CPluginEditor it owns. The host finds the
// extension tables through clapExtension; they are constants shared by the instances of P, and
// nothing here holds state of its own. The members enforce the order of calls: start_processing
// fails outside activate and deactivate, and set_parent, show and hide fail while no window is
// open.
template <class P>
struct Callbacks {
  using Self = CPlugin<P>;
  // The cast is right only because create_instance stores exactly a Self* in plugin_data; storing
  // a base or another type there would break every callback.
  static Self* self(const clap_plugin_t* p) { return p ? static_cast<Self*>(p->plugin_data) : nullptr; }

  static bool CLAP_ABI clapInit(const clap_plugin_t* p) {
    Self* s = self(p);
    if (!s) return false;
    // CLAP lets a plug-in query host extensions from init on, not while the factory is still
    // making it, so this lookup cannot move into the constructor.
    s->host_init();
    return true;
  }
  // The clap_plugin_t is a member of the deleted object, so p itself dangles once this returns.
  static void CLAP_ABI clapDestroy(const clap_plugin_t* p) { delete self(p); }
  static bool CLAP_ABI clapActivate(const clap_plugin_t* p, double rate, uint32_t min_frames, uint32_t max_frames) {
    Self* s = self(p);
    return s && s->activate(rate, min_frames, max_frames);
  }
  static void CLAP_ABI clapDeactivate(const clap_plugin_t* p) {
    if (Self* s = self(p)) s->deactivate();
  }
  static bool CLAP_ABI clapStartProcessing(const clap_plugin_t* p) {
    Self* s = self(p);
    return s && s->start_processing();
  }
  static void CLAP_ABI clapStopProcessing(const clap_plugin_t* p) {
    if (Self* s = self(p)) s->stop_processing();
  }
  static void CLAP_ABI clapReset(const clap_plugin_t* p) {
    if (Self* s = self(p)) s->reset();
  }
  static clap_process_status CLAP_ABI clapProcess(const clap_plugin_t* p, const clap_process_t* process) {
    Self* s = self(p);
    return s ? s->process(process) : CLAP_PROCESS_ERROR;
  }
  // Nothing is left for the main thread here: loaded states and editor edits are picked up by
  // process or flush.
  static void CLAP_ABI clapOnMainThread(const clap_plugin_t*) {}

  static uint32_t CLAP_ABI clapGetLatency(const clap_plugin_t*) { return 0; }
  static uint32_t CLAP_ABI clapAudioPortsCount(const clap_plugin_t*, bool) { return 1; }
  // The direction is ignored, so the input and the output port both get id 0; CLAP wants ids
  // unique only within one direction.
  static bool CLAP_ABI clapGetAudioPorts(const clap_plugin_t*, uint32_t index, bool, clap_audio_port_info_t* info) {
    if (index != 0 || !info) return false;
    *info = clap_audio_port_info_t{};
    info->id = 0;
    std::snprintf(info->name, sizeof info->name, "[main]");
    info->flags = CLAP_AUDIO_PORT_IS_MAIN;
    info->channel_count = 2;
    info->port_type = CLAP_PORT_STEREO;
    // No pair is offered, so the host keeps input and output in separate buffers.
    info->in_place_pair = CLAP_INVALID_ID;
    return true;
  }

  static uint32_t CLAP_ABI clapParamsCount(const clap_plugin_t*) { return Self::N; }
  static bool CLAP_ABI clapParamsInfo(const clap_plugin_t*, uint32_t index, clap_param_info_t* info) {
    if (index >= Self::N || !info) return false;
    const auto& row = P::params[index];
    *info = clap_param_info_t{};
    // The id is the row's index, and CPlugin indexes its values and P::params with it. Reordering
    // the rows would point a host's saved automation at other parameters.
    info->id = index;
    info->flags = row.flags;
    // No cookie is needed, since process_event finds the parameter by param_id alone.
    info->cookie = nullptr;
    std::snprintf(info->name, sizeof info->name, "%s", row.name);
    info->min_value = 0.0;
    // Hosts see 0..1 even where record_max is higher: a stored 1.2 is reported by get_value as
    // 1.0.
    info->max_value = 1.0;
    info->default_value = row.default_value;
    return true;
  }
  static bool CLAP_ABI clapParamsValue(const clap_plugin_t* p, clap_id id, double* out) {
    const Self* s = self(p);
    return s && s->get_value(id, out);
  }
  static bool CLAP_ABI clapParamsValueToText(const clap_plugin_t* p, clap_id id, double v, char* buf, uint32_t n) {
    const Self* s = self(p);
    // A control without a text function still answers true, with an empty string; a zero size or a
    // value that is not finite answers false.
    return s && s->value_to_text(id, v, buf, n);
  }
  static bool CLAP_ABI clapParamsTextToValue(const clap_plugin_t*, clap_id, const char*, double* out) {
    // Typed text is not parsed; the zero only keeps a host that ignores the result from reading an
    // unset value.
    if (out) *out = 0.0;
    return false;
  }
  static void CLAP_ABI clapParamsFlush(const clap_plugin_t* p, const clap_input_events_t* in,
                                       const clap_output_events_t* out) {
    // Host events are applied after waiting editor edits, so for the same parameter the host's
    // value is the one that stays.
    if (Self* s = self(p)) s->flush(in, out);
  }
  static bool CLAP_ABI clapStateSave(const clap_plugin_t* p, const clap_ostream_t* stream) {
    const Self* s = self(p);
    return s && s->save(stream);
  }
  static bool CLAP_ABI clapStateLoad(const clap_plugin_t* p, const clap_istream_t* stream) {
    Self* s = self(p);
    return s && s->load(stream);
  }

  // The gui extension: embedded windows of the platform's own api only. Every call checks the
  // instance and the pointers it is handed; a call before create answers false.
#ifdef _WIN32
  static constexpr const char* kGuiApi = CLAP_WINDOW_API_WIN32;
#else
  static constexpr const char* kGuiApi = CLAP_WINDOW_API_X11;
#endif
  // The null test must come before strcmp. On Linux "x11" embedded passes, while "x11" floating or
  // "win32" fails.
  static bool ours(const char* api, bool floating) { return api && !floating && std::strcmp(api, kGuiApi) == 0; }
  // Null for a product without a panel. Otherwise the editor exists from construction, so a
  // non-null result does not mean that a window is open.
  static typename Self::Editor* gui(const clap_plugin_t* p) {
    Self* s = self(p);
    return s ? s->editor() : nullptr;
  }
  static bool CLAP_ABI clapGUIIsAPISupported(const clap_plugin_t*, const char* api, bool floating) {
    if (!ours(api, floating)) return false;
    diagnostic_msg("EA75:Plugin Instance - Request for X11 UI\n");
    return true;
  }
  static bool CLAP_ABI clapGUIGetPreferredAPI(const clap_plugin_t*, const char** api, bool* floating) {
    if (!api || !floating) return false;
    *api = kGuiApi;
    *floating = false;
    return true;
  }
  static bool CLAP_ABI clapGUICreate(const clap_plugin_t* p, const char* api, bool floating) {
    diagnostic_msg("EA75:Plugin Instance - Request for GUI creation\n");
    auto* g = gui(p);
    if (!g || !ours(api, floating)) return false;
    diagnostic_msg("EA75:Plugin Instance - Creating GUI\n");
    // With the window already open this answers true and leaves it alone; without a running
    // toolkit engine it answers false.
    return g->create();
  }
  static void CLAP_ABI clapGUIDestroy(const clap_plugin_t* p) {
    diagnostic_msg("EA75:Plugin Instance - GUI Destroy\n");
    // Only the window closes; the editor object stays for the next create.
    if (auto* g = gui(p)) g->destroy();
  }
  // The editor takes its scale from the toolkit's own reading of the screen.
  static bool CLAP_ABI clapGUISetScale(const clap_plugin_t* p, double) { return gui(p) != nullptr; }
  static bool CLAP_ABI clapGUIGetSize(const clap_plugin_t* p, uint32_t* w, uint32_t* h) {
    auto* g = gui(p);
    if (!g || !w || !h) return false;
    g->get_size(w, h);
    return true;
  }
  static bool CLAP_ABI clapGUICanResize(const clap_plugin_t* p) { return gui(p) != nullptr; }
  // Without hints the host has to learn the limits by proposing sizes to clapGUIAdjustSize.
  static bool CLAP_ABI clapGUIGetResizeHints(const clap_plugin_t*, clap_gui_resize_hints_t*) { return false; }
  static bool CLAP_ABI clapGUIAdjustSize(const clap_plugin_t* p, uint32_t* w, uint32_t* h) {
    auto* g = gui(p);
    // w and h are both input and output: the constrained size is written back over the proposal.
    return g && w && h && g->adjust_size(w, h);
  }
  static bool CLAP_ABI clapGUISetSize(const clap_plugin_t* p, uint32_t w, uint32_t h) {
    auto* g = gui(p);
    // No limits are applied on the way to the editor beyond a cap at INT_MAX, so 4294967295
    // arrives as 2147483647.
    return g && g->set_size(w, h);
  }
  static bool CLAP_ABI clapGUISetParent(const clap_plugin_t* p, const clap_window_t* window) {
    auto* g = gui(p);
    // The api string tells which member of the window union is valid, so it must match before
    // set_parent reads the handle.
    if (!g || !window || !window->api || std::strcmp(window->api, kGuiApi) != 0) return false;
    return g->set_parent(window);
  }
  // Transient parents concern floating windows, which ours() refuses, so the call is accepted and
  // ignored.
  static bool CLAP_ABI clapGUISetTransient(const clap_plugin_t* p, const clap_window_t*) { return gui(p) != nullptr; }
  static void CLAP_ABI clapGUISuggestTitle(const clap_plugin_t*, const char*) {}
  static bool CLAP_ABI clapGUIShow(const clap_plugin_t* p) {
    diagnostic_msg("EA75:Plugin Instance - GUI Show\n");
    auto* g = gui(p);
    return g && g->show();
  }
  static bool CLAP_ABI clapGUIHide(const clap_plugin_t* p) {
    diagnostic_msg("EA75:Plugin Instance - GUI Hide\n");
    auto* g = gui(p);
    return g && g->hide();
  }
  // The entries are matched by position. Show and hide share one signature, so swapping them would
  // still compile.
  static constexpr clap_plugin_gui_t s_plugin_gui = {
      clapGUIIsAPISupported, clapGUIGetPreferredAPI, clapGUICreate,       clapGUIDestroy,    clapGUISetScale,
      clapGUIGetSize,        clapGUICanResize,       clapGUIGetResizeHints, clapGUIAdjustSize, clapGUISetSize,
      clapGUISetParent,      clapGUISetTransient,    clapGUISuggestTitle,   clapGUIShow,       clapGUIHide};

  static constexpr clap_plugin_latency_t s_plugin_latency = {clapGetLatency};
  static constexpr clap_plugin_audio_ports_t s_plugin_audio_ports = {clapAudioPortsCount, clapGetAudioPorts};
  static constexpr clap_plugin_params_t s_plugin_params = {clapParamsCount, clapParamsInfo, clapParamsValue,
                                                           clapParamsValueToText, clapParamsTextToValue,
                                                           clapParamsFlush};
  static constexpr clap_plugin_state_t s_plugin_state = {clapStateSave, clapStateLoad};

  static const void* CLAP_ABI clapExtension(const clap_plugin_t*, const char* id) {
    if (!id) return nullptr;
    // Ids are compared by content because the host passes its own copy of the string.
    if (!std::strcmp(id, CLAP_EXT_LATENCY)) return &s_plugin_latency;
    if (!std::strcmp(id, CLAP_EXT_AUDIO_PORTS)) return &s_plugin_audio_ports;
    if (!std::strcmp(id, CLAP_EXT_PARAMS)) return &s_plugin_params;
    if (!std::strcmp(id, CLAP_EXT_STATE)) return &s_plugin_state;
    // A product without a panel falls through to null, which tells the host that it has no gui.
    if constexpr (HasPanel<P>)
      if (!std::strcmp(id, CLAP_EXT_GUI)) return &s_plugin_gui;
    return nullptr;
  }

  static const clap_plugin_t* create_instance(const clap_host_t* host, const clap_plugin_descriptor_t* desc) {
    // The host owns the instance from here and frees it through clapDestroy. Only the pointer desc
    // is kept, so the descriptor must outlive the instance.
    auto* s = new Self(host);
    s->clap = {desc,        s,          clapInit,  clapDestroy,   clapActivate,  clapDeactivate,
               clapStartProcessing, clapStopProcessing, clapReset, clapProcess, clapExtension, clapOnMainThread};
    return &s->clap;
  }
};

}  // namespace orvt::clap
