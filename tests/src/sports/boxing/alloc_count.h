#pragma once
// Counts heap allocations through the C++ allocation functions on the
// calling thread; alloc_count.cpp replaces the global operator new for this
// test program.

#include <cstdint>

namespace boxing_test {

std::uint64_t thread_allocations();

class AllocCount {
public:
    AllocCount() : start_(thread_allocations()) {}
    std::uint64_t allocations() const { return thread_allocations() - start_; }

private:
    std::uint64_t start_;
};

} // namespace boxing_test
