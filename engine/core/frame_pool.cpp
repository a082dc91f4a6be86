/*
 * Recycles small blocks through free lists held per thread, one for each 64-byte size class, so no
 * locking is needed. allocate pops a block or falls back to the heap, and release pushes it onto
 * the calling thread's list. Callers must release with a size of the same class they allocated,
 * since blocks carry no header.
 */
#include "engine/core/frame_pool.h"

#include <new>

namespace ws::frame_pool {

namespace {

// Classes of kGranule bytes up to kLargest; larger blocks use the heap.
constexpr std::size_t kGranule = 64;
constexpr std::size_t kLargest = 4096;
constexpr std::size_t kClasses = kLargest / kGranule;

// The link lives in the free block's own first bytes, so release overwrites what was stored there.
struct FreeBlock {
    FreeBlock* next;
};

struct Lists {
    FreeBlock* heads[kClasses] = {};
    ~Lists() {
        for (FreeBlock*& head : heads) {
            while (head) {
                FreeBlock* next = head->next;
                ::operator delete(static_cast<void*>(head));
                head = next;
            }
        }
    }
};

thread_local Lists t_lists;

// Sizes 1 to 64 give class 0, 65 gives 1 and 4096 gives 63.
std::size_t class_of(std::size_t size) { return (size + kGranule - 1) / kGranule - 1; }

} // namespace

void* allocate(std::size_t size) {
    if (size == 0 || size > kLargest) {
        return ::operator new(size);
    }
    FreeBlock*& head = t_lists.heads[class_of(size)];
    if (head) {
        FreeBlock* block = head;
        head = block->next;
        return block;
    }
    // The whole class size is taken, so the block can later serve any size in its class: a request
    // for 100 gets 128 bytes.
    return ::operator new((class_of(size) + 1) * kGranule);
}

void reserve(std::size_t largest, int count) {
    // Only the first call on each thread has an effect; later ones are ignored, even with larger
    // figures.
    static thread_local bool reserved = false;
    if (reserved) return;
    reserved = true;
    const std::size_t top = class_of(largest < kLargest ? largest : kLargest);
    for (std::size_t c = 0; c <= top; ++c) {
        for (int i = 0; i < count; ++i) {
            auto* block = static_cast<FreeBlock*>(::operator new((c + 1) * kGranule));
            block->next = t_lists.heads[c];
            t_lists.heads[c] = block;
        }
    }
}

void release(void* block, std::size_t size) {
    if (!block) {
        return;
    }
    if (size == 0 || size > kLargest) {
        ::operator delete(block);
        return;
    }
    auto* free_block = static_cast<FreeBlock*>(block);
    FreeBlock*& head = t_lists.heads[class_of(size)];
    free_block->next = head;
    head = free_block;
}

} // namespace ws::frame_pool
