#pragma once
// Timed sequences: C++20 coroutines owned by a behaviour.
//
//   Sequence Blink() {
//       co_await wait(0.5f);      // half a second of game time
//       co_await next_frame();    // the next frame, also while paused
//       co_await Other();         // runs Other to its end, then goes on
//   }
//   start_sequence(Blink());
//
// A started sequence runs at once up to its first wait, and then in the
// world's sequence phase of each later frame whose condition holds. Waits on
// game time do not finish while the time scale is 0. Sequences stop when
// their owner is deactivated or destroyed.

#include <coroutine>
#include <cstddef>
#include <cstdint>
#include <vector>

#include "engine/core/frame_pool.h"

namespace ws {

class World;
struct SequenceTask;

class [[nodiscard]] Sequence {
public:
    struct promise_type;
    using Handle = std::coroutine_handle<promise_type>;

    struct FinalAwaiter {
        bool await_ready() const noexcept { return false; }
        std::coroutine_handle<> await_suspend(Handle h) noexcept;
        void await_resume() const noexcept {}
    };

    struct promise_type {
        SequenceTask* task = nullptr;
        Sequence get_return_object() { return Sequence(Handle::from_promise(*this)); }
        std::suspend_always initial_suspend() noexcept { return {}; }
        FinalAwaiter final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception();
        // Frames come from the frame pool: sequences start every few frames.
        static void* operator new(std::size_t size) { return frame_pool::allocate(size); }
        static void operator delete(void* frame, std::size_t size) { frame_pool::release(frame, size); }
    };

    // Awaiting a sequence runs it inside the awaiting one.
    struct ChildAwaiter {
        Handle child;
        bool await_ready() const noexcept { return !child; }
        std::coroutine_handle<> await_suspend(Handle parent) noexcept;
        void await_resume() const noexcept {}
    };

    Sequence() = default;
    explicit Sequence(Handle h) : handle_(h) {}
    Sequence(Sequence&& o) noexcept : handle_(o.handle_) { o.handle_ = {}; }
    Sequence& operator=(Sequence&& o) noexcept;
    Sequence(const Sequence&) = delete;
    Sequence& operator=(const Sequence&) = delete;
    ~Sequence();

    Handle release() {
        Handle h = handle_;
        handle_ = {};
        return h;
    }
    ChildAwaiter operator co_await() && { return ChildAwaiter{release()}; }

private:
    Handle handle_;
};

// What a suspended sequence waits for.
struct SequenceWait {
    enum class Kind { None, GameTime, UnscaledTime, NextFrame };
    Kind kind = Kind::None;
    double until = 0.0;
    uint64_t after_frame = 0;
};

// A short list of coroutine handles kept inline (sequences rarely nest
// deeper than kInline), spilling to the heap beyond.
class HandleList {
public:
    static constexpr size_t kInline = 6;

    bool empty() const { return size_ == 0; }
    size_t size() const { return size_; }
    Sequence::Handle& back() { return at(size_ - 1); }
    Sequence::Handle& at(size_t i) { return i < kInline ? inline_[i] : spill_[i - kInline]; }
    void push_back(Sequence::Handle h) {
        if (size_ < kInline) {
            inline_[size_] = h;
        } else {
            spill_.push_back(h);
        }
        ++size_;
    }
    void pop_back() {
        --size_;
        if (size_ >= kInline) spill_.pop_back();
    }
    void clear() {
        size_ = 0;
        spill_.clear();
    }

private:
    Sequence::Handle inline_[kInline];
    std::vector<Sequence::Handle> spill_;
    size_t size_ = 0;
};

// One running top-level sequence with the stack of sequences it awaits.
struct SequenceTask {
    World* world = nullptr;
    int id = 0;
    HandleList stack;
    HandleList finished;
    SequenceWait wait;
    bool done = false;
    bool running = false;
    bool cancelled = false;

    SequenceTask() = default;
    SequenceTask(const SequenceTask&) = delete;
    SequenceTask& operator=(const SequenceTask&) = delete;
    ~SequenceTask();

    bool ready() const;
    void resume();
    bool alive() const { return !done && !cancelled; }

    static void* operator new(std::size_t size) { return frame_pool::allocate(size); }
    static void operator delete(void* task, std::size_t size) { frame_pool::release(task, size); }

private:
    void destroy_finished();
};

// Awaitables.
struct WaitSeconds {
    float seconds;
    bool unscaled = false;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Sequence::Handle h) const noexcept;
    void await_resume() const noexcept {}
};

struct NextFrame {
    bool await_ready() const noexcept { return false; }
    void await_suspend(Sequence::Handle h) const noexcept;
    void await_resume() const noexcept {}
};

inline WaitSeconds wait(float seconds) { return WaitSeconds{seconds, false}; }
inline WaitSeconds wait_unscaled(float seconds) { return WaitSeconds{seconds, true}; }
inline NextFrame next_frame() { return NextFrame{}; }

} // namespace ws
