#pragma once
// Load_Text: the start countdown and the umpire's calls "Strike", "Hit",
// "HomeRun" and "Faul Ball", on the panel "/Canvas/Panel_Next". The ball is
// hidden until two seconds after the countdown reached 0. Every frame in
// which the ball carries a call starts a Wait(2) that freezes the texts
// (enable) when it ends; the pitcher's idle step thaws them every frame.

#include <array>

#include "engine/core/behaviour.h"

namespace ws {
class MeshRenderer;
class Text;
} // namespace ws
class BaseBall_Controller;
class BaseBall_Ball;
class BaseBall_Player;

class Load_Text : public ws::Behaviour {
public:
    static constexpr const char* Blank = "";
    static constexpr const char* Strike = "Strike";
    static constexpr const char* HomeRun = "HomeRun";
    static constexpr const char* Hit = "Hit";
    static constexpr const char* Ready = "Ready";
    static constexpr const char* Faul = "Faul Ball";
    static constexpr float kClearAt = -1.0f;    // countdown and "Ready" cleared below this
    static constexpr float kShowBallAt = -2.0f; // the ball shown below this
    static constexpr int kCallFreeze = 2;       // seconds of Wait after a call

    std::string_view type_name() const override { return "Load_Text"; }

    BaseBall_Controller* BC = nullptr; // from Manager
    BaseBall_Ball* BB = nullptr;       // from BBO
    BaseBall_Player* BP = nullptr;     // from Sam
    bool enable = false; // the call texts are frozen
    ws::GameObject* BBO = nullptr;     // scene
    ws::GameObject* Manager = nullptr; // scene
    ws::GameObject* Sam = nullptr;     // scene
    ws::Text* m_Strike = nullptr;
    ws::Text* m_Hit = nullptr;
    ws::Text* m_HomeRun = nullptr;
    ws::Text* m_Ready = nullptr;
    ws::Text* m_Faul = nullptr;
    ws::Text* TimeText = nullptr;
    float ReadyTime = 0.0f; // scene: seconds of the countdown

    void start() override;
    void update() override;
    void late_update() override;

    // One countdown step.
    void Again();
    // After i seconds the texts freeze.
    void Wait(int i);
    // Waits started and not yet ended.
    int pending_waits() const;

private:
    void Show(const char* strike, const char* hit, const char* homeRun, const char* ready, const char* faul);
    void RunDueWaits();
    void ShowBall(bool shown);

    // Waits end at due times; one started in every frame of a call makes a
    // run of due times a frame apart, kept as one span, so a long call costs
    // no memory per frame. Spans end in order of their start.
    struct WaitSpan {
        double first = 0.0, last = 0.0; // due times of the first and the latest Wait of the span
        int count = 0;
    };
    static constexpr int kSpans = 16;
    std::array<WaitSpan, kSpans> spans_{};
    int spanCount_ = 0;
    double lastFrame_ = 0.0; // game time of the previous frame
    int shownTime_ = 1 << 30; // the countdown number on TimeText
    ws::MeshRenderer* ballRenderer_ = nullptr;
};
