#pragma once
// LeaveCountdown: the countdown of an end card that leaves by itself. The
// card covers play, so the scene's pause holds game time while it is open;
// the countdown runs on the frame clock instead, shows the seconds left on
// the card ("Home in 15"), and calls its leave when they have run out. The
// card's own buttons (Next, Menu) cancel it.
//
//   auto& leave = next_card.add_component<LeaveCountdown>();
//   leave.label = &countdown_text;
//   leave.prefix = "Home in ";
//   leave.onLeave = [&bc] { bc.world().load_scene(scene_names::kHomeMenu); };
//   // at the end of the round:  leave.Begin(kResultTimeout);
//   // Next pressed:              leave.Cancel();

#include <functional>
#include <string>

#include "engine/core/behaviour.h"

namespace ws {
class Text;
}

class LeaveCountdown : public ws::Behaviour {
public:
    std::string_view type_name() const override { return "LeaveCountdown"; }

    ws::Text* label = nullptr;     // shows prefix + the whole seconds left; cleared when not counting
    std::string prefix = "Leaving in ";
    std::function<void()> onLeave; // called once when the time has run out

    // Starts (or starts again) a countdown of `seconds` of the frame clock.
    void Begin(float seconds);
    void Cancel();
    bool counting() const { return counting_; }
    float seconds_left() const { return left_; }

    void update() override;

private:
    void show();

    bool counting_ = false;
    float left_ = 0.0f;
    int shown_ = -1; // the whole seconds the label shows (-1: cleared)
};
