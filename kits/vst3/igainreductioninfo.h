// IGainReductionInfo: a host extension through which compressors show their gain reduction.
#pragma once

#include "kits/vst3/funknown.h"

namespace Presonus {

class IGainReductionInfo : public Steinberg::FUnknown {
 public:
  // The current gain reduction in dB, 0 or negative. [main-thread]
  virtual double PLUGIN_API getGainReductionValueInDb() = 0;

  static constexpr Steinberg::TUID iid = ORVT_VST3_UID(0x8E3C292C, 0x95924F9D, 0xB2590B1E, 0x100E4198);
};

}  // namespace Presonus
