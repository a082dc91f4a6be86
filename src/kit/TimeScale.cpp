/*
 * Pauses and resumes the game through the world's time scale: 1 at once, or 0 after a wait run as
 * a sequence.
 */
#include "src/kit/TimeScale.h"

#include "engine/animation/animator.h"
#include "engine/core/world.h"

void TimeScale::awake() {
    register_method("OnClickTime", [this] { OnClickTime(); });
    register_method("OffClickTime", [this] { OffClickTime(); });
    register_method("AgainDislpay", [this] { AgainDislpay(); });
}

// The scale belongs to the world and outlives this component, so a pause would otherwise stay on
// after it is destroyed.
void TimeScale::on_destroy() { world().time().time_scale = 1.0f; }

void TimeScale::OnClickTime() { world().time().time_scale = 1.0f; }

void TimeScale::OffClickTime() { start_sequence(pause_later()); }

ws::Sequence TimeScale::pause_later() {
    co_await ws::wait(1.0f);
    world().time().time_scale = 0.0f;
}

void TimeScale::AgainDislpay() {
    ws::GameObject* panel = world().find("/Canvas/Panel_Next");
    if (!panel) return;
    if (auto* animator = panel->get_component<ws::Animator>()) animator->set_bool("IsOpen", false);
}
