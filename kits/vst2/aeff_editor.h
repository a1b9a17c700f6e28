// AEffEditor: the editor an effect owns, opened into a host window through the dispatcher.
#pragma once

#include "kits/vst2/erect.h"

class AudioEffect;

// Scenarios:
// 1. The host shows the editor: effEditGetRect (the editor's size), a host window of that size,
//    effEditOpen(parent window); effEditClose when the host window goes.
// 2. The editor changes size: it asks the host through AudioEffect::sizeWindow and answers the
//    next getRect with its new size.
// The effect owns the editor (AudioEffect::setEditor) and deletes it with itself.
class AEffEditor {
 public:
  explicit AEffEditor(AudioEffect* effect = nullptr) : effect(effect) {}
  virtual ~AEffEditor() = default;

  // The effect the editor belongs to. [any-thread]
  virtual AudioEffect* getEffect() { return effect; }
  // Stores the address of the editor's rectangle (owned by the editor) through rect; the base
  // has none and stores null. [main-thread]
  virtual bool getRect(ERect** rect) {
    *rect = nullptr;
    return false;
  }
  // Opens the editor inside ptr, the host's window (an X11 Window id or an HWND). [main-thread]
  virtual bool open(void* ptr) {
    systemWindow = ptr;
    return false;
  }
  // Closes the editor's window. [main-thread]
  virtual void close() { systemWindow = nullptr; }
  // Whether the editor is open. [main-thread]
  virtual bool isOpen() { return systemWindow != nullptr; }
  // The host's idle tick while open. [main-thread & open]
  virtual void idle() {}
  // A key the host passes on; true when the editor used it. [main-thread & open]
  virtual bool onKeyDown(VstKeyCode&) { return false; }
  // As onKeyDown, for the release. [main-thread & open]
  virtual bool onKeyUp(VstKeyCode&) { return false; }
  // The host's mouse wheel; true when used. [main-thread & open]
  virtual bool onWheel(float) { return false; }
  // The host's knob mode: 0 circular, 1 relative circular, 2 linear. [main-thread]
  virtual bool setKnobMode(VstInt32) { return false; }

 protected:
  AudioEffect* effect = nullptr;
  void* systemWindow = nullptr;  // the host window while open
};
