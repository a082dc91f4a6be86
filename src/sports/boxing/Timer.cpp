/*
 * Counts a time down each frame by the world's delta time, stops it at zero and rewrites its label
 * when the whole second changes.
 */
#include "src/sports/boxing/Timer.h"

#include <cmath>
#include <cstdio>

#include "engine/core/world.h"
#include "engine/format/number_format.h"
#include "engine/ui/text.h"
#include "src/kit/SceneRefs.h"
#include "src/sports/boxing/BoxingScene.h"
#include "src/sports/boxing/Boxing_Controller.h"

void Timer::start() {
    BC = kit::require_component<Boxing_Controller>(world(), scenes::boxing_names::kPlayerManager, "Timer");
    Restart();
}

void Timer::Restart() {
    PlayTime = BC ? BC->StartTime : 0.0f;
    show();
}

void Timer::update() {
    PlayTime -= world().time().delta_time;
    show();
    if (PlayTime < 0.0f) PlayTime = 0.0f;
}

void Timer::show() {
    // Rounding up shows 57.2 as 58, and 0 only once the time has run out.
    const int seconds = static_cast<int>(std::ceil(PlayTime));
    // Without a label shown_ stays unchanged, so the time is still written once one is set.
    if (seconds == shown_ || !TimeText) return;
    shown_ = seconds;
    // A clock: minutes and seconds left ("0:58").
    char text[16];
    std::snprintf(text, sizeof text, "%d:%02d", seconds / 60, seconds % 60);
    TimeText->text = text;
}
