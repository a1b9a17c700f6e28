// The fixture's effect: gain, programs, chunks and identity.
#include <cmath>
#include <cstdio>
#include <cstring>

#include "kits/vst2/opcodes.h"
#include "kits/vst2/plugin_main.h"
#include "kits/vst2/string_copy.h"
#include "tests/kits/vst2/fixture_gain/fixture_gain_vst2.h"

namespace orvt::fixture_gain_vst2 {

namespace {
const Program kFactory[kNumPrograms] = {{0.5f, "Unity"}, {0.25f, "Half"}};
}

FixtureGain::FixtureGain(audioMasterCallback audioMaster) : AudioEffectX(audioMaster, kNumPrograms, kNumParams) {
  // The programs are a writable copy because edits, renames and chunks change them. The first
  // one's gain of 0.5 matches the initial value of _gain, so the live gain and the current program
  // agree from the start.
  std::memcpy(_programs, kFactory, sizeof(_programs));
  std::memset(_chunk, 0, sizeof(_chunk));
  setUniqueID(kUniqueID);
  setNumInputs(2);
  setNumOutputs(2);
  canProcessReplacing();
  programsAreChunks();
  setEditor(new FixtureEditor(this));
}

void FixtureGain::processReplacing(float** inputs, float** outputs, VstInt32 frames) {
  // Both atomics are read once per block, so a change from another thread takes effect at the next
  // block and the gain stays constant within one.
  const float g = _bypass.load(std::memory_order_relaxed) ? 1.0f : gain_of(_gain.load(std::memory_order_relaxed));
  for (int c = 0; c < 2; ++c)
    for (VstInt32 i = 0; i < frames; ++i) outputs[c][i] = inputs[c][i] * g;
}

void FixtureGain::setParameter(VstInt32 index, float value) {
  // The finite test must come before the clamp: fmax drops a NaN in favour of 0, which would turn
  // a bad value into silence.
  if (index != 0 || !std::isfinite(value)) return;
  value = std::fmin(1.0f, std::fmax(0.0f, value));
  _gain.store(value, std::memory_order_relaxed);
  // The edit also lands in the current program, so leaving that program and coming back restores
  // it.
  _programs[curProgram].gain = value;
}

float FixtureGain::getParameter(VstInt32 index) { return index == 0 ? _gain.load(std::memory_order_relaxed) : 0.0f; }

void FixtureGain::setProgram(VstInt32 program) {
  if (program < 0 || program >= kNumPrograms) return;
  // curProgram must move first: setParameterAutomated ends in setParameter, which writes the gain
  // into the current program. In the other order the new program's gain would overwrite the old
  // program's.
  curProgram = program;
  setParameterAutomated(0, _programs[program].gain);
}

void FixtureGain::setProgramName(char* name) {
  vst2_copy_string(_programs[curProgram].name, name, sizeof(_programs[curProgram].name));
}

void FixtureGain::getProgramName(char* name) { vst2_copy_string(name, _programs[curProgram].name, kVstMaxProgNameLen); }

bool FixtureGain::getProgramNameIndexed(VstInt32, VstInt32 index, char* text) {
  if (index < 0 || index >= kNumPrograms) return false;
  vst2_copy_string(text, _programs[index].name, kVstMaxProgNameLen);
  return true;
}

void FixtureGain::getParameterLabel(VstInt32 index, char* label) {
  if (index == 0) vst2_copy_string(label, "dB", kVstMaxParamStrLen);
}

void FixtureGain::getParameterDisplay(VstInt32 index, char* text) {
  if (index != 0) return;
  const float g = gain_of(_gain.load(std::memory_order_relaxed));
  char buf[32];
  // Zero gets its own text because its logarithm is minus infinity. Otherwise a stored 0.25 is a
  // linear 0.5 and reads "-6.0", and 0.5 reads "0.0".
  if (g <= 0.0f) std::snprintf(buf, sizeof buf, "-inf");
  else std::snprintf(buf, sizeof buf, "%.1f", 20.0 * std::log10(double(g)));
  vst2_copy_string(text, buf, kVstMaxParamStrLen);
}

void FixtureGain::getParameterName(VstInt32 index, char* text) {
  if (index == 0) vst2_copy_string(text, "Gain", kVstMaxParamStrLen);
}

void FixtureGain::store_record(ChunkRecord& r, const Program& p) const {
  r.tag = kChunkTag;
  r.gain = p.gain;
  std::memcpy(r.name, p.name, sizeof(r.name));
}

// The caller gets a pointer into _chunk, not a copy: it lasts as long as the effect, and the next
// getChunk overwrites it. A preset is 32 bytes, a bank 64.
VstInt32 FixtureGain::getChunk(void** data, bool isPreset) {
  if (isPreset) {
    store_record(_chunk[0], _programs[curProgram]);
    *data = _chunk;
    return kRecordSize;
  }
  for (int p = 0; p < kNumPrograms; ++p) store_record(_chunk[p], _programs[p]);
  *data = _chunk;
  return kRecordSize * kNumPrograms;
}

// A finite gain outside 0..1 passes here, because setChunk clamps it afterwards.
bool FixtureGain::record_ok(const ChunkRecord& r) { return r.tag == kChunkTag && std::isfinite(r.gain); }

// Every record is checked before any is applied: a bank with one bad record changes nothing.
VstInt32 FixtureGain::setChunk(void* data, VstInt32 byteSize, bool isPreset) {
  const int count = isPreset ? 1 : kNumPrograms;
  // The size must match exactly, 32 for a preset or 64 for a bank, which also keeps the copy below
  // inside the local array.
  if (byteSize != kRecordSize * count) return 0;
  ChunkRecord in[kNumPrograms];
  std::memcpy(in, data, size_t(byteSize));
  for (int i = 0; i < count; ++i)
    if (!record_ok(in[i])) return 0;
  for (int i = 0; i < count; ++i) {
    Program& p = _programs[isPreset ? curProgram : i];
    p.gain = std::fmin(1.0f, std::fmax(0.0f, in[i].gain));
    std::memcpy(p.name, in[i].name, sizeof(p.name));
    // A stored name may fill all 24 bytes without a terminator; its last byte is given up so that
    // later reads stop inside the array.
    p.name[sizeof(p.name) - 1] = 0;
  }
  // Applying records changes only the stored programs, so the live gain is refreshed from
  // whichever one is current.
  _gain.store(_programs[curProgram].gain, std::memory_order_relaxed);
  return 1;
}

bool FixtureGain::setBypass(bool bypass) {
  _bypass.store(bypass, std::memory_order_relaxed);
  return true;
}

bool FixtureGain::getEffectName(char* name) {
  vst2_copy_string(name, "ORVT Fixture Gain", kVstMaxEffectNameLen);
  return true;
}

bool FixtureGain::getVendorString(char* text) {
  vst2_copy_string(text, "Orvanta Ltd", kVstMaxVendorStrLen);
  return true;
}

bool FixtureGain::getProductString(char* text) {
  vst2_copy_string(text, "Fixture Gain", kVstMaxProductStrLen);
  return true;
}

VstIntPtr FixtureGain::vendorSpecific(VstInt32, VstIntPtr value, void* ptr, float opt) {
  // The answer is never positive: gain at or above unity reports 0, and silence reports -144
  // instead of minus infinity. A stored 0.25 gives about -6.02.
  if (value == kGainReductionCode) {
    if (!ptr) return 0;
    const float g = gain_of(_gain.load(std::memory_order_relaxed));
    *static_cast<float*>(ptr) = g >= 1.0f ? 0.0f : g <= 0.0f ? -144.0f : float(20.0 * std::log10(double(g)));
    return 1;
  }
  if (value == kGestureCode) {
    beginEdit(0);
    setParameterAutomated(0, opt);
    endEdit(0);
    updateDisplay();
    sizeWindow(kEditorWidth, kEditorHeight);
    return 1;
  }
  return 0;
}

VstInt32 FixtureGain::canDo(const char* text) { return std::strcmp(text, "bypass") == 0 ? 1 : 0; }

}  // namespace orvt::fixture_gain_vst2

AudioEffect* createEffectInstance(audioMasterCallback audioMaster) {
  return new orvt::fixture_gain_vst2::FixtureGain(audioMaster);
}
