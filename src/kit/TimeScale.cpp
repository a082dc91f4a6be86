/*
 * Funnels the pause button, the registered panels and the advertisement card into one time scale:
 * every event and the end of each frame lead to apply(), which asks holding() afresh, so no source
 * has to announce its release.
 */
#include "src/kit/TimeScale.h"

#include <algorithm>

#include "engine/animation/animator.h"
#include "engine/core/world.h"
#include "src/platform/AdService.h"

TimeScale* TimeScale::of(const ws::World& world) { return world.find_object_of_type<TimeScale>(); }

void TimeScale::awake() {
    register_method("OnClickTime", [this] { OnClickTime(); });
    register_method("OffClickTime", [this] { OffClickTime(); });
    register_method("AgainDislpay", [this] { AgainDislpay(); });
}

void TimeScale::late_update() { apply(); }

void TimeScale::on_destroy() { world().time().time_scale = 1.0f; }

void TimeScale::OnClickTime() {
    button_ = false;
    apply();
}

void TimeScale::OffClickTime() {
    button_ = true;
    apply();
}

void TimeScale::AgainDislpay() {
    ws::GameObject* panel = world().find("/Canvas/Panel_Next");
    if (!panel) return;
    if (auto* animator = panel->get_component<ws::Animator>()) animator->set_bool("IsOpen", false);
}

// A null panel or one without an animator is ignored, and a panel registered twice keeps one
// entry.
void TimeScale::pause_while_open(const ws::GameObject* panel) {
    ws::Animator* animator = panel ? panel->get_component<ws::Animator>() : nullptr;
    if (!animator) return;
    const bool known = std::any_of(panels_.begin(), panels_.end(), [animator](const auto& p) { return p.get() == animator; });
    if (!known) panels_.emplace_back(animator);
    apply();
}

bool TimeScale::panel_open() const {
    // An animator that is gone reads as null and is skipped; a panel switched off with "IsOpen"
    // still set does not hold play.
    return std::any_of(panels_.begin(), panels_.end(), [](const ws::WeakRef<ws::Animator>& p) {
        const ws::Animator* a = p.get();
        return a && a->game_object().active_in_hierarchy() && a->get_bool("IsOpen");
    });
}

bool TimeScale::holding() const { return button_ || panel_open() || platform::AdService::is_showing(); }

void TimeScale::apply_in(const ws::World& world) {
    if (TimeScale* pause = of(world)) pause->apply();
}

void TimeScale::apply() {
    const bool hold = holding();
    float& scale = world().time().time_scale;
    if (hold) {
        scale = 0.0f;
    } else if (applied_) {
        scale = 1.0f;
    }
    // Stored last, since the branch above needs the previous answer: held then free writes 1 once,
    // free then free writes nothing, so a scene's own 0.5 stays.
    applied_ = hold;
}
