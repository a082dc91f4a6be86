#pragma once
// FramePool: small blocks that come and go every few frames (the frames of
// timed sequences, their tasks) taken from per-thread free lists by size
// class, so a steady game allocates nothing for them once each size has
// been used. Blocks go back to their list, never to the system; the lists
// hold at most what was live at the busiest moment.

#include <cstddef>

namespace ws::frame_pool {

void* allocate(std::size_t size);
void release(void* block, std::size_t size);

// Puts `count` blocks of every size class up to `largest` bytes on this
// thread's lists, once (later calls add nothing): a sequence of a size the
// game has not used yet (a lost point's first walk back) then takes a kept
// block instead of the heap in the middle of play.
void reserve(std::size_t largest, int count);

} // namespace ws::frame_pool
