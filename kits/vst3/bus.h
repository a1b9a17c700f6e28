// Bus and BusList: the buses a Component declares, by media type and direction.
#pragma once

#include <vector>

#include "kits/vst3/icomponent.h"

namespace Steinberg::Vst {

struct Bus {
  String128 name{};
  MediaType mediaType = kAudio;
  BusDirection direction = kInput;
  BusType busType = kMain;
  uint32 flags = BusInfo::kDefaultActive;
  int32 channelCount = 0;
  SpeakerArrangement arrangement = SpeakerArr::kEmpty;  // audio buses only
  bool active = false;

  // Sets the arrangement; the channel count follows the number of speakers.
  void setArrangement(SpeakerArrangement arr);
  SpeakerArrangement getArrangement() const { return arrangement; }
  void getInfo(BusInfo& info) const;
};

// Number of speakers (set bits) in an arrangement.
int32 channel_count(SpeakerArrangement arr);

class BusList {
 public:
  BusList(MediaType type, BusDirection dir) : _type(type), _direction(dir) {}
  Bus& add(const char* name, BusType type, uint32 flags, SpeakerArrangement arr, int32 channels);
  int32 size() const { return static_cast<int32>(_buses.size()); }
  Bus* at(int32 index);
  void clear() { _buses.clear(); }
  MediaType mediaType() const { return _type; }
  BusDirection direction() const { return _direction; }

 private:
  MediaType _type;
  BusDirection _direction;
  std::vector<Bus> _buses;
};

}  // namespace Steinberg::Vst
