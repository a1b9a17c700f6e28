// ParamQueue: the fixed ring that carries editor edits to the audio thread's output events.
#pragma once

#include <atomic>
#include <cstdint>

#include "kits/clap/events.h"

namespace clap_kit {

// One producer (the editor thread) and one consumer (whichever of process and flush runs); each
// index is written by one side only, so neither side locks or allocates. One slot always stays
// free to tell full from empty: at most Capacity - 1 entries wait.
//
// Ordering: a side reads its own index relaxed (nobody else writes it) and the other side's with
// acquire; it publishes its own with release. The producer's release of _write therefore makes
// the slot's bytes visible before the consumer can see the slot as filled, and the consumer's
// release of _read keeps the producer from overwriting a slot still being read.
template <class T = clap_event_param_value_t, uint32_t Capacity = 256>
class ParamQueue {
  static_assert(Capacity >= 2 && Capacity <= 65536, "indices stay small");

 public:
  static constexpr uint32_t capacity = Capacity;

  // Copies the entry in; false (and nothing stored) when Capacity - 1 entries wait. [producer]
  bool try_push(const T& entry) noexcept {
    const uint32_t w = _write.load(std::memory_order_relaxed);
    const uint32_t next = advance(w);
    if (next == _read.load(std::memory_order_acquire)) return false;
    _slots[w] = entry;
    _write.store(next, std::memory_order_release);
    return true;
  }

  // The oldest entry, or null when empty; it stays queued until pop. [consumer]
  const T* peek() const noexcept {
    const uint32_t r = _read.load(std::memory_order_relaxed);
    if (r == _write.load(std::memory_order_acquire)) return nullptr;
    return &_slots[r];
  }

  // Removes the oldest entry; does nothing when empty. [consumer]
  void pop() noexcept {
    const uint32_t r = _read.load(std::memory_order_relaxed);
    if (r == _write.load(std::memory_order_acquire)) return;
    _read.store(advance(r), std::memory_order_release);
  }

  // Takes the oldest entry out into `out`; false when empty. [consumer]
  bool try_pop(T& out) noexcept {
    const T* e = peek();
    if (!e) return false;
    out = *e;
    pop();
    return true;
  }

  // A snapshot; exact only on a side whose partner is idle. [any-thread]
  bool empty() const noexcept {
    return _read.load(std::memory_order_acquire) == _write.load(std::memory_order_acquire);
  }
  uint32_t size() const noexcept {
    const uint32_t w = _write.load(std::memory_order_acquire);
    const uint32_t r = _read.load(std::memory_order_acquire);
    return (w + Capacity - r) % Capacity;
  }

 private:
  static constexpr uint32_t advance(uint32_t i) noexcept { return i + 1 == Capacity ? 0 : i + 1; }

  // The indices sit on their own cache lines so the two threads do not share one.
  alignas(64) std::atomic<uint32_t> _write{0};
  alignas(64) std::atomic<uint32_t> _read{0};
  alignas(64) T _slots[Capacity]{};
};

}  // namespace clap_kit
