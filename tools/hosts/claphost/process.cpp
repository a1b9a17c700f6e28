// Running audio through the plug-in: scripted input events, output events, output file, timing.
#include <algorithm>
#include <chrono>

#include "tools/hosts/claphost/session.h"
#include "tools/hosts/common/signal.h"
#include "tools/hosts/common/wav_file.h"

namespace claphost {

using host_common::rms_db;

namespace {
// The buffers of one stereo block, pointing into the whole signal at a position.
struct StereoBlock {
  // The input pointers start null; the caller aims them at a position before each process call.
  // inBuf refers to this array, so changing the two entries is enough.
  float* in[2] = {};
  std::vector<float> outL, outR;
  float* out[2] = {};
  clap_audio_buffer_t inBuf{}, outBuf{};
  clap_process_t proc{};

  StereoBlock(size_t block, const clap_input_events_t* inEvents, const clap_output_events_t* outEvents)
      : outL(block), outR(block) {
    // From here on the struct holds pointers to its own members, so it has to stay where it was
    // built: a copy would still point into the original.
    out[0] = outL.data();
    out[1] = outR.data();
    // Two channels of 32-bit float, with no 64-bit data, no latency and no channels marked
    // constant.
    inBuf = {in, nullptr, 2, 0, 0};
    outBuf = {out, nullptr, 2, 0, 0};
    proc.steady_time = 0;
    proc.audio_inputs = &inBuf;
    proc.audio_outputs = &outBuf;
    proc.audio_inputs_count = 1;
    proc.audio_outputs_count = 1;
    proc.in_events = inEvents;
    proc.out_events = outEvents;
  }
};

// A --set or --event event among a block's input events, at sample time.
void add_scripted(InputEvents& in, const ScriptedEvent& e, uint32_t time) {
  // Other event types carry only their id; e.value is not used for them.
  if (e.type == CLAP_EVENT_PARAM_VALUE) in.add_param(e.id, e.value, time);
  else in.add_other(static_cast<uint16_t>(e.type), time, e.id);
}
}  // namespace

bool Session::processAudio() {
  host_common::Audio input;
  std::string error;
  if (!_o.inFile.empty()) {
    if (!host_common::read_wav(_o.inFile, input, error)) {
      _r.fail(error);
      return false;
    }
  } else if (!host_common::make_signal(_o.signal, _o.rate, static_cast<size_t>(_o.seconds * _o.rate), input)) {
    _r.fail("unknown signal " + _o.signal);
    return false;
  }
  // A file brings its own rate, so the rate option counts only for a generated signal.
  const double rate = _o.inFile.empty() ? _o.rate : input.rate;
  const size_t block = static_cast<size_t>(_o.block);
  if (!activate(rate, static_cast<uint32_t>(block))) return false;
  const bool started = _plugin->start_processing(_plugin);
  _r.line("plugin.start_processing", started ? "true" : "false");
  // The plug-in is still active on this return; a later deactivate(), at the latest in teardown,
  // ends that.
  if (!started) return false;

  const size_t frames = input.frames();
  host_common::Audio output;
  output.rate = rate;
  output.channels.assign(2, std::vector<float>(frames, 0.0f));
  InputEvents in;
  OutputEvents out;
  out.refuseBudget = static_cast<int>(_o.refusePushes);
  // The block keeps both list pointers for the whole run, so the loop clears and refills the same
  // input list instead of making a new one.
  StereoBlock b(block, in.clap(), out.clap());
  int status = CLAP_PROCESS_CONTINUE;
  long long n = 0;
  for (size_t pos = 0; pos < frames; pos += block, ++n) {
    // The last block may be short: 1000 frames in blocks of 512 run as 512 and 488.
    const size_t len = std::min(block, frames - pos);
    in.clear();
    // Defaults go in ahead of the scripted events of block 0, so a scripted value at sample 0 is
    // added after the default it replaces.
    if (_o.defaults && n == 0 && _params)
      for (uint32_t i = 0, count = _params->count(_plugin); i < count; ++i) {
        clap_param_info_t p{};
        if (_params->get_info(_plugin, i, &p)) in.add_param(p.id, p.default_value, 0);
      }
    for (const ScriptedEvent& e : _o.events) {
      // An event whose block number lies past the end of the signal is not sent.
      if (e.block != n) continue;
      add_scripted(in, e, e.offset);
    }
    // A mono input feeds both sides, as the index stops at the last channel; of a wider file the
    // first two channels are used.
    for (int c = 0; c < 2; ++c) b.in[c] = input.channels[std::min<size_t>(c, input.channels.size() - 1)].data() + pos;
    b.proc.frames_count = static_cast<uint32_t>(len);
    b.proc.steady_time = static_cast<int64_t>(pos);
    const clap_process_status s = _plugin->process(_plugin, &b.proc);
    // One failed block marks the whole run as an error, but the remaining blocks are still
    // processed.
    if (s == CLAP_PROCESS_ERROR) status = s;
    for (int c = 0; c < 2; ++c) std::copy_n(b.out[c], len, output.channels[c].begin() + pos);
  }
  _plugin->stop_processing(_plugin);
  _r.line("process.status", status == CLAP_PROCESS_ERROR ? "error" : "continue");
  _r.line("process.blocks", std::to_string(n));
  _r.line("process.frames", std::to_string(frames));
  reportOutput(out, "process.out");
  for (int c = 0; c < 2; ++c) {
    // The same channel choice as in the loop, so the gain compares each output with the input that
    // fed it: -26 dB out for -20 dB in gives -6.
    const std::vector<float>& src = input.channels[std::min<size_t>(c, input.channels.size() - 1)];
    _r.line("process.out." + std::to_string(c) + ".rms_db", num(rms_db(output.channels[c]), 2));
    _r.line("process.out." + std::to_string(c) + ".gain_db", num(rms_db(output.channels[c]) - rms_db(src), 2));
  }
  if (!_o.outFile.empty() && !host_common::write_wav(_o.outFile, output, error)) _r.fail(error);
  return true;
}

void Session::bench() {
  constexpr double kRate = 48000.0;
  const size_t block = static_cast<size_t>(_o.benchBlock);
  // About one second at 48 kHz in whole blocks: 94 blocks of 512, the same signal for every
  // block size that divides that length.
  constexpr size_t kSecond = 94 * 512;
  // Rounds up to whole blocks, so each timed call has full length: 512 keeps 48128 frames, 1000
  // gives 49 blocks or 49000 frames.
  const size_t frames = (kSecond + block - 1) / block * block;
  host_common::Audio input;
  host_common::make_signal("pink", kRate, frames, input);
  // Needed because activate() returns at once on an active plug-in and would keep the rate and
  // block size of an earlier run.
  deactivate();
  if (!activate(kRate, static_cast<uint32_t>(block)) || !_plugin->start_processing(_plugin)) return;
  // Events spread evenly over the block, on the first parameter, alternating two values.
  clap_param_info_t first{};
  const bool haveParam = _params && _params->count(_plugin) > 0 && _params->get_info(_plugin, 0, &first);
  InputEvents in;
  for (long long i = 0; haveParam && i < _o.benchEvents; ++i) {
    // Even events go to 90 % of the range, odd ones back to the default: for 0 to 1 with default
    // 0.5 that is 0.9, 0.5, 0.9 and so on.
    const double v = i % 2 ? first.default_value : first.min_value + 0.9 * (first.max_value - first.min_value);
    // Four events in a block of 512 land at 0, 128, 256 and 384; i stays below the event count, so
    // the time stays inside the block.
    in.add_param(first.id, v, static_cast<uint32_t>(i * static_cast<long long>(block) / _o.benchEvents));
  }
  OutputEvents out;
  StereoBlock b(block, in.clap(), out.clap());
  b.proc.frames_count = static_cast<uint32_t>(block);
  // The scripted events (the working settings) arrive at the start of one block of their own
  // before the warm-up run, so the timed runs process with them.
  InputEvents settings;
  // The script's own block and offset are ignored here.
  for (const ScriptedEvent& e : _o.events) add_scripted(settings, e, 0);
  if (settings.size() > 0) {
    b.in[0] = input.channels[0].data();
    b.in[1] = input.channels[1].data();
    b.proc.in_events = settings.clap();
    _plugin->process(_plugin, &b.proc);
    // Back to the timed list, so the settings are sent once and their cost stays out of the
    // measurement.
    b.proc.in_events = in.clap();
  }
  std::vector<double> ns;
  for (long long run = -1; run < _o.benchRuns; ++run) {  // run -1 warms caches up
    const auto t0 = std::chrono::steady_clock::now();
    for (size_t pos = 0; pos < frames; pos += block) {
      b.in[0] = input.channels[0].data() + pos;
      b.in[1] = input.channels[1].data() + pos;
      _plugin->process(_plugin, &b.proc);
    }
    const auto t1 = std::chrono::steady_clock::now();
    if (run >= 0) ns.push_back(std::chrono::duration<double, std::nano>(t1 - t0).count() / double(frames));
  }
  _plugin->stop_processing(_plugin);
  std::sort(ns.begin(), ns.end());
  _r.line("bench.runs", std::to_string(ns.size()));
  _r.line("bench.events_per_block", std::to_string(in.size()));
  // The middle of the sorted runs, index 4 of 9, so a single slow run does not move the result.
  _r.line("bench.ns_per_stereo_sample", num(ns[ns.size() / 2], 3));
}

}  // namespace claphost
