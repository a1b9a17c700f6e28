// Loading, scanning, instantiating, checking and tearing down one plug-in.
#include "tools/hosts/claphost/session.h"

#include <cmath>
#include <cstring>
#include <limits>

namespace claphost {

namespace {
// Takes one plug-in from loading to teardown and writes its answers to the report as lines of key
// and value. load() has to succeed first, since the factory and entry come from the module;
// instantiate() then sets _plugin and the extension pointers, which stay null where the plug-in
// offers nothing and are tested before use. activate() and deactivate() keep _active in step with
// the plug-in, so a repeated call does nothing and teardown() can follow any of the other steps.
std::string str(const char* s) { return s ? s : "(null)"; }
std::string yes(bool b) { return b ? "true" : "false"; }
std::string version(const clap_version_t& v) {
  return std::to_string(v.major) + "." + std::to_string(v.minor) + "." + std::to_string(v.revision);
}

// Extensions a host of our products asks for, and one nobody of ours offers.
const char* const kKnownExtensions[] = {CLAP_EXT_LATENCY, CLAP_EXT_AUDIO_PORTS, CLAP_EXT_PARAMS, CLAP_EXT_GUI,
                                        CLAP_EXT_STATE, "clap.note-ports"};
}  // namespace

bool Session::load() {
  if (!_module.load(_o.module)) {
    _r.fail("load " + _o.module + ": " + _module.error());
    return false;
  }
  _r.line("module", _o.module);
  return true;
}

void Session::scan() {
  _r.line("entry.clap_version", version(_module.entry()->clap_version));
  const clap_plugin_factory_t* f = _module.factory();
  const uint32_t n = f->get_plugin_count(f);
  _r.line("factory.count", std::to_string(n));
  for (uint32_t i = 0; i < n; ++i) {
    const clap_plugin_descriptor_t* d = f->get_plugin_descriptor(f, i);
    const std::string k = "desc." + std::to_string(i) + ".";
    // A missing descriptor is a failure, but the ones after it are still listed.
    if (!d) {
      _r.fail("get_plugin_descriptor(" + std::to_string(i) + ") returned null");
      continue;
    }
    _r.line(k + "clap_version", version(d->clap_version));
    _r.line(k + "id", str(d->id));
    _r.line(k + "name", str(d->name));
    _r.line(k + "vendor", str(d->vendor));
    _r.line(k + "url", str(d->url));
    _r.line(k + "manual_url", str(d->manual_url));
    _r.line(k + "support_url", str(d->support_url));
    _r.line(k + "version", str(d->version));
    _r.line(k + "description", str(d->description));
    std::string features;
    // The feature list ends with a null pointer; a null list gives an empty line.
    for (const char* const* p = d->features; p && *p; ++p) append_item(features, std::string(*p));
    _r.line(k + "features", features);
  }
}

bool Session::instantiate() {
  const clap_plugin_factory_t* f = _module.factory();
  // The factory is asked for descriptor 0 only when it counts at least one plug-in.
  const clap_plugin_descriptor_t* d = f->get_plugin_count(f) ? f->get_plugin_descriptor(f, 0) : nullptr;
  if (!d || !d->id) {
    _r.fail("no plug-in to create");
    return false;
  }
  // The plug-in keeps using this host object, so it is a member of the session: the destructor
  // runs teardown() before _host goes.
  _plugin = f->create_plugin(f, _host.clap(), d->id);
  if (!_plugin) {
    _r.fail("create_plugin(" + std::string(d->id) + ") returned null");
    return false;
  }
  const bool ok = _plugin->init(_plugin);
  _r.line("plugin.init", yes(ok));
  if (!ok) {
    // A plug-in whose init failed must still be destroyed. Clearing the pointer keeps teardown()
    // from destroying it a second time.
    _plugin->destroy(_plugin);
    _plugin = nullptr;
    return false;
  }
  // Compares addresses, not contents: an equal copy of the descriptor reports no.
  _r.line("plugin.desc_is_factory_desc", _plugin->desc == d ? "yes" : "no");
  std::string answered;
  for (const char* id : kKnownExtensions) {
    const void* ext = _plugin->get_extension(_plugin, id);
    _r.line(std::string("ext.") + id, ext ? "yes" : "no");
    if (ext) append_item(answered, std::string(id));
  }
  _r.line("ext", answered);
  // Asked for after init, as CLAP requires. The tables belong to the plug-in and must not be used
  // once it is destroyed.
  _latency = static_cast<const clap_plugin_latency_t*>(_plugin->get_extension(_plugin, CLAP_EXT_LATENCY));
  _ports = static_cast<const clap_plugin_audio_ports_t*>(_plugin->get_extension(_plugin, CLAP_EXT_AUDIO_PORTS));
  _params = static_cast<const clap_plugin_params_t*>(_plugin->get_extension(_plugin, CLAP_EXT_PARAMS));
  _state = static_cast<const clap_plugin_state_t*>(_plugin->get_extension(_plugin, CLAP_EXT_STATE));
  _gui = static_cast<const clap_plugin_gui_t*>(_plugin->get_extension(_plugin, CLAP_EXT_GUI));
  // Read at this point, the list covers what the plug-in asked the host for while it was created
  // and initialised.
  std::string queried;
  for (const std::string& q : _host.extensionQueries) append_item(queried, q);
  _r.line("host.extensions_queried", queried);
  if (_latency) _r.line("latency", std::to_string(_latency->get(_plugin)));

  // Index 0 sums the channels of main inputs, index 1 those of main outputs. A stereo main input
  // beside a stereo side-chain port counts as 2, not 4.
  uint32_t channels[2] = {0, 0};
  for (bool input : {true, false}) {
    const std::string k = input ? "ports.in" : "ports.out";
    // Without the ports extension the count is 0, so the loop is skipped and both totals stay 0.
    const uint32_t n = _ports ? _ports->count(_plugin, input) : 0;
    _r.line(k + ".count", std::to_string(n));
    for (uint32_t i = 0; i < n; ++i) {
      clap_audio_port_info_t info{};
      if (!_ports->get(_plugin, i, input, &info)) {
        _r.fail(k + ".get(" + std::to_string(i) + ") returned false");
        continue;
      }
      const std::string kp = k + "." + std::to_string(i) + ".";
      _r.line(kp + "id", std::to_string(info.id));
      // The name is a fixed array; strnlen stops at its end even if the plug-in left out the
      // terminator.
      _r.line(kp + "name", std::string(info.name, strnlen(info.name, sizeof info.name)));
      _r.line(kp + "flags", hex32(info.flags));
      _r.line(kp + "channels", std::to_string(info.channel_count));
      _r.line(kp + "type", str(info.port_type));
      _r.line(kp + "in_place_pair", hex32(info.in_place_pair));
      if (info.flags & CLAP_AUDIO_PORT_IS_MAIN) channels[input ? 0 : 1] += info.channel_count;
    }
    clap_audio_port_info_t info{};
    // Valid indices end at n - 1, so n asks for a port that does not exist. The answer is only
    // reported, not counted as a failure.
    if (_ports) _r.line(k + ".get_past_end", yes(_ports->get(_plugin, n, input, &info)));
  }
  _r.line("info.n_inputs", std::to_string(channels[0]));
  _r.line("info.n_outputs", std::to_string(channels[1]));
  return true;
}

void Session::listParameters() {
  if (!_params) return;
  const uint32_t n = _params->count(_plugin);
  _r.line("params.count", std::to_string(n));
  for (uint32_t i = 0; i < n; ++i) {
    clap_param_info_t p{};
    if (!_params->get_info(_plugin, i, &p)) {
      _r.fail("get_info(" + std::to_string(i) + ") returned false");
      continue;
    }
    const std::string k = "param." + std::to_string(i) + ".";
    _r.line(k + "id", std::to_string(p.id));
    _r.line(k + "name", std::string(p.name, strnlen(p.name, sizeof p.name)));
    _r.line(k + "module", std::string(p.module, strnlen(p.module, sizeof p.module)));
    _r.line(k + "flags", hex32(p.flags));
    _r.line(k + "min", num(p.min_value));
    _r.line(k + "max", num(p.max_value));
    _r.line(k + "default", num(p.default_value));
    // NaN shows up in the value line when get_value leaves v alone, where a start value of 0 could
    // pass for a real setting.
    double v = std::numeric_limits<double>::quiet_NaN();
    _r.line(k + "get_value", yes(_params->get_value(_plugin, p.id, &v)));
    _r.line(k + "value", num(v));
    // Samples the text at both ends of the range and at the default; a value the plug-in refuses
    // to convert gets no line.
    for (double x : {p.min_value, p.default_value, p.max_value}) {
      char text[256] = {};
      if (_params->value_to_text(_plugin, p.id, x, text, sizeof text))
        _r.line(k + "text(" + num(x, 3) + ")", std::string(text, strnlen(text, sizeof text)));
    }
    // A buffer of four bytes: three characters and the terminator, never more.
    char small[8];
    // The plug-in is told of 4 bytes while the array has 8, so the fill shows whether it wrote
    // past its limit. Of a text like "-12.0 dB" only "-12" and the terminator fit; bytes 4 and 7
    // are then looked at and should still be X.
    std::memset(small, 'X', sizeof small);
    const bool ok = _params->value_to_text(_plugin, p.id, p.default_value, small, 4);
    _r.line(k + "text4", ok ? std::string(small, strnlen(small, 4)) : "(false)");
    // Searches only the 4 bytes offered, so a terminator written further on does not count.
    _r.line(k + "text4.terminated", std::memchr(small, 0, 4) ? "yes" : "no");
    _r.line(k + "text4.untouched_after", small[4] == 'X' && small[7] == 'X' ? "yes" : "no");
  }
  clap_param_info_t p{};
  // n is one past the last parameter; the answer is reported without being judged.
  _r.line("params.get_info_past_end", yes(_params->get_info(_plugin, n, &p)));
}

bool Session::activate(double rate, uint32_t maxFrames) {
  // An active plug-in keeps its earlier rate and block size and the call still returns true. A
  // caller that needs new values calls deactivate() first.
  if (_active) return true;
  // Blocks may hold from 1 to maxFrames samples, which allows the short last block of a run.
  _active = _plugin->activate(_plugin, rate, 1, maxFrames);
  _r.line("plugin.activate", yes(_active));
  return _active;
}

void Session::deactivate() {
  if (!_active) return;
  // Processing has to be stopped by now: the methods that start it call stop_processing themselves
  // before they end.
  _plugin->deactivate(_plugin);
  _active = false;
}

// Puts odd requests to the entry, the factory, spare instances and finally the session's own
// plug-in, and reports each answer as it comes. It needs a successful instantiate(), as the later
// part uses _plugin.
void Session::checkLifeCycle() {
  const clap_plugin_entry_t* e = _module.entry();
  const clap_plugin_factory_t* f = _module.factory();
  _r.line("check.get_factory.other", e->get_factory("clap.preset-discovery-factory") ? "table" : "null");
  _r.line("check.get_factory.null", e->get_factory(nullptr) ? "table" : "null");
  const uint32_t n = f->get_plugin_count(f);
  _r.line("check.descriptor_past_end", f->get_plugin_descriptor(f, n) ? "descriptor" : "null");
  const clap_plugin_descriptor_t* d = f->get_plugin_descriptor(f, 0);
  if (!d || !d->id) return;

  // Ids that only look like ours, a null id and old hosts are refused; creating nothing.
  const std::string id = d->id;
  struct Case {
    const char* name;
    std::string id;
    clap_version_t version;
    bool nullId;
  };
  const Case cases[] = {
      {"prefix", id.substr(0, id.size() - 1), CLAP_VERSION, false},
      {"appended", id + "X", CLAP_VERSION, false},
      {"other", "com.orvt.NoSuchPlugin", CLAP_VERSION, false},
      {"empty", "", CLAP_VERSION, false},
      {"null_id", "", CLAP_VERSION, true},
      {"host_0.9.0", id, {0, 9, 0}, false},
      {"host_1.0.0", id, {1, 0, 0}, false},
      {"host_1.1.0", id, {1, 1, 0}, false},
  };
  for (const Case& c : cases) {
    // A new host for each case, so the version set for one does not carry over to the next and the
    // session's _host is left alone.
    Host host;
    host.set_version(c.version);
    const clap_plugin_t* p = f->create_plugin(f, host.clap(), c.nullId ? nullptr : c.id.c_str());
    _r.line(std::string("check.create.") + c.name, p ? "plugin" : "null");
    // An instance created against expectation is destroyed without init, while its host still
    // exists.
    if (p) p->destroy(p);
  }
  {
    const clap_plugin_t* p = f->create_plugin(f, nullptr, id.c_str());
    _r.line("check.create.null_host", p ? "plugin" : "null");
    if (p) p->destroy(p);
  }

  // activate refuses rates that are not finite and positive, and blocks below one sample.
  {
    Host host;
    const clap_plugin_t* p = f->create_plugin(f, host.clap(), id.c_str());
    // A separate instance takes the bad rates and sizes, so the session's plug-in and _active are
    // not involved.
    if (p && p->init(p)) {
      struct Act {
        const char* name;
        double rate;
        uint32_t maxFrames;
      };
      const Act acts[] = {{"rate_0", 0.0, 512},
                          {"rate_negative", -48000.0, 512},
                          {"rate_nan", std::numeric_limits<double>::quiet_NaN(), 512},
                          {"rate_inf", std::numeric_limits<double>::infinity(), 512},
                          {"block_0", 48000.0, 0}};
      for (const Act& a : acts) {
        const bool ok = p->activate(p, a.rate, 1, a.maxFrames);
        _r.line(std::string("check.activate.") + a.name, yes(ok));
        // An accepted activation is undone at once, because the next case must again start from an
        // inactive plug-in.
        if (ok) p->deactivate(p);
      }
      // All activations above were refused or undone, so this asks an inactive plug-in to start.
      _r.line("check.start_processing.inactive", yes(p->start_processing(p)));
    }
    if (p) p->destroy(p);
  }

  _r.line("check.ext.unknown", _plugin->get_extension(_plugin, "clap.no-such-extension") ? "table" : "null");
  _r.line("check.ext.null", _plugin->get_extension(_plugin, nullptr) ? "table" : "null");
  if (_params) {
    _r.line("check.get_value.null", yes(_params->get_value(_plugin, 0, nullptr)));
    double v = -1;
    _r.line("check.get_value.unknown_id", yes(_params->get_value(_plugin, 0x7FFFFFF0u, &v)));
    char text[16];
    _r.line("check.value_to_text.null", yes(_params->value_to_text(_plugin, 0, 0.5, nullptr, 16)));
    _r.line("check.value_to_text.size0", yes(_params->value_to_text(_plugin, 0, 0.5, text, 0)));
    _r.line("check.value_to_text.unknown_id", yes(_params->value_to_text(_plugin, 0x7FFFFFF0u, 0.5, text, 16)));
    _params->flush(_plugin, nullptr, nullptr);
    // This line appears only if flush returned; a crash in it would end the report before this
    // point.
    _r.line("check.flush.null_lists", "survived");
  }

  // Blocks a careless host might send: no ports, ports without channels, no events, zero frames.
  if (activate(48000.0, 512) && _plugin->start_processing(_plugin)) {
    float junk[64] = {};
    float* chans[2] = {junk, nullptr};
    // Zeroed, so it is a port with a channel count of 0 and null data pointers.
    clap_audio_buffer_t noChannels{};
    // Claims two channels but has a pointer only for the first. The same buffer serves as input
    // and output, so this block also runs in place.
    clap_audio_buffer_t halfNull{chans, nullptr, 2, 0, 0};
    struct Block {
      const char* name;
      uint32_t frames;
      const clap_audio_buffer_t* in;
      clap_audio_buffer_t* out;
      uint32_t nIn, nOut;
    };
    const Block blocks[] = {{"no_ports", 64, nullptr, nullptr, 0, 0},
                            {"no_channels", 64, &noChannels, &noChannels, 1, 1},
                            {"null_channel", 64, &halfNull, &halfNull, 1, 1},
                            {"zero_frames", 0, nullptr, nullptr, 0, 0}};
    for (const Block& b : blocks) {
      clap_process_t proc{};
      // In CLAP -1 means that no steady time is available. The event lists stay null from the
      // zeroed struct.
      proc.steady_time = -1;
      proc.frames_count = b.frames;
      proc.audio_inputs = b.in;
      proc.audio_outputs = b.out;
      proc.audio_inputs_count = b.nIn;
      proc.audio_outputs_count = b.nOut;
      const clap_process_status s = _plugin->process(_plugin, &proc);
      // The raw status number is written, with no verdict on it.
      _r.line(std::string("check.process.") + b.name, std::to_string(s));
    }
    _plugin->stop_processing(_plugin);
  }
  deactivate();
}

void Session::teardown() {
  // The destructor calls this again after an explicit call; the cleared pointer makes the second
  // pass skip the instance.
  if (_plugin) {
    deactivate();
    _plugin->destroy(_plugin);
    _plugin = nullptr;
  }
  // Comes last, since deactivate and destroy run code that lives inside the module.
  _module.unload();
}

void Session::reportOutput(const OutputEvents& out, const std::string& prefix) {
  std::string all;
  for (const std::string& s : out.received) append_item(all, s);
  _r.line(prefix + ".events", all.empty() ? "none" : all);
  _r.line(prefix + ".refused", std::to_string(out.refused));
  // Only the first malformed event is named, but one is enough to fail the report.
  if (!out.malformed.empty()) _r.fail(prefix + ": events with the wrong size: " + out.malformed.front());
}

}  // namespace claphost
