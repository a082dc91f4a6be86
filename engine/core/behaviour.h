#pragma once
// Behaviour: the base of game components. Adds timed sequences, methods
// reached by message name and delayed invocation of those methods.

#include <functional>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/message.h"
#include "engine/core/sequence.h"

namespace ws {

class Behaviour : public Component {
public:
    static constexpr size_t kSequencesAtOnce = 8;
    using Method = std::function<void(const MessageArg&)>;

    // Starts a timed sequence; it runs at once up to its first wait.
    // Returns an id for stop_sequence (0 if it finished at once).
    int start_sequence(Sequence sequence);
    void stop_sequence(int id);
    void stop_all_sequences();
    size_t running_sequences() const;

    // Methods by name, reached by send_message and invoke.
    void register_method(const std::string& name, std::function<void()> method);
    void register_method(const std::string& name, Method method);
    bool has_method(const std::string& name) const;
    // Calls a registered method; false when there is none of that name.
    bool call_method(const std::string& name, const MessageArg& arg = {});

    // Calls the method of that name after `seconds` of game time.
    void invoke(const std::string& name, float seconds);
    void cancel_invoke(const std::string& name);
    void cancel_invoke();
    bool is_invoking(const std::string& name) const;

private:
    friend class World;
    void resume_sequences();
    void run_due_invokes();
    void on_deactivated();

    struct PendingInvoke {
        std::string name;
        double due = 0.0;
    };

    std::vector<std::unique_ptr<SequenceTask>> sequences_;
    // Shared, so a call keeps its method alive (the method may register or
    // replace methods while it runs) without copying it: no allocation a call.
    std::unordered_map<std::string, std::shared_ptr<const Method>> methods_;
    std::vector<PendingInvoke> invokes_;
    std::vector<PendingInvoke> due_invokes_; // those coming due in this frame
    int next_sequence_id_ = 1;
};

} // namespace ws
