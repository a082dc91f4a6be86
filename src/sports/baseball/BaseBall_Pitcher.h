#pragma once
// BaseBall_Pitcher: plays the pitcher's "Ready" and "Throw" animator bools
// and releases the ball at the end of each throw. It stays stopped for the
// first 5 s and again after Stop(). It follows the ball's Move: 1 starts a
// throw (Move 2), 0 rests in "Ready" and lets the call texts follow the ball.

#include <string>

#include "engine/core/behaviour.h"

namespace ws {
class Animator;
}
class BaseBall_Player;
class BaseBall_Ball;
class Load_Text;

class BaseBall_Pitcher : public ws::Behaviour {
public:
    static constexpr const char* kReady = "Ready";
    static constexpr const char* kThrow = "Throw";
    static constexpr float kStartDelay = 5.0f;
    static constexpr float kClipTail = 0.2f; // the release comes this long before the throw's end

    BaseBall_Pitcher();
    std::string_view type_name() const override { return "BaseBall_Pitcher"; }

    ws::Animator* anim = nullptr;
    BaseBall_Player* BP = nullptr; // from Sam
    Load_Text* LT = nullptr;       // from LoadText
    const char* AniS = kReady;     // the animator bool in use, "Ready" or "Throw"
    // Whether the throw's bool is the one in use (by its text: the same
    // literal need not have one address in every file).
    bool Throwing() const { return std::string_view(AniS) == kThrow; }
    BaseBall_Ball* BB = nullptr;   // from BBO
    ws::GameObject* BBO = nullptr;      // scene: the ball
    ws::GameObject* Sam = nullptr;      // scene: the batter
    ws::GameObject* LoadText = nullptr; // scene: the call-text panel
    bool enable = true; // stopped while true

    void start() override;
    void update() override;

    // Stops pitching (the back key); nothing restarts it.
    void Stop();
    // Pitching again after Stop(): the calls follow the ball again and the
    // next throw comes.
    void Resume();

private:
    ws::Sequence DelayTime();
    ws::Sequence AniEnd(const char* AniPlay);
};
