// IPlugView and IPlugFrame: the editor window embedded in the host's, and its sizing.
#pragma once

#include "kits/vst3/funknown.h"

namespace Steinberg {

// Scenarios:
// 1. The host opens the editor: createView("editor"), isPlatformTypeSupported, setFrame,
//    getSize, attached(parent window, type); closing is removed() then release().
// 2. The host resizes: checkSizeConstraint(rect) (the view may change rect), then onSize(rect).
// 3. The editor asks for a new size: IPlugFrame::resizeView(view, rect). The host may read
//    getSize, which still answers the old size, resizes its window, then calls onSize(rect),
//    inside resizeView or later. Some hosts resize and answer kResultTrue without onSize.

// The edges come from the host or the view and may be anything: a width or height is worked out
// in 64 bits and held to the int32 range, so a hostile rectangle never wraps into a small or
// negative size (callers that must refuse such sizes compare against the limits).
struct ViewRect {
  int32 left;
  int32 top;
  int32 right;
  int32 bottom;
  static constexpr int32 extent(int32 from, int32 to) {
    constexpr int64 kHi = INT32_MAX, kLo = INT32_MIN;
    const int64 d = int64(to) - int64(from);
    return d > kHi ? INT32_MAX : d < kLo ? INT32_MIN : int32(d);
  }
  int32 getWidth() const { return extent(left, right); }
  int32 getHeight() const { return extent(top, bottom); }
};
static_assert(sizeof(ViewRect) == 16);

class IPlugFrame;

class IPlugView : public FUnknown {
 public:
  // kResultTrue for a window type the view can embed into (kPlatformType...). [main-thread]
  virtual tresult PLUGIN_API isPlatformTypeSupported(FIDString type) = 0;
  // The view opens inside parent (an X window id or an HWND). [main-thread]
  virtual tresult PLUGIN_API attached(void* parent, FIDString type) = 0;
  // The view closes its window. [main-thread]
  virtual tresult PLUGIN_API removed() = 0;
  // Mouse wheel from the host. [main-thread]
  virtual tresult PLUGIN_API onWheel(float distance) = 0;
  // Key press from the host. [main-thread]
  virtual tresult PLUGIN_API onKeyDown(char16 key, int16 keyCode, int16 modifiers) = 0;
  // Key release from the host. [main-thread]
  virtual tresult PLUGIN_API onKeyUp(char16 key, int16 keyCode, int16 modifiers) = 0;
  // The view's current size: the one the host last gave. [main-thread]
  virtual tresult PLUGIN_API getSize(ViewRect* size) = 0;
  // The host gave the view a new size. [main-thread]
  virtual tresult PLUGIN_API onSize(ViewRect* newSize) = 0;
  // Focus came or went. [main-thread]
  virtual tresult PLUGIN_API onFocus(TBool state) = 0;
  // The host's frame, or null before release. [main-thread]
  virtual tresult PLUGIN_API setFrame(IPlugFrame* frame) = 0;
  // kResultTrue when the user may resize the view. [main-thread]
  virtual tresult PLUGIN_API canResize() = 0;
  // Adjusts rect to a size the view accepts. [main-thread]
  virtual tresult PLUGIN_API checkSizeConstraint(ViewRect* rect) = 0;

  ORVT_VST3_IID(0x5BC32507, 0xD06049EA, 0xA6151B52, 0x2B755B29);
};

class IPlugFrame : public FUnknown {
 public:
  // The view asks the host to resize it to newSize (scenario 3). [main-thread]
  virtual tresult PLUGIN_API resizeView(IPlugView* view, ViewRect* newSize) = 0;

  ORVT_VST3_IID(0x367FAF01, 0xAFA94693, 0x8D4DA2A0, 0xED0882A3);
};

}  // namespace Steinberg
