// A CLAP event list of fixed capacity for the application's process calls: events are copied
// into one byte heap, clearing keeps the storage, and nothing allocates after construction, so
// the list can live on the audio thread. A push that does not fit is refused (the plug-in keeps
// the event queued and offers it again in the next period).
#pragma once
#include <array>
#include <cstddef>
#include <cstdint>
#include <cstring>

#include "kits/clap/event_lists.h"

namespace EC40 {

class EventList {
 public:
  static constexpr size_t kHeapBytes = 4096;
  static constexpr uint32_t kMaxEvents = 128;
  static constexpr uint32_t kMaxEventBytes = 1024;

  EventList() {
    _in = {this, &in_size, &in_get};
    _out = {this, &out_try_push};
  }
  EventList(const EventList&) = delete;
  EventList& operator=(const EventList&) = delete;

  const clap_input_events_t* input() const noexcept { return &_in; }
  const clap_output_events_t* output() const noexcept { return &_out; }

  uint32_t size() const noexcept { return _count; }
  const clap_event_header_t* get(uint32_t index) const noexcept {
    return index < _count ? reinterpret_cast<const clap_event_header_t*>(_heap.data() + _offsets[index]) : nullptr;
  }
  bool try_push(const clap_event_header_t* e) noexcept {
    if (!e || e->size < sizeof(clap_event_header_t) || e->size > kMaxEventBytes || _count == kMaxEvents) return false;
    const size_t at = (_used + alignof(std::max_align_t) - 1) & ~(alignof(std::max_align_t) - 1);
    if (at + e->size > kHeapBytes) return false;
    std::memcpy(_heap.data() + at, e, e->size);
    _offsets[_count++] = uint32_t(at);
    _used = at + e->size;
    return true;
  }
  void clear() noexcept {
    _count = 0;
    _used = 0;
  }

 private:
  static uint32_t CLAP_ABI in_size(const clap_input_events_t* l) { return static_cast<const EventList*>(l->ctx)->size(); }
  static const clap_event_header_t* CLAP_ABI in_get(const clap_input_events_t* l, uint32_t i) {
    return static_cast<const EventList*>(l->ctx)->get(i);
  }
  static bool CLAP_ABI out_try_push(const clap_output_events_t* l, const clap_event_header_t* e) {
    return static_cast<EventList*>(l->ctx)->try_push(e);
  }

  alignas(std::max_align_t) std::array<uint8_t, kHeapBytes> _heap{};
  std::array<uint32_t, kMaxEvents> _offsets{};
  uint32_t _count = 0;
  size_t _used = 0;
  clap_input_events_t _in{};
  clap_output_events_t _out{};
};

}  // namespace EC40
