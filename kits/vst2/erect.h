// The editor rectangle an effect hands out through effEditGetRect, and the key record of
// effEditKeyDown/Up.
#pragma once

#include "kits/vst2/aeffect.h"

// Window pixels, top-left origin. The effect owns the storage; the host copies it at once.
struct ERect {
  VstInt16 top;
  VstInt16 left;
  VstInt16 bottom;
  VstInt16 right;
};
static_assert(sizeof(ERect) == 8);
static_assert(offsetof(ERect, top) == 0 && offsetof(ERect, left) == 2);
static_assert(offsetof(ERect, bottom) == 4 && offsetof(ERect, right) == 6);

struct VstKeyCode {
  VstInt32 character;       // ASCII character, or 0
  unsigned char virt;       // virtual key code, or 0
  unsigned char modifier;   // modifier key bits
};
static_assert(sizeof(VstKeyCode) == 8);
static_assert(offsetof(VstKeyCode, virt) == 4 && offsetof(VstKeyCode, modifier) == 5);
