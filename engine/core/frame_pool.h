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

} // namespace ws::frame_pool
