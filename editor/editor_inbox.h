// Values posted to the editor from any thread (host automation, state loads, meters after each
// audio block), taken over by the editor's own thread at its next tick. Host threads never touch
// widgets: they store the value and raise a dirty bit, and the drain hands each raised id with
// its latest value to the editor. Posting is lock-free and allocation-free, fit for the audio
// thread.
#pragma once

#include <array>
#include <atomic>
#include <bit>
#include <cstdint>

namespace orvt::editor {

template <int Slots>
class EditorInbox {
 public:
  // Any thread. Ids outside 0..Slots-1 are dropped. A later post of the same id before the drain
  // replaces the value: only the latest reaches the editor.
  void post(int id, float v) noexcept {
    if (id < 0 || id >= Slots) return;
    _values[size_t(id)].store(v, std::memory_order_relaxed);
    // Release: a drain that sees the bit sees the value stored before it.
    _dirty[size_t(id) / 64].fetch_or(uint64_t(1) << (id % 64), std::memory_order_release);
  }

  // The editor's thread: each raised id once, lowest first, with its latest value. A post racing
  // the drain either lands in this pass or raises its bit again for the next one; none is lost.
  template <class Fn>
  void drain(Fn&& fn) {
    for (size_t w = 0; w < kWords; ++w) {
      uint64_t bits = _dirty[w].exchange(0, std::memory_order_acquire);
      while (bits) {
        const int b = std::countr_zero(bits);
        bits &= bits - 1;
        const int id = int(w * 64) + b;
        fn(id, _values[size_t(id)].load(std::memory_order_relaxed));
      }
    }
  }

  bool pending() const noexcept {
    for (const auto& w : _dirty)
      if (w.load(std::memory_order_relaxed)) return true;
    return false;
  }

 private:
  static constexpr size_t kWords = (size_t(Slots) + 63) / 64;
  std::array<std::atomic<float>, size_t(Slots)> _values{};
  std::array<std::atomic<uint64_t>, kWords> _dirty{};
};

}  // namespace orvt::editor
