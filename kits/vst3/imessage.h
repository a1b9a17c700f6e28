// IMessage and IAttributeList: the host-made messages that travel between processor and controller.
#pragma once

#include "kits/vst3/funknown.h"

namespace Steinberg::Vst {

class IAttributeList : public FUnknown {
 public:
  using AttrID = const char*;
  // Stores an integer. [main-thread]
  virtual tresult PLUGIN_API setInt(AttrID id, int64 value) = 0;
  // Reads an integer. [main-thread]
  virtual tresult PLUGIN_API getInt(AttrID id, int64& value) = 0;
  // Stores a float. [main-thread]
  virtual tresult PLUGIN_API setFloat(AttrID id, double value) = 0;
  // Reads a float. [main-thread]
  virtual tresult PLUGIN_API getFloat(AttrID id, double& value) = 0;
  // Stores a zero-terminated UTF-16 string. [main-thread]
  virtual tresult PLUGIN_API setString(AttrID id, const TChar* string) = 0;
  // Copies a string into a buffer of sizeInBytes bytes, zero-terminated. [main-thread]
  virtual tresult PLUGIN_API getString(AttrID id, TChar* string, uint32 sizeInBytes) = 0;
  // Stores a copy of a byte block. [main-thread]
  virtual tresult PLUGIN_API setBinary(AttrID id, const void* data, uint32 sizeInBytes) = 0;
  // Points data at the stored bytes (owned by the list). [main-thread]
  virtual tresult PLUGIN_API getBinary(AttrID id, const void*& data, uint32& sizeInBytes) = 0;

  ORVT_VST3_IID(0x1E5F0AEB, 0xCC7F4533, 0xA2544011, 0x38AD5EE4);
};

class IMessage : public FUnknown {
 public:
  // The message's identifier. [main-thread]
  virtual FIDString PLUGIN_API getMessageID() = 0;
  // Sets the identifier (copied). [main-thread]
  virtual void PLUGIN_API setMessageID(FIDString id) = 0;
  // The message's attributes (owned by the message, no reference added). [main-thread]
  virtual IAttributeList* PLUGIN_API getAttributes() = 0;

  ORVT_VST3_IID(0x936F033B, 0xC6C047DB, 0xBB0882F8, 0x13C1E613);
};

}  // namespace Steinberg::Vst
