#include "support/allocation_counter.h"

#include <cstdlib>
#include <new>

namespace {

thread_local std::size_t s_allocations = 0;

}  // namespace

#if __has_feature(address_sanitizer) || __has_feature(thread_sanitizer)

// The sanitizers keep their own operators, and call this for each block.
extern "C" void __sanitizer_malloc_hook(const volatile void* /*block*/, std::size_t /*size*/) { ++s_allocations; }

#else

[[gnu::weak]] void* operator new(std::size_t size) {
    ++s_allocations;
    if (void* block = std::malloc(size > 0 ? size : 1)) return block;
    throw std::bad_alloc();
}

[[gnu::weak]] void operator delete(void* block) noexcept { std::free(block); }
[[gnu::weak]] void operator delete(void* block, std::size_t /*size*/) noexcept { std::free(block); }

#endif

namespace engine {

AllocationCounter::AllocationCounter() : m_before(s_allocations) {}

std::size_t AllocationCounter::Count() const { return s_allocations - m_before; }

}  // namespace engine
