// Audio through processReplacing: scripted parameter changes, output file, timing.
#include <algorithm>
#include <chrono>

#include "kits/vst2/opcodes.h"
#include "tools/hosts/vst2host/session.h"
#include "tools/hosts/common/signal.h"
#include "tools/hosts/common/wav_file.h"

namespace vst2host {

using host_common::Audio;
using host_common::rms_db;

// The order a 2.4 host keeps: rate and block size while suspended, then resume and start.
void Session::startAudio(double rate, int block) {
  // The rate travels in the float opt argument, so the double is narrowed here, while the block
  // size goes in value.
  _r.line("setSampleRate", std::to_string(dispatch(effSetSampleRate, 0, 0, nullptr, float(rate))));
  _r.line("setBlockSize", std::to_string(dispatch(effSetBlockSize, 0, block)));
  dispatch(effMainsChanged, 0, 1);
  dispatch(effStartProcess);
}

// Undoes startAudio in reverse: processing stops first, then the effect is suspended.
void Session::stopAudio() {
  dispatch(effStopProcess);
  dispatch(effMainsChanged, 0, 0);
}

// Returns false only when the input cannot be had, before audio is started; a failed write of the
// output file is reported through _r.fail and still returns true.
bool Session::processAudio() {
  Audio input;
  std::string error;
  if (!_o.inFile.empty()) {
    if (!host_common::read_wav(_o.inFile, input, error)) {
      _r.fail(error);
      return false;
    }
  } else if (!host_common::make_signal(_o.signal, _o.rate, size_t(_o.seconds * _o.rate), input)) {
    _r.fail("unknown signal " + _o.signal);
    return false;
  }
  // A file brings its own rate, which replaces _o.rate for the effect and for the output alike.
  const double rate = _o.inFile.empty() ? _o.rate : input.rate;
  // Negative counts become 0, since a negative int cast to size_t would ask for a huge vector.
  const int nIn = std::max(0, _effect->numInputs), nOut = std::max(0, _effect->numOutputs);
  // The feeding loop below uses channels.size() - 1, which would wrap around on an empty list.
  if (input.channels.empty() && nIn > 0) {
    _r.fail("the input has no channels");
    return false;
  }
  if (_o.bypass) _r.line("setBypass(1)", std::to_string(dispatch(effSetBypass, 0, 1)));
  startAudio(rate, _o.block);

  const size_t frames = input.frames();
  Audio output;
  output.rate = rate;
  output.channels.assign(size_t(nOut), std::vector<float>(frames, 0.0f));
  // One block of scratch per channel is reused for the whole run. The vectors are never resized,
  // so the pointers taken below stay valid.
  std::vector<std::vector<float>> inBuf(size_t(nIn), std::vector<float>(size_t(_o.block)));
  std::vector<std::vector<float>> outBuf(size_t(nOut), std::vector<float>(size_t(_o.block)));
  std::vector<float*> inPtr(static_cast<size_t>(nIn)), outPtr(static_cast<size_t>(nOut));
  for (int c = 0; c < nIn; ++c) inPtr[size_t(c)] = inBuf[size_t(c)].data();
  for (int c = 0; c < nOut; ++c) outPtr[size_t(c)] = outBuf[size_t(c)].data();

  int block = 0;
  // The last block may be short: 48000 frames in blocks of 512 make 93 full blocks and one of 384,
  // and block ends at 94.
  for (size_t pos = 0; pos < frames; pos += size_t(_o.block), ++block) {
    const VstInt32 n = VstInt32(std::min<size_t>(size_t(_o.block), frames - pos));
    // Changes for the same block go out in list order; one that names a block past the end is
    // never sent.
    for (const ParamChange& c : _o.changes)
      if (c.block == block) _effect->setParameter(_effect, c.index, c.value);
    for (int ch = 0; ch < nIn; ++ch) {
      // An effect with more inputs than the source has channels gets the last channel again, so a
      // mono file feeds both sides of a stereo effect.
      const std::vector<float>& src = input.channels[std::min<size_t>(size_t(ch), input.channels.size() - 1)];
      std::copy_n(src.begin() + long(pos), n, inBuf[size_t(ch)].begin());
    }
    _effect->processReplacing(_effect, inPtr.data(), outPtr.data(), n);
    for (int ch = 0; ch < nOut; ++ch)
      std::copy_n(outBuf[size_t(ch)].begin(), n, output.channels[size_t(ch)].begin() + long(pos));
  }
  stopAudio();
  _r.line("process.blocks", std::to_string(block));
  _r.line("process.frames", std::to_string(frames));
  for (int ch = 0; ch < nOut; ++ch) {
    // The same channel choice as in the feeding loop, so the gain compares an output with what its
    // input was given: -26 dB out for -20 dB in gives -6.
    const std::vector<float>& in = input.channels[std::min<size_t>(size_t(ch), input.channels.size() - 1)];
    const std::string k = "process.out." + std::to_string(ch);
    _r.line(k + ".rms_db", num(rms_db(output.channels[size_t(ch)]), 2));
    _r.line(k + ".gain_db", num(rms_db(output.channels[size_t(ch)]) - rms_db(in), 2));
  }
  for (VstInt32 i = 0; i < _effect->numParams; ++i)
    _r.line("param." + std::to_string(i) + ".value", num(_effect->getParameter(_effect, i)));
  if (!_o.outFile.empty() && !host_common::write_wav(_o.outFile, output, error)) _r.fail(error);
  reportCalls();
  return true;
}

void Session::bench() {
  constexpr double kRate = 48000.0;
  constexpr int kBlock = 512;
  // 94 blocks of 512 are 48128 frames, so a full block is always left at each pos below.
  const size_t frames = 94 * kBlock;  // one second at 48 kHz, whole blocks
  if (_effect->numInputs != 2 || _effect->numOutputs != 2) {
    _r.line("bench", "not stereo");
    return;
  }
  Audio input;
  host_common::make_signal("pink", kRate, frames, input);
  // The working settings are set before processing starts, whatever block they name.
  for (const ParamChange& c : _o.changes) _effect->setParameter(_effect, c.index, c.value);
  startAudio(kRate, kBlock);
  std::vector<float> outL(kBlock), outR(kBlock);
  float* outPtr[2] = {outL.data(), outR.data()};
  float* inPtr[2] = {};
  std::vector<double> ns;
  for (int run = -1; run < _o.benchRuns; ++run) {  // run -1 warms caches up
    const auto t0 = std::chrono::steady_clock::now();
    for (size_t pos = 0; pos < frames; pos += kBlock) {
      // Pointing straight into the input keeps copying out of the measured time.
      inPtr[0] = input.channels[0].data() + pos;
      inPtr[1] = input.channels[1].data() + pos;
      _effect->processReplacing(_effect, inPtr, outPtr, kBlock);
    }
    const auto t1 = std::chrono::steady_clock::now();
    if (run >= 0) ns.push_back(std::chrono::duration<double, std::nano>(t1 - t0).count() / double(frames));
  }
  stopAudio();
  // The middle of the sorted runs is the median, which one slow run hardly moves: ns[4] of nine,
  // or the upper of the two middle ones for an even count.
  std::sort(ns.begin(), ns.end());
  _r.line("bench.runs", std::to_string(ns.size()));
  _r.line("bench.ns_per_stereo_sample", num(ns[ns.size() / 2], 3));
}

}  // namespace vst2host
