#pragma once
// PauseButton: the pause button of a sport's game panel. A press pauses
// through the scene's TimeScale on that very frame: the caption turns to
// "Resume" and a "Paused" sign stands in the middle of the game panel. The
// next press, or the quit panel's No, resumes. A resume from elsewhere (the
// scene's TimeScale lifted by other code) turns the button back.

#include "engine/core/behaviour.h"

namespace ws {
class GameObject;
class Text;
} // namespace ws
class TimeScale;

class PauseButton : public ws::Behaviour {
public:
    std::string_view type_name() const override { return "PauseButton"; }

    static constexpr const char* kPauseCaption = "Pause";
    static constexpr const char* kResumeCaption = "Resume";
    static constexpr const char* kSignName = "PausedSign";
    static constexpr const char* kSignText = "Paused";
    static constexpr const char* kSignHint = "Press Resume to play on";

    TimeScale* timeScale = nullptr;
    ws::Text* caption = nullptr;

    void awake() override;
    void start() override;
    void update() override;
    void Toggle();
    void Resume();

    bool pausing() const { return pausing_; }
    // The sign shown while paused (made when the button starts, on the
    // panel the button sits on).
    ws::GameObject* sign() const { return sign_; }

private:
    void show(bool paused);
    void build_sign();

    bool pausing_ = false; // pressed to pause and not resumed since
    bool shown_paused_ = false;
    ws::GameObject* sign_ = nullptr;
};
