#pragma once
// While alive, leaves allocations out of LeakSanitizer's check. Mesa and SDL keep blocks (shader
// caches, context state) until the driver unloads, after the check has run; they are not ours,
// so only driver set-up, tear-down and draw calls are wrapped in this.
#if defined(__SANITIZE_ADDRESS__)
#include <sanitizer/lsan_interface.h>
#endif

namespace engine {

struct DriverAllocations {
#if defined(__SANITIZE_ADDRESS__)
    DriverAllocations() { __lsan_disable(); }
    ~DriverAllocations() { __lsan_enable(); }
#else
    DriverAllocations() {}
    ~DriverAllocations() {}
#endif
    DriverAllocations(const DriverAllocations&) = delete;
    DriverAllocations& operator=(const DriverAllocations&) = delete;
};

}  // namespace engine
