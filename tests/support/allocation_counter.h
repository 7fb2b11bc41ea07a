#pragma once

#include <cstddef>

namespace engine {

/// Counts the heap allocations that this thread makes from now on.
class AllocationCounter {
public:
    AllocationCounter();

    std::size_t Count() const;

private:
    std::size_t m_before;
};

}  // namespace engine
