// Bus and BusList.
#include "kits/vst3/bus.h"

#include <bit>

#include "kits/vst3/ustring.h"

namespace Steinberg::Vst {

// Turns a speaker mask or a plain channel count into bus records: BusList::add stamps its list's
// media type and direction on each new bus, and Bus::getInfo copies the finished record out.
int32 channel_count(SpeakerArrangement arr) { return static_cast<int32>(std::popcount(arr)); }

void Bus::setArrangement(SpeakerArrangement arr) {
  arrangement = arr;
  channelCount = channel_count(arr);
}

void Bus::getInfo(BusInfo& info) const {
  info.mediaType = mediaType;
  info.direction = direction;
  info.channelCount = channelCount;
  std::copy(std::begin(name), std::end(name), info.name);
  info.busType = busType;
  info.flags = flags;
}

Bus& BusList::add(const char* name, BusType type, uint32 flags, SpeakerArrangement arr, int32 channels) {
  // The returned reference points into the vector, so it holds only until the next add or clear.
  Bus& bus = _buses.emplace_back();
  utf8_to_utf16(name, bus.name, 128);
  bus.mediaType = _type;
  bus.direction = _direction;
  bus.busType = type;
  bus.flags = flags;
  bus.active = (flags & BusInfo::kDefaultActive) != 0;
  // Audio ignores channels and counts the mask's bits: kStereo is 0x3, two bits, so 2.
  if (_type == kAudio) {
    bus.setArrangement(arr);
  } else {
    bus.channelCount = channels;
  }
  return bus;
}

Bus* BusList::at(int32 index) {
  if (index < 0 || index >= size()) return nullptr;
  return &_buses[static_cast<size_t>(index)];
}

}  // namespace Steinberg::Vst
