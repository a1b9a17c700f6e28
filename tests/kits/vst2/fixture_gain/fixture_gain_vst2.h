// The VST2 test fixture: a stereo gain on the VST2 layer with two programs, chunks, bypass, a
// plain editor window and a vendor call that plays one edit gesture to the host.
#pragma once

#include <atomic>
#include <cstdint>

#include "kits/vst2/aeff_editor.h"
#include "kits/vst2/audio_effect_x.h"

namespace orvt::fixture_gain_vst2 {

inline constexpr VstInt32 kUniqueID = vst2_fourcc('O', 'F', 'g', '2');
inline constexpr VstInt32 kNumPrograms = 2;
inline constexpr VstInt32 kNumParams = 1;
inline constexpr VstInt32 kVendorVersion = 3140;
// The chunk record: tag, gain (float 0..1), program name; all little-endian.
inline constexpr std::uint32_t kChunkTag = 0x4F464743;  // "CGFO" in the file
inline constexpr VstInt32 kRecordSize = 32;
// effVendorSpecific codes: the gain in dB below unity into a float at ptr, and the test gesture
// (beginEdit, setParameterAutomated with opt, endEdit, updateDisplay, sizeWindow).
inline constexpr VstIntPtr kGainReductionCode = vst2_fourcc('G', 'R', 'd', 'B');
inline constexpr VstIntPtr kGestureCode = vst2_fourcc('O', 'F', 'g', 'T');
inline constexpr VstInt16 kEditorWidth = 240;
inline constexpr VstInt16 kEditorHeight = 120;

struct Program {
  float gain;
  char name[24];
};

#pragma pack(push, 1)
struct ChunkRecord {
  std::uint32_t tag;
  float gain;
  char name[24];
};
#pragma pack(pop)
static_assert(sizeof(ChunkRecord) == kRecordSize);

// Linear gain of a normalised value: 0..2, unity at 0.5.
inline float gain_of(float normalized) { return 2.0f * normalized; }

class FixtureEditor;

class FixtureGain : public AudioEffectX {
 public:
  explicit FixtureGain(audioMasterCallback audioMaster);

  void processReplacing(float** inputs, float** outputs, VstInt32 frames) override;
  void setParameter(VstInt32 index, float value) override;
  float getParameter(VstInt32 index) override;
  void setProgram(VstInt32 program) override;
  void setProgramName(char* name) override;
  void getProgramName(char* name) override;
  void getParameterLabel(VstInt32 index, char* label) override;
  void getParameterDisplay(VstInt32 index, char* text) override;
  void getParameterName(VstInt32 index, char* text) override;
  VstInt32 getChunk(void** data, bool isPreset) override;
  VstInt32 setChunk(void* data, VstInt32 byteSize, bool isPreset) override;
  bool getProgramNameIndexed(VstInt32 category, VstInt32 index, char* text) override;
  bool setBypass(bool bypass) override;
  bool getEffectName(char* name) override;
  bool getVendorString(char* text) override;
  bool getProductString(char* text) override;
  VstInt32 getVendorVersion() override { return kVendorVersion; }
  VstIntPtr vendorSpecific(VstInt32 index, VstIntPtr value, void* ptr, float opt) override;
  VstInt32 canDo(const char* text) override;
  VstInt32 getGetTailSize() override { return 1; }

 private:
  static bool record_ok(const ChunkRecord& r);
  void store_record(ChunkRecord& r, const Program& p) const;

  Program _programs[kNumPrograms];
  ChunkRecord _chunk[kNumPrograms];  // handed out by getChunk; a preset is its first record
  std::atomic<float> _gain{0.5f};
  std::atomic<bool> _bypass{false};
};

// A plain child window of the host's (X11 or Win32) of kEditorWidth x kEditorHeight.
class FixtureEditor : public AEffEditor {
 public:
  explicit FixtureEditor(AudioEffect* effect) : AEffEditor(effect) {}
  ~FixtureEditor() override { close(); }
  bool getRect(ERect** rect) override;
  bool open(void* parent) override;
  void close() override;

 private:
  ERect _rect{0, 0, kEditorHeight, kEditorWidth};
  void* _display = nullptr;  // X11 only
  std::uintptr_t _window = 0;
};

}  // namespace orvt::fixture_gain_vst2
