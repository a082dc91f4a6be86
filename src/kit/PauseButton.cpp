#include "src/kit/PauseButton.h"

#include "engine/core/world.h"
#include "engine/ui/text.h"
#include "src/kit/TimeScale.h"

void PauseButton::awake() {
    register_method("Toggle", [this] { Toggle(); });
    register_method("Resume", [this] { Resume(); });
}

void PauseButton::Toggle() {
    if (pausing_) {
        Resume();
        return;
    }
    pausing_ = true;
    if (timeScale) timeScale->OffClickTime();
    show(true);
}

void PauseButton::Resume() {
    pausing_ = false;
    if (timeScale) {
        // A pause still on its way would come after this resume.
        timeScale->stop_all_sequences();
        timeScale->OnClickTime();
    }
    show(false);
}

void PauseButton::update() {
    // Resumed by something else (the time scale back at 1 after the pause took effect).
    if (pausing_ && world().time().time_scale > 0.0f && timeScale && timeScale->running_sequences() == 0) {
        pausing_ = false;
    }
    show(pausing_);
}

void PauseButton::show(bool paused) {
    if (paused == shown_paused_ && caption) return;
    shown_paused_ = paused;
    if (caption) caption->text = paused ? kResumeCaption : kPauseCaption;
}
