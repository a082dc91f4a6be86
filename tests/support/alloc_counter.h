#pragma once
// Counts heap allocations made through the C++ allocation functions
// (operator new and new[] in all their forms) on the calling thread.
//
//     wstest::AllocCounter counter;      // starts counting now
//     hw.step(60);
//     EXPECT_EQ(counter.allocations(), 0u);
//
// Linking this file replaces the program's global operator new and delete
// with ones that count and then use malloc and free. The counts are per
// thread, so an audio or network thread does not show up in a frame's
// figure. Allocations of C libraries (Bullet's aligned allocator, SDL) go
// through malloc and are not seen.

#include <cstdint>

namespace wstest {

// Allocations and bytes asked for on this thread since it started.
uint64_t thread_allocations();
uint64_t thread_allocated_bytes();

class AllocCounter {
public:
    AllocCounter() { restart(); }
    void restart();
    // Since construction or the last restart.
    uint64_t allocations() const { return thread_allocations() - start_allocations_; }
    uint64_t bytes() const { return thread_allocated_bytes() - start_bytes_; }

private:
    uint64_t start_allocations_ = 0;
    uint64_t start_bytes_ = 0;
};

} // namespace wstest
