#include "src/kit/LeaveCountdown.h"

#include <cmath>

#include "engine/core/world.h"
#include "engine/format/number_format.h"
#include "engine/ui/text.h"

void LeaveCountdown::Begin(float seconds) {
    counting_ = true;
    left_ = seconds > 0.0f ? seconds : 0.0f;
    show();
}

void LeaveCountdown::Cancel() {
    counting_ = false;
    left_ = 0.0f;
    show();
}

void LeaveCountdown::update() {
    if (!counting_) return;
    // The frame clock: the card's scene is paused under it.
    left_ -= world().time().unscaled_delta_time;
    if (left_ > 0.0f) {
        show();
        return;
    }
    Cancel();
    if (onLeave) onLeave();
}

namespace {
// Frame times summed in floats land a hair above a whole second; that hair
// is not a second more to show.
constexpr float kShownSlack = 1e-3f;
} // namespace

void LeaveCountdown::show() {
    const int whole = counting_ ? static_cast<int>(std::ceil(left_ - kShownSlack)) : -1;
    if (whole == shown_ || !label) return;
    shown_ = whole;
    label->text = whole < 0 ? std::string() : prefix + ws::to_text(whole);
}
