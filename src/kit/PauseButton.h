#pragma once
// PauseButton: the pause button of a sport's game panel. A press pauses
// through the scene's TimeScale (after its one second of game time) and the
// caption turns to "Resume"; the next press, or the quit panel's No,
// resumes. The time scale is what tells: a pause that has not taken effect
// yet still reads "Resume", and a resume from elsewhere turns it back.

#include "engine/core/behaviour.h"

namespace ws {
class Text;
}
class TimeScale;

class PauseButton : public ws::Behaviour {
public:
    std::string_view type_name() const override { return "PauseButton"; }

    static constexpr const char* kPauseCaption = "Pause";
    static constexpr const char* kResumeCaption = "Resume";

    TimeScale* timeScale = nullptr;
    ws::Text* caption = nullptr;

    void awake() override;
    void update() override;
    void Toggle();
    void Resume();

    bool pausing() const { return pausing_; }

private:
    void show(bool paused);
    bool pausing_ = false; // pressed to pause and not resumed since
    bool shown_paused_ = false;
};
