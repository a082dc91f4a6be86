#pragma once
// Bowling_Player: the bowler. Each frame it acts on the controller's Move:
// stands ready (0), steps left (1) or right (2) within x -1.3 .. -0.5,
// starts the run-up (3), runs up at 2.5 per second and releases the ball
// once past z 0.9 (4), and goes back to its start after the release (5),
// once it has held its follow-through for a moment where it let go.

#include <memory>
#include <string>

#include "engine/core/behaviour.h"
#include "engine/core/math.h"

namespace ws {
class Animator;
class AudioClip;
class AudioSource;
} // namespace ws
class Bowling_Controller;
class Bowling_ball;

class Bowling_Player : public ws::Behaviour {
public:
    std::string_view type_name() const override { return "Bowling_Player"; }

    ws::Animator* anim = nullptr; // bools "right_ready", "side_left", "side_right", "right_drive"
    ws::GameObject* HandBall = nullptr;
    Bowling_Controller* BC = nullptr;
    Bowling_ball* BB = nullptr;
    ws::GameObject* BBO = nullptr;
    float AnimLength = 0.0f; // not used
    std::string AniS = "right_ready";
    ws::Vector3 StartPlayerPos;
    std::shared_ptr<const ws::AudioClip> Bowing_Rolling;
    std::shared_ptr<const ws::AudioClip> Bowling_Step;
    ws::AudioSource* Naudio = nullptr;

    static constexpr float kLeftLimit = -1.3f;
    static constexpr float kRightLimit = -0.5f;
    static constexpr float kReleaseZ = 0.9f;
    static constexpr float kRunUpSpeed = 2.5f;
    // Seconds the bowler stays at the line after the release, finishing the
    // swing, before it is back at its start.
    static constexpr float kFollowThroughHold = 0.5f;

    void start() override;
    void update() override;

    ws::Sequence AniEnd(std::string AniPlay);

private:
    float followLeft_ = 0.0f;

    void ShowPose(const std::string& pose);
    void SetBool(const std::string& name, bool value);
    void Release();
    void PlayOnce(const std::shared_ptr<const ws::AudioClip>& clip);
};
