/*
 * Replaces the global operator new and delete and counts what each thread asks for. Every new form
 * ends in counted_alloc, which raises two thread-local totals and then takes memory from the C
 * library. AllocCounter remembers the totals at its start and reports the difference, so several
 * counters can overlap without disturbing each other. Frees are not counted, so the figures never
 * go down.
 */
#include "tests/support/alloc_counter.h"

#include <cstddef>
#include <cstdlib>
#include <new>

namespace {

// Plain thread-locals with constant initialisers: no constructor runs, so
// they are safe to touch from operator new at any point of a thread's life.
thread_local uint64_t t_allocations = 0;
thread_local uint64_t t_bytes = 0;

void* counted_alloc(std::size_t size, std::size_t align) {
    // Counting comes before the attempt, so a failed try counts too, and so does each retry after
    // a new handler ran. The bytes are those requested: a request for 0 adds one allocation and no
    // bytes.
    ++t_allocations;
    t_bytes += size;
    // operator new must return a non-null pointer even for size 0, but malloc(0) may return null,
    // which would look like a failure.
    if (size == 0) size = 1;
    void* p = nullptr;
    // The forms without an alignment pass 0 and so take the malloc branch.
    if (align <= alignof(std::max_align_t)) {
        p = std::malloc(size);
    } else {
        // aligned_alloc wants a size that is a multiple of the alignment.
        p = std::aligned_alloc(align, (size + align - 1) / align * align);
    }
    return p;
}

// A new handler may free memory, so the request is tried again after each call; the loop ends with
// a pointer, with bad_alloc when no handler is set, or with whatever the handler throws.
void* counted_alloc_or_throw(std::size_t size, std::size_t align) {
    for (;;) {
        if (void* p = counted_alloc(size, align)) return p;
        std::new_handler handler = std::get_new_handler();
        if (!handler) throw std::bad_alloc();
        handler();
    }
}

} // namespace

namespace wstest {

uint64_t thread_allocations() { return t_allocations; }
uint64_t thread_allocated_bytes() { return t_bytes; }

void AllocCounter::restart() {
    start_allocations_ = t_allocations;
    start_bytes_ = t_bytes;
}

} // namespace wstest

// The replaceable global allocation functions. Every delete form ends in
// free, which takes what malloc and aligned_alloc returned alike.
void* operator new(std::size_t size) { return counted_alloc_or_throw(size, 0); }
void* operator new[](std::size_t size) { return counted_alloc_or_throw(size, 0); }
void* operator new(std::size_t size, std::align_val_t align) {
    return counted_alloc_or_throw(size, static_cast<std::size_t>(align));
}
void* operator new[](std::size_t size, std::align_val_t align) {
    return counted_alloc_or_throw(size, static_cast<std::size_t>(align));
}
// The nothrow forms skip the throwing loop and hand a null pointer back to the caller.
void* operator new(std::size_t size, const std::nothrow_t&) noexcept { return counted_alloc(size, 0); }
void* operator new[](std::size_t size, const std::nothrow_t&) noexcept { return counted_alloc(size, 0); }
void* operator new(std::size_t size, std::align_val_t align, const std::nothrow_t&) noexcept {
    return counted_alloc(size, static_cast<std::size_t>(align));
}
void* operator new[](std::size_t size, std::align_val_t align, const std::nothrow_t&) noexcept {
    return counted_alloc(size, static_cast<std::size_t>(align));
}
void operator delete(void* p) noexcept { std::free(p); }
void operator delete[](void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
void operator delete[](void* p, std::size_t) noexcept { std::free(p); }
void operator delete(void* p, std::align_val_t) noexcept { std::free(p); }
void operator delete[](void* p, std::align_val_t) noexcept { std::free(p); }
void operator delete(void* p, std::size_t, std::align_val_t) noexcept { std::free(p); }
void operator delete[](void* p, std::size_t, std::align_val_t) noexcept { std::free(p); }
void operator delete(void* p, const std::nothrow_t&) noexcept { std::free(p); }
void operator delete[](void* p, const std::nothrow_t&) noexcept { std::free(p); }
void operator delete(void* p, std::align_val_t, const std::nothrow_t&) noexcept { std::free(p); }
void operator delete[](void* p, std::align_val_t, const std::nothrow_t&) noexcept { std::free(p); }
