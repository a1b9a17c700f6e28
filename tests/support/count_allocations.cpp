// The program's operator new, counting the allocations made while g_counting is set.
#include <atomic>
#include <cstdlib>
#include <new>

#include "tests/support/count_allocations.h"

std::atomic<bool> g_counting{false};
std::atomic<int> g_allocations{0};

#ifdef __SANITIZE_ADDRESS__
// The address sanitizer owns new, delete and malloc (a replaced operator new there pairs with the
// sanitizer's delete for memory made before it took over), so its allocation hook counts instead.
extern "C" int __sanitizer_install_malloc_and_free_hooks(void (*)(const volatile void*, std::size_t),
                                                         void (*)(const volatile void*));
namespace {
const int g_hooks_installed = __sanitizer_install_malloc_and_free_hooks(
    [](const volatile void*, std::size_t) {
      if (g_counting.load(std::memory_order_relaxed)) g_allocations.fetch_add(1, std::memory_order_relaxed);
    },
    [](const volatile void*) {});
}  // namespace
#else
void* operator new(std::size_t n) {
  if (g_counting.load(std::memory_order_relaxed)) g_allocations.fetch_add(1, std::memory_order_relaxed);
  if (void* p = std::malloc(n ? n : 1)) return p;
  throw std::bad_alloc();
}
void* operator new[](std::size_t n) { return ::operator new(n); }
void operator delete(void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
void operator delete[](void* p) noexcept { std::free(p); }
void operator delete[](void* p, std::size_t) noexcept { std::free(p); }
#endif
