#pragma once
// NoteQueue: the pool's first-in first-out queue of idle notes, a ring over
// storage reserved once, so notes cycle through it without the queue ever
// allocating (a std::queue's deque takes and frees blocks as it cycles).

#include <cstddef>
#include <vector>

namespace ws {
class GameObject;
}

class NoteQueue {
public:
    void reserve(std::size_t capacity);
    std::size_t size() const { return size_; }
    bool empty() const { return size_ == 0; }
    // False (and nothing stored) when the queue is full.
    bool Enqueue(ws::GameObject* note);
    // The oldest note; nullptr when empty.
    ws::GameObject* Dequeue();
    ws::GameObject* Peek() const { return size_ ? ring_[head_] : nullptr; }

private:
    std::vector<ws::GameObject*> ring_;
    std::size_t head_ = 0;
    std::size_t size_ = 0;
};
