/*
 * Turns button presses into a pause or resume of the linked TimeScale and keeps the caption and a
 * lazily built sign in step. Toggle and Resume set pausing_, tell the TimeScale, then redraw
 * through show in the same call. Each update checks the flag against the TimeScale, which has the
 * last word on a resume.
 */
#include "src/kit/PauseButton.h"

#include "engine/core/world.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "src/kit/TimeScale.h"
#include "src/kit/ui_builders.h"

namespace ui = kit::ui;

namespace {
// The sign's plate, in reference pixels: wide enough for the title and the
// hint under it, above the middle so it leaves the play area's centre line.
constexpr float kSignWidth = 420.0f;
constexpr float kSignHeight = 150.0f;
constexpr float kSignRise = 70.0f;
} // namespace

void PauseButton::awake() {
    register_method("Toggle", [this] { Toggle(); });
    register_method("Resume", [this] { Resume(); });
}

void PauseButton::start() {
    build_sign();
    show(pausing_);
}

void PauseButton::build_sign() {
    ws::Transform* panel = transform().parent();
    // A sign that exists is kept, so a repeated call adds no second plate; without a parent there
    // is nowhere to put one.
    if (!panel || sign_) return;
    ws::Image& plate = ui::image(panel->game_object(), kSignName, ui::centered(0, kSignRise, kSignWidth, kSignHeight),
                                 {0.0f, 0.0f, 0.0f, 0.7f}, ui::kCardSprite);
    plate.raycast_target = false; // the game's own controls stay reachable
    ws::GameObject& o = plate.game_object();
    ws::Text& title = ui::label(o, "Title", kSignText, ui::top(14, kSignWidth - 40, 80), ui::kTitleSize,
                                ws::Color::white());
    title.bold = true;
    ui::label(o, "Hint", kSignHint, ui::top(96, kSignWidth - 40, 40), ui::kBodySize, ws::Color::white());
    sign_ = &o;
    sign_->set_active(false);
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

// Does not look at pausing_ first: OnClickTime reaches the TimeScale even when this button holds
// no pause.
void PauseButton::Resume() {
    pausing_ = false;
    if (timeScale) timeScale->OnClickTime();
    show(false);
}

void PauseButton::update() {
    // Resumed by something else.
    if (pausing_ && timeScale && !timeScale->paused_by_button()) pausing_ = false;
    show(pausing_);
}

void PauseButton::show(bool paused) {
    // update calls this every frame, so an unchanged state returns before the caption is
    // rewritten.
    if (paused == shown_paused_ && (caption || sign_)) return;
    shown_paused_ = paused;
    if (caption) caption->text = paused ? kResumeCaption : kPauseCaption;
    if (sign_) sign_->set_active(paused);
}
