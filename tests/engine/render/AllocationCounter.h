#pragma once
// Counts C++ heap allocations made while a counter is armed (the test binary replaces operator new).
#include <cstddef>

namespace engine::test {

struct AllocationCounter {
    AllocationCounter();
    ~AllocationCounter();
    std::size_t count() const;
};

}  // namespace engine::test
