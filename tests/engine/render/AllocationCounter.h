#pragma once
// Counts C++ heap allocations made while a counter is armed (the test binary replaces operator
// new). Under AddressSanitizer the sanitizer owns operator new, so nothing is counted there.
#include <cstddef>

namespace engine::test {

struct AllocationCounter {
    static bool available();
    AllocationCounter();
    ~AllocationCounter();
    std::size_t count() const;
};

}  // namespace engine::test
