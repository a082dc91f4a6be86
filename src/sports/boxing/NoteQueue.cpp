/*
 * Ring arithmetic for the idle notes: head_ marks the oldest and size_ counts on from it, both
 * wrapping at the storage length.
 */
#include "src/sports/boxing/NoteQueue.h"

void NoteQueue::reserve(std::size_t capacity) {
    if (capacity <= ring_.size()) return;
    std::vector<ws::GameObject*> grown(capacity, nullptr);
    // Unrolled oldest first, so the order survives and head_ can restart at 0.
    for (std::size_t i = 0; i < size_; ++i) grown[i] = ring_[(head_ + i) % ring_.size()];
    ring_ = std::move(grown);
    head_ = 0;
}

bool NoteQueue::Enqueue(ws::GameObject* note) {
    // Also catches a ring never reserved, before the modulo by its size.
    if (size_ == ring_.size()) return false;
    ring_[(head_ + size_) % ring_.size()] = note;
    ++size_;
    return true;
}

ws::GameObject* NoteQueue::Dequeue() {
    if (size_ == 0) return nullptr;
    ws::GameObject* note = ring_[head_];
    ring_[head_] = nullptr;
    head_ = (head_ + 1) % ring_.size();
    --size_;
    return note;
}
