#pragma once
// RunnerTempo: keeps the runner's poses in step with its body. Beside the
// runner model's Animator, it sets the animator's speed every frame from the
// parameters the runner controller already sets:
//   - running: the stride's cadence rises with "MoveSpeed" (a jog at the
//     start, a sprint at top speed), so the feet do not skate;
//   - a jump or a slide: its state runs at "JumpSpeed" (1 / the seconds the
//     jump or slide lasts), so its one-second state spans exactly the time
//     the runner is in the air or down: take-off, tuck and landing fall at
//     the same points of every jump, whatever the speed;
//   - anything else (standing, the stumble, the fall): real time.
// The game's own state (position, collider, contacts) never reads the pose.

#include <string_view>

#include "engine/core/behaviour.h"

namespace ws {
class Animator;
}

class RunnerTempo : public ws::Behaviour {
public:
    std::string_view type_name() const override { return "RunnerTempo"; }

    ws::Animator* animator = nullptr;
    // Stride cadence: speed = clamp(base + perSpeed x MoveSpeed, min, max).
    float cadenceBase = 0.75f;
    float cadencePerSpeed = 0.06f;
    float cadenceMin = 0.8f;
    float cadenceMax = 1.45f;

    void update() override;

    // The animator speed for a state, given the runner's parameters.
    float tempo_for(std::string_view state, float moveSpeed, float jumpSpeed) const;
};
