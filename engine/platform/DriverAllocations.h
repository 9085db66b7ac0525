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

// Runs the leak check now, on everything allocated so far, instead of at exit; for a program about
// to load the GL driver. GCC 12's leak checker takes a thread's dynamic TLS block that malloc put
// 16 bytes into a page for glibc 2.19's block-with-header and reads ASan's own chunk header as its
// start and size (a range from 0x1895, some 100 GB long). Mesa's llvmpipe gets its blocks that way
// (libLLVM's TLS), and on some heap layouts one lands there: at exit the checker's tracer then
// dies scanning it ("Tracer caught signal 11"). Programs that load no GL driver keep the check at exit.
inline void CheckLeaksBeforeTheGlDriver() {
#if defined(__SANITIZE_ADDRESS__)
    __lsan_do_leak_check();
#endif
}

}  // namespace engine
