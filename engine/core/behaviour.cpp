#include "engine/core/behaviour.h"

#include <algorithm>

#include "engine/core/world.h"

namespace ws {

int Behaviour::start_sequence(Sequence sequence) {
    Sequence::Handle h = sequence.release();
    if (!h) {
        return 0;
    }
    if (!game_object().active_in_hierarchy() || game_object().is_destroyed()) {
        // Like the phone engine: an inactive object cannot run sequences.
        h.destroy();
        return 0;
    }
    auto task = std::make_unique<SequenceTask>();
    task->world = &world();
    task->id = next_sequence_id_++;
    h.promise().task = task.get();
    task->stack.push_back(h);
    task->resume();
    if (!task->alive()) {
        return 0;
    }
    const int id = task->id;
    // Room for the sequences a behaviour runs at once from its first on, so
    // a rarer moment (a lost point's walk back beside its hold) reuses it.
    if (sequences_.capacity() == 0) sequences_.reserve(kSequencesAtOnce);
    sequences_.push_back(std::move(task));
    return id;
}

void Behaviour::stop_sequence(int id) {
    for (auto& t : sequences_) {
        if (t->id == id) {
            t->cancelled = true;
        }
    }
}

void Behaviour::stop_all_sequences() {
    for (auto& t : sequences_) {
        t->cancelled = true;
    }
}

size_t Behaviour::running_sequences() const {
    return static_cast<size_t>(
        std::count_if(sequences_.begin(), sequences_.end(), [](const auto& t) { return t->alive(); }));
}

void Behaviour::resume_sequences() {
    // Index loop: a resumed sequence may start new ones on this behaviour.
    for (size_t i = 0; i < sequences_.size(); ++i) {
        // The tasks are held by pointer, so t stays valid even if a new sequence makes the vector
        // reallocate.
        SequenceTask* t = sequences_[i].get();
        if (t->ready()) {
            t->resume();
        }
    }
    // Erased after the loop so that its indices hold. A task marked running is kept even when no
    // longer alive.
    sequences_.erase(std::remove_if(sequences_.begin(), sequences_.end(),
                                    [](const auto& t) { return !t->alive() && !t->running; }),
                     sequences_.end());
}

void Behaviour::register_method(const std::string& name, std::function<void()> method) {
    methods_[name] = std::make_shared<const Method>([m = std::move(method)](const MessageArg&) { m(); });
}

void Behaviour::register_method(const std::string& name, Method method) {
    methods_[name] = std::make_shared<const Method>(std::move(method));
}

bool Behaviour::has_method(const std::string& name) const { return methods_.count(name) != 0; }

bool Behaviour::call_method(const std::string& name, const MessageArg& arg) {
    const auto it = methods_.find(name);
    if (it == methods_.end()) {
        return false;
    }
    // Held: the method may register or replace methods while it runs.
    const std::shared_ptr<const Method> m = it->second;
    (*m)(arg);
    return true;
}

void Behaviour::invoke(const std::string& name, float seconds) {
    invokes_.push_back({name, world().time().time + static_cast<double>(seconds)});
    // The due list keeps as much room as the pending one, taken here, so a
    // call coming due takes nothing from the heap.
    if (due_invokes_.capacity() < invokes_.capacity()) due_invokes_.reserve(invokes_.capacity());
}

void Behaviour::cancel_invoke(const std::string& name) {
    std::erase_if(invokes_, [&](const PendingInvoke& p) { return p.name == name; });
}

void Behaviour::cancel_invoke() { invokes_.clear(); }

bool Behaviour::is_invoking(const std::string& name) const {
    return std::any_of(invokes_.begin(), invokes_.end(), [&](const PendingInvoke& p) { return p.name == name; });
}

void Behaviour::run_due_invokes() {
    if (invokes_.empty()) {
        return;
    }
    const double now = world().time().time;
    // Collect first, moved into kept storage: a called method may invoke again.
    std::vector<PendingInvoke>& due = due_invokes_;
    due.clear();
    size_t kept = 0;
    for (size_t i = 0; i < invokes_.size(); ++i) {
        if (invokes_[i].due <= now + 1e-9) {
            due.push_back(std::move(invokes_[i]));
        } else {
            if (kept != i) invokes_[kept] = std::move(invokes_[i]);
            ++kept;
        }
    }
    invokes_.erase(invokes_.begin() + static_cast<std::ptrdiff_t>(kept), invokes_.end());
    for (const PendingInvoke& p : due) {
        if (!call_method(p.name)) {
            Log::warning("invoke: " + std::string(type_name()) + " has no method \"" + p.name + "\"");
        }
    }
}

// Pending invokes are left in place; only sequences end with deactivation.
void Behaviour::on_deactivated() { stop_all_sequences(); }

} // namespace ws
