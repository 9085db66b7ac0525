/*
 * Replaces the global operator new and delete so that allocations made through them, on whatever
 * thread, are counted while a counter object lives. The flag and the total are shared by the whole
 * process, so counters must not overlap: a second one would zero the total and, on its end, stop
 * the first.
 */
#include "tests/engine/render/AllocationCounter.h"

#include <atomic>
#include <cstdlib>
#include <new>

namespace {
std::atomic<bool> gArmed{false};
std::atomic<std::size_t> gCount{0};
}  // namespace

#if !defined(__SANITIZE_ADDRESS__)
namespace {
void* Allocate(std::size_t n) {
    if (gArmed.load(std::memory_order_relaxed)) gCount.fetch_add(1, std::memory_order_relaxed);
    // malloc(0) may return null, which would pass for exhausted memory, so an empty request asks
    // for one byte.
    if (void* p = std::malloc(n ? n : 1)) return p;
    throw std::bad_alloc();
}
}  // namespace

void* operator new(std::size_t n) { return Allocate(n); }
void* operator new[](std::size_t n) { return Allocate(n); }
void operator delete(void* p) noexcept { std::free(p); }
void operator delete[](void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
void operator delete[](void* p, std::size_t) noexcept { std::free(p); }
#endif

namespace engine::test {
bool AllocationCounter::available() {
#if defined(__SANITIZE_ADDRESS__)
    return false;
#else
    return true;
#endif
}
AllocationCounter::AllocationCounter() {
    // Zeroed before arming, so an allocation counted at once is not wiped.
    gCount = 0;
    gArmed = true;
}
AllocationCounter::~AllocationCounter() { gArmed = false; }
std::size_t AllocationCounter::count() const { return gCount.load(); }
}  // namespace engine::test
