// Running audio through the processor: scripted parameter changes, output file, timing.
#include <algorithm>
#include <chrono>

#include "tools/hosts/vst3host/session.h"
#include "tools/hosts/vst3host/signal.h"
#include "tools/hosts/vst3host/wav_file.h"

namespace vst3host {

using host_common::rms_db;

// Feeds the processor in two ways: one pass over a file or generated signal with scripted changes
// and level reports, or repeated timed passes over pink noise. Both start by offering a bus
// arrangement, setting up, activating buses and switching processing on, and both end by undoing
// the last steps in reverse. Parameter changes travel in the queues of ProcessData, filled from
// the handler's pending edits and from the options; the option changes are also given to the
// controller.
bool Session::startProcessing(double rate, int block) {
  SpeakerArrangement in = SpeakerArr::kStereo, out = SpeakerArr::kStereo;
  // At most one bus per direction is offered, as stereo. The answer is printed but not tested,
  // since a processor may keep its own layout; callers read the real channel counts afterwards.
  int32 nIn = _component->getBusCount(kAudio, kInput) > 0 ? 1 : 0;
  int32 nOut = _component->getBusCount(kAudio, kOutput) > 0 ? 1 : 0;
  _r.line("setBusArrangements", hex32(_processor->setBusArrangements(&in, nIn, &out, nOut)));
  _r.line("canProcessSampleSize.32", hex32(_processor->canProcessSampleSize(kSample32)));
  ProcessSetup setup{kRealtime, kSample32, block, rate};
  tresult res = _processor->setupProcessing(setup);
  _r.line("setupProcessing", hex32(res));
  // A refused set-up ends here, before any bus or the component is activated, so the caller has
  // nothing to stop.
  if (res != kResultOk) return false;
  for (BusDirection dir : {kInput, kOutput}) {
    for (int32 i = 0, n = _component->getBusCount(kAudio, dir); i < n; ++i) {
      BusInfo b{};
      _component->getBusInfo(kAudio, dir, i, b);
      // Buses are switched before setActive(1). One not marked active by default, often a side
      // chain, is switched off.
      _component->activateBus(kAudio, dir, i, (b.flags & BusInfo::kDefaultActive) ? 1 : 0);
    }
  }
  _r.line("setActive(1)", hex32(_component->setActive(1)));
  tresult p = _processor->setProcessing(1);
  // kNotImplemented is a common and harmless answer here.
  _r.line("setProcessing(1)", hex32(p));
  return true;
}

void Session::stopProcessing() {
  _r.line("setProcessing(0)", hex32(_processor->setProcessing(0)));
  _r.line("setActive(0)", hex32(_component->setActive(0)));
}

bool Session::processAudio() {
  if (!_processor) return false;
  Audio input;
  std::string error;
  if (!_o.inFile.empty()) {
    if (!read_wav(_o.inFile, input, error)) {
      _r.fail(error);
      return false;
    }
  } else if (!make_signal(_o.signal, _o.rate, static_cast<size_t>(_o.seconds * _o.rate), input)) {
    _r.fail("unknown signal " + _o.signal);
    return false;
  }
  // A file's own rate overrides --rate, both for the set-up and for the output file.
  double rate = _o.inFile.empty() ? _o.rate : input.rate;
  if (!startProcessing(rate, _o.block)) return false;

  BusInfo inBus{}, outBus{};
  _component->getBusInfo(kAudio, kInput, 0, inBus);
  _component->getBusInfo(kAudio, kOutput, 0, outBus);
  // The count is tested because an absent bus has no channel count to read; such a direction gets
  // zero channels.
  const int32 nIn = _component->getBusCount(kAudio, kInput) ? inBus.channelCount : 0;
  const int32 nOut = _component->getBusCount(kAudio, kOutput) ? outBus.channelCount : 0;
  const size_t frames = input.frames();
  Audio output;
  output.rate = rate;
  output.channels.assign(static_cast<size_t>(nOut), std::vector<float>(frames, 0.0f));
  // One block of scratch space per channel. The pointers taken below stay valid because these
  // vectors are not resized again.
  std::vector<std::vector<float>> inBuf(nIn, std::vector<float>(_o.block)), outBuf(nOut, std::vector<float>(_o.block));
  std::vector<float*> inPtr(nIn), outPtr(nOut);
  for (int32 c = 0; c < nIn; ++c) inPtr[c] = inBuf[c].data();
  for (int32 c = 0; c < nOut; ++c) outPtr[c] = outBuf[c].data();
  AudioBusBuffers inBuffers{}, outBuffers{};
  inBuffers.numChannels = nIn;
  inBuffers.channelBuffers32 = inPtr.data();
  outBuffers.numChannels = nOut;
  outBuffers.channelBuffers32 = outPtr.data();
  auto* changes = new ParameterChanges;
  auto* outChanges = new ParameterChanges;
  ProcessData data{};
  data.processMode = kRealtime;
  data.symbolicSampleSize = kSample32;
  data.numInputs = nIn ? 1 : 0;
  data.numOutputs = nOut ? 1 : 0;
  data.inputs = &inBuffers;
  data.outputs = &outBuffers;
  data.inputParameterChanges = changes;
  data.outputParameterChanges = outChanges;

  // A host's reset comes first in block 0, then the scripted changes.
  std::vector<ParamChange> script = defaultChanges();
  script.insert(script.end(), _o.changes.begin(), _o.changes.end());
  int block = 0;
  int outputPoints = 0;
  // The second condition lets an empty input through once, so block 0's parameter changes still
  // reach the processor. With 48000 frames and blocks of 512 there are 94 calls, the last with 384
  // samples. With no frames the break below comes before the increment, so process.blocks is 0.
  for (size_t pos = 0; pos < frames || (frames == 0 && block == 0); pos += _o.block, ++block) {
    const int32 n = static_cast<int32>(std::min<size_t>(_o.block, frames - pos));
    // Without this the changes of the previous block would be sent again.
    changes->clear();
    outChanges->clear();
    // Edits made through the handler since the last block go in at offset 0, and the list is then
    // emptied so that each is sent once.
    for (auto [id, value] : _handler->pendingEdits) {
      int32 qi = 0, pi = 0;
      if (IParamValueQueue* q = changes->addParameterData(id, qi)) q->addPoint(0, value, pi);
    }
    _handler->pendingEdits.clear();
    for (const ParamChange& c : script) {
      // A change whose block lies beyond the end of the input is never sent.
      if (c.block != block) continue;
      int32 qi = 0, pi = 0;
      if (IParamValueQueue* q = changes->addParameterData(c.id, qi)) q->addPoint(c.offset, c.value, pi);
      // The host keeps the controller in step with what it sends the processor.
      if (_controller) _controller->setParamNormalized(c.id, c.value);
    }
    for (int32 ch = 0; ch < nIn; ++ch) {
      // Inputs beyond the source's channels repeat its last one: a mono file feeds both sides of a
      // stereo input, and a six-channel file gives a stereo input its first two.
      const std::vector<float>& src = input.channels[std::min<size_t>(ch, input.channels.size() - 1)];
      std::copy_n(src.begin() + pos, n, inBuf[ch].begin());
    }
    data.numSamples = n;
    tresult res = _processor->process(data);
    // A failed block is recorded but the run goes on, so the output keeps its full length.
    if (res != kResultOk) _r.fail("process() " + hex32(res) + " in block " + std::to_string(block));
    for (int32 ch = 0; ch < nOut; ++ch) std::copy_n(outBuf[ch].begin(), n, output.channels[ch].begin() + pos);
    // Counts parameter queues, not the points inside them.
    outputPoints += outChanges->getParameterCount();
    if (frames == 0) break;
  }
  stopProcessing();
  _r.line("process.blocks", std::to_string(block));
  _r.line("process.frames", std::to_string(frames));
  _r.line("process.outputParameterQueues", std::to_string(outputPoints));
  for (int32 ch = 0; ch < nOut; ++ch) {
    // Picks the source channel by the same rule as the feed above, so the gain compares each
    // output with what went into that channel.
    const std::vector<float>& in = input.channels[std::min<size_t>(ch, input.channels.size() - 1)];
    _r.line("process.out." + std::to_string(ch) + ".rms_db", num(rms_db(output.channels[ch]), 2));
    _r.line("process.out." + std::to_string(ch) + ".gain_db", num(rms_db(output.channels[ch]) - rms_db(in), 2));
  }
  changes->release();
  outChanges->release();
  if (!_o.outFile.empty() && !write_wav(_o.outFile, output, error)) _r.fail(error);
  return true;
}

// Builds one change per resettable parameter, all at offset 0 of block 0. The list is empty
// without --defaults or without a controller, and parameters whose info cannot be read are left
// out.
std::vector<ParamChange> Session::defaultChanges() {
  std::vector<ParamChange> out;
  if (!_o.defaults || !_controller) return out;
  for (int32 i = 0, n = _controller->getParameterCount(); i < n; ++i) {
    ParameterInfo p{};
    if (_controller->getParameterInfo(i, p) != kResultOk) continue;
    if (p.flags & (ParameterInfo::kIsReadOnly | ParameterInfo::kIsProgramChange)) continue;
    out.push_back({p.id, p.defaultNormalizedValue, 0, 0});
  }
  return out;
}

// The processor's own bus layout is used as it stands (a mono processor gets one channel, an
// aux input silence); the --set changes and the edits of --program loads arrive in the first
// block, before the warm-up run, so the timed runs process with working settings.
void Session::bench() {
  if (!_processor) return;
  constexpr double kRate = 48000.0;
  constexpr int kBlock = 512;
  // That is 48128 frames, slightly over a second; the times are divided by this number, so the
  // surplus does not skew them.
  const size_t frames = 94 * kBlock;  // one second at 48 kHz, whole blocks
  Audio input;
  make_signal("pink", kRate, frames, input);
  if (!startProcessing(kRate, kBlock)) return;
  // Growing store moves the inner vectors but not their samples, so pointers already put in ptrs
  // stay valid.
  struct Buses {
    std::vector<AudioBusBuffers> buses;
    std::vector<std::vector<float*>> ptrs;
    std::vector<std::vector<float>> store;
  } in, out;
  for (auto [dir, b] : {std::pair{kInput, &in}, std::pair{kOutput, &out}}) {
    const int32 count = _component->getBusCount(kAudio, dir);
    b->buses.resize(count);
    b->ptrs.resize(count);
    for (int32 i = 0; i < count; ++i) {
      BusInfo info{};
      _component->getBusInfo(kAudio, dir, i, info);
      for (int32 c = 0; c < info.channelCount; ++c) {
        b->store.emplace_back(kBlock, 0.0f);
        b->ptrs[i].push_back(b->store.back().data());
      }
    }
    // The bus structures take their addresses only once each pointer list has its final size,
    // since push_back may move it.
    for (int32 i = 0; i < count; ++i) {
      b->buses[i].numChannels = static_cast<int32>(b->ptrs[i].size());
      b->buses[i].channelBuffers32 = b->ptrs[i].data();
    }
  }
  const int32 channels = out.buses.empty() ? 0 : out.buses[0].numChannels;
  auto* changes = new ParameterChanges;
  ProcessData data{};
  data.processMode = kRealtime;
  data.symbolicSampleSize = kSample32;
  data.numSamples = kBlock;
  data.numInputs = static_cast<int32>(in.buses.size());
  data.numOutputs = static_cast<int32>(out.buses.size());
  data.inputs = in.buses.empty() ? nullptr : in.buses.data();
  data.outputs = out.buses.empty() ? nullptr : out.buses.data();
  data.inputParameterChanges = changes;
  for (auto [id, value] : _handler->pendingEdits) {
    int32 qi = 0, pi = 0;
    if (IParamValueQueue* q = changes->addParameterData(id, qi)) q->addPoint(0, value, pi);
  }
  _handler->pendingEdits.clear();
  // The offset and block of a --set change are ignored here: all go to offset 0 of the first
  // block. --defaults has no effect on this run.
  for (const ParamChange& c : _o.changes) {
    int32 qi = 0, pi = 0;
    if (IParamValueQueue* q = changes->addParameterData(c.id, qi)) q->addPoint(0, c.value, pi);
    if (_controller) _controller->setParamNormalized(c.id, c.value);
  }
  std::vector<double> ns;
  for (int run = -1; run < _o.benchRuns; ++run) {  // run -1 warms caches up
    auto t0 = std::chrono::steady_clock::now();
    for (size_t pos = 0; pos < frames; pos += kBlock) {
      // Only the first input bus gets the signal, by pointing its channels into the noise without
      // copying; other inputs keep their own buffers. A third or later channel repeats the second.
      if (!in.buses.empty())
        for (int32 c = 0; c < in.buses[0].numChannels; ++c)
          in.ptrs[0][c] = input.channels[std::min<size_t>(c, 1)].data() + pos;
      _processor->process(data);
      // The warm-up's first call consumes the changes, so the timed runs pass an empty queue list.
      // The clearing itself is inside the timed span.
      changes->clear();
    }
    auto t1 = std::chrono::steady_clock::now();
    // Nanoseconds per frame: a run of 1 ms gives 1,000,000 / 48128, about 20.8.
    if (run >= 0) ns.push_back(std::chrono::duration<double, std::nano>(t1 - t0).count() / frames);
  }
  changes->release();
  stopProcessing();
  std::sort(ns.begin(), ns.end());
  // Nine runs give index 4, the middle one; an even count takes the upper of the two middle
  // values.
  const double median = ns[ns.size() / 2];
  _r.line("bench.runs", std::to_string(ns.size()));
  _r.line("bench.channels", std::to_string(channels));
  _r.line("bench.ns_per_frame", num(median, 3));
  // A mono processor counts twice: a stereo signal needs two instances.
  _r.line("bench.ns_per_stereo_sample", num(channels == 1 ? 2.0 * median : median, 3));
}

}  // namespace vst3host
