/*
 * Runs nested coroutines as one task whose stack holds their handles, outermost first. Awaiting a
 * child pushes it and jumps straight into it; when it ends, the final awaiter pops it and jumps
 * back to the one that awaited it. Timed awaiters only record a condition in the task; ready()
 * tests it against the world's clocks and resume() continues the innermost coroutine.
 */
#include "engine/core/sequence.h"

#include <exception>
#include <string>

#include "engine/core/log.h"
#include "engine/core/world.h"

namespace ws {

Sequence& Sequence::operator=(Sequence&& o) noexcept {
    if (this != &o) {
        if (handle_) {
            handle_.destroy();
        }
        handle_ = o.handle_;
        o.handle_ = {};
    }
    return *this;
}

Sequence::~Sequence() {
    if (handle_) {
        handle_.destroy();
    }
}

// Rethrows to tell the types apart. The exception ends here: the awaiting coroutine never sees it,
// because the cancelled task keeps FinalAwaiter from resuming it.
void Sequence::promise_type::unhandled_exception() {
    try {
        throw;
    } catch (const std::exception& e) {
        Log::error(std::string("sequence stopped by an exception: ") + e.what());
    } catch (...) {
        Log::error("sequence stopped by an unknown exception");
    }
    if (task) {
        task->cancelled = true;
    }
}

std::coroutine_handle<> Sequence::FinalAwaiter::await_suspend(Handle h) noexcept {
    SequenceTask* task = h.promise().task;
    if (!task) {
        return std::noop_coroutine();
    }
    task->stack.pop_back();
    // The ending frame is still executing its final await, so it is only listed here and destroyed
    // by resume() afterwards.
    task->finished.push_back(h);
    if (task->stack.empty() || task->cancelled) {
        // A cancelled task with parents left is not done; their frames stay on the stack for the
        // destructor.
        task->done = task->stack.empty();
        return std::noop_coroutine();
    }
    return task->stack.back();
}

std::coroutine_handle<> Sequence::ChildAwaiter::await_suspend(Handle parent) noexcept {
    SequenceTask* task = parent.promise().task;
    child.promise().task = task;
    task->stack.push_back(child);
    return child;
}

void WaitSeconds::await_suspend(Sequence::Handle h) const noexcept {
    SequenceTask* task = h.promise().task;
    const Time& t = task->world->time();
    task->wait.kind = unscaled ? SequenceWait::Kind::UnscaledTime : SequenceWait::Kind::GameTime;
    // At game time 2.0, wait(0.5f) gives 2.5.
    task->wait.until = (unscaled ? t.unscaled_time : t.time) + static_cast<double>(seconds);
    task->wait.after_frame = t.frame_count;
}

void NextFrame::await_suspend(Sequence::Handle h) const noexcept {
    SequenceTask* task = h.promise().task;
    task->wait.kind = SequenceWait::Kind::NextFrame;
    task->wait.after_frame = task->world->time().frame_count;
}

SequenceTask::~SequenceTask() {
    // Innermost first, so no frame outlives the one it returns to.
    for (size_t i = stack.size(); i > 0; --i) {
        stack.at(i - 1).destroy();
    }
    stack.clear();
    destroy_finished();
}

void SequenceTask::destroy_finished() {
    for (size_t i = 0; i < finished.size(); ++i) {
        finished.at(i).destroy();
    }
    finished.clear();
}

bool SequenceTask::ready() const {
    if (!alive() || stack.empty()) {
        return false;
    }
    const Time& t = world->time();
    // Every wait lasts at least until the next frame.
    if (t.frame_count <= wait.after_frame && wait.kind != SequenceWait::Kind::None) {
        return false;
    }
    switch (wait.kind) {
    case SequenceWait::Kind::None: return true;
    case SequenceWait::Kind::NextFrame: return true;
    case SequenceWait::Kind::GameTime: return t.time + 1e-9 >= wait.until;
    case SequenceWait::Kind::UnscaledTime: return t.unscaled_time + 1e-9 >= wait.until;
    }
    return false;
}

void SequenceTask::resume() {
    if (!alive() || stack.empty()) {
        return;
    }
    // Cleared before resuming, since the next wait the coroutine reaches writes its condition
    // here.
    wait = SequenceWait{};
    running = true;
    stack.back().resume();
    running = false;
    destroy_finished();
}

} // namespace ws
