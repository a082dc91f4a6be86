#pragma once
// BaseBall_Player: the batter "Sam_B_b". It swings when a swing has been
// requested for this pitch and the ball is in the swing zone; only during
// the 1 s swing is its bat's collider a trigger that can launch the ball.
// It drives its animator through the int "Bai": 0 idle, 1 high swing,
// 2 middle swing, 3 low swing.

#include <memory>

#include "engine/core/behaviour.h"

namespace ws {
class Animator;
class AudioClip;
class AudioSource;
class Collider;
} // namespace ws
class BaseBall_Controller;

class BaseBall_Player : public ws::Behaviour {
public:
    static constexpr int kBaiIdle = 0;
    static constexpr int kBaiHigh = 1;
    static constexpr int kBaiMiddle = 2;
    static constexpr int kBaiLow = 3;
    static constexpr float kSwingSeconds = 1.0f;

    BaseBall_Player();
    std::string_view type_name() const override { return "BaseBall_Player"; }

    BaseBall_Controller* BC = nullptr; // by the name "Manager"
    bool SwingR = false;     // a swing is in progress
    bool SwingOne = false;   // a swing was requested this pitch (the pitcher clears it)
    bool SwingReady = false; // the request waits for the swing zone
    ws::Animator* anim = nullptr;
    bool AniActive = false; // "Bai" may change (not during a swing)
    bool SoundL = false;    // never used
    int AniP = 0;           // last value written to "Bai" by PlayAni
    int SwingAng = 0;       // requested swing kind 1, 2 or 3
    ws::GameObject* Bat = nullptr;  // scene: the bat, its collider tagged "Bat"
    ws::GameObject* Ball = nullptr; // never read
    float Dist = 0.0f; // swing distance measured in "Area": decides the launch force
    float Dh = 0.0f;   // ball-bat distance at the last bat contact
    std::shared_ptr<const ws::AudioClip> Baseball_Swing;
    ws::AudioSource* Naudio = nullptr;

    void start() override;
    void update() override;

    // For on-screen buttons: a swing of kind Hit unless one was requested
    // this pitch.
    void Swing(int Hit);
    void Swing_Ani(int Hit);
    void PlayAni(int Val);

private:
    ws::Sequence AniEnd(float EndTime);
    void SetBatLive(bool live);

    ws::Collider* batCollider_ = nullptr;
};
