// IBStream: the host's byte stream for component and controller state.
#pragma once

#include "kits/vst3/funknown.h"

namespace Steinberg {

class IBStream : public FUnknown {
 public:
  enum IStreamSeekMode : int32 { kIBSeekSet = 0, kIBSeekCur, kIBSeekEnd };
  // Reads up to numBytes; numBytesRead (may be null) gets the count delivered. [main-thread]
  virtual tresult PLUGIN_API read(void* buffer, int32 numBytes, int32* numBytesRead = nullptr) = 0;
  // Writes numBytes; numBytesWritten (may be null) gets the count taken. [main-thread]
  virtual tresult PLUGIN_API write(void* buffer, int32 numBytes, int32* numBytesWritten = nullptr) = 0;
  // Moves the position (mode: IStreamSeekMode); result (may be null) gets the new one. [main-thread]
  virtual tresult PLUGIN_API seek(int64 pos, int32 mode, int64* result = nullptr) = 0;
  // The current position. [main-thread]
  virtual tresult PLUGIN_API tell(int64* pos) = 0;

  ORVT_VST3_IID(0xC3BF6EA2, 0x30994752, 0x9B6BF990, 0x1EE33E9B);
};

}  // namespace Steinberg
