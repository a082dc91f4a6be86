#include "src/sports/tennis/PointCall.h"

#include <algorithm>
#include <string_view>

#include "engine/core/world.h"
#include "engine/ui/text.h"
#include "src/sports/tennis/Tennis_Controller.h"

void PointCall::start() {
    if (label) {
        label->text.clear();
        // Room for either call, so a point's end makes no new string.
        label->text.reserve(std::max(std::string_view(kWon).size(), std::string_view(kLost).size()));
    }
    if (TC) {
        count_ = TC->Count;
        miss_ = TC->Miss;
    }
}

void PointCall::update() {
    if (!TC || !label) return;
    const float now = static_cast<float>(world().time().time);
    // The match's start and a new match set the counts back: nothing to call.
    if (TC->Count < count_ || TC->Miss < miss_) {
        count_ = TC->Count;
        miss_ = TC->Miss;
    }
    if (TC->Count > count_ || TC->Miss > miss_) {
        label->text = TC->Count > count_ ? kWon : kLost;
        count_ = TC->Count;
        miss_ = TC->Miss;
        // A point at 10.0 s is cleared at 11.6 s, and another point before then restarts the time.
        shown_until_ = now + kShowSeconds;
    } else if (shown_until_ >= 0.0f && now >= shown_until_) {
        label->text.clear();
        shown_until_ = -1.0f;
    }
}
