#pragma once
// Boxing_Enemy1: the sparring opponent. A glove that touches it while a
// punch is thrown plays that punch's hit sound and a damage reaction (the
// punch was judged a hit of its own kind) or its guard; every landed punch
// is counted. It takes at most one punch every 0.7 s.
//
// The reaction (AniEnd) is a timed step sequence on game time kept in the
// component (stage and deadline), so a reaction starts nothing on the heap.

#include <memory>
#include <string>

#include "engine/core/behaviour.h"
#include "engine/core/math.h"

namespace ws {
class Animation;
class Animator;
class AudioClip;
class AudioSource;
class GameObject;
} // namespace ws
class Boxing_Controller;
class TimingManager;

class Boxing_Enemy1 : public ws::Behaviour {
public:
    std::string_view type_name() const override { return "Boxing_Enemy1"; }

    static constexpr float kReactSeconds = 0.5f;  // the reaction shows
    static constexpr float kRecoverSeconds = 0.2f; // then it is counted and recovers
    // A judged hit whose glove has not touched by then lands all the same.
    static constexpr float kLandWithin = 0.4f;

    ws::Animator* anim = nullptr;
    ws::GameObject* idleHead = nullptr; // scene: its Animation plays the head clips
    Boxing_Controller* BC = nullptr;
    bool AniActive = true;
    const char* AniS = "b_idle";
    TimingManager* theTimingManager = nullptr;
    ws::AudioSource* Naudio = nullptr;
    // Scene: the burst thrown where a perfect hit lands (none when empty).
    std::string Sparks;
    std::shared_ptr<const ws::AudioClip> SFX_Boxing_LStraight; // scene
    std::shared_ptr<const ws::AudioClip> SFX_Boxing_LHook;
    std::shared_ptr<const ws::AudioClip> SFX_Boxing_RStraight;
    std::shared_ptr<const ws::AudioClip> SFX_Boxing_RHook;
    std::shared_ptr<const ws::AudioClip> SFX_Boxing_UpperCut;

    void start() override;
    void update() override;
    void on_trigger_enter(ws::Collider& other) override;

    // Starts the reaction of bool `name`.
    void AniEnd(const char* name);

private:
    enum class Stage { None, Reacting, Recovering };
    void step_sequence();
    void head(const char* clip);
    void Damage(int hand, ws::Vector3 at);
    void LandOwedHit();
    ws::Vector3 HeadPosition() const;
    const std::shared_ptr<const ws::AudioClip>& hit_sound(int hand) const;
    Stage stage_ = Stage::None;
    double due_ = 0.0;
};
