#pragma once
// Boxing_Player: the boxer. It throws the punch of the controller's code,
// and when the punch has had its time it clears the code and tells the
// controller which hand has just punched, for the left-right alternation of
// wrist punches.
//
// The punch (AniEnd) is a timed step sequence on game time: its stage and
// deadline live in the component, so a punch starts nothing on the heap.

#include <string>

#include "engine/core/behaviour.h"

namespace ws {
class Animator;
}
class Boxing_Controller;

class Boxing_Player : public ws::Behaviour {
public:
    std::string_view type_name() const override { return "Boxing_Player"; }

    // After a punch the next wrist punch goes with the other hand for this long.
    static constexpr float kAlternateWindow = 0.3f;

    ws::Animator* anim = nullptr;
    Boxing_Controller* BC = nullptr;
    bool AniActive = true;       // ready for a new punch
    const char* AniS = "b_idle"; // the animator bool switched on
    float AnimLength = 0.0f;     // declared; not used

    void start() override;
    void update() override;

    // Starts the punch of bool `name`.
    void AniEnd(const char* name);

private:
    enum class Stage { None, Punching };
    void step_sequence();
    Stage stage_ = Stage::None;
    double due_ = 0.0;          // game time the punch's wait ends
    int seenSerial_ = 0;        // the controller's PunchSerial of the punch thrown last
};
