// Hands a restored processor state from the main thread to the audio thread without locks:
// a triple buffer, so neither side ever waits and the reader always gets a whole record.
#pragma once

#include <atomic>
#include <cstdint>

namespace orvt::plugin {

template <class T>
class StateMailbox {
 public:
  // Main thread: the newest record replaces any the audio thread has not taken yet.
  void publish(const T& record) {
    _slots[_back] = record;
    // acq_rel: the record's bytes are visible before the index that names them, and the
    // slot handed back is one the reader has finished with.
    uint8_t old = _middle.exchange(static_cast<uint8_t>(_back | kFresh), std::memory_order_acq_rel);
    _back = old & kIndex;
  }
  // Audio thread: the newest record published since the last take, or null. No allocation.
  const T* take() noexcept {
    if (!(_middle.load(std::memory_order_relaxed) & kFresh)) return nullptr;
    uint8_t old = _middle.exchange(_front, std::memory_order_acq_rel);
    _front = old & kIndex;
    return &_slots[_front];
  }

 private:
  static constexpr uint8_t kIndex = 3, kFresh = 4;
  T _slots[3]{};
  std::atomic<uint8_t> _middle{1};
  uint8_t _back = 0;   // main thread only
  uint8_t _front = 2;  // audio thread only
};

}  // namespace orvt::plugin
