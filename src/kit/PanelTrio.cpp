#include "src/kit/PanelTrio.h"

#include <algorithm>

#include "engine/animation/animator.h"
#include "engine/core/game_object.h"
#include "engine/core/world.h"
#include "engine/input/input.h"
#include "engine/ui/event_system.h"
#include "engine/ui/selectable.h"
#include "src/kit/Menu.h"
#include "src/kit/TimeScale.h"

namespace {
ws::Animator* animator_of(ws::GameObject* panel) { return panel ? panel->get_component<ws::Animator>() : nullptr; }

const ws::Input* input_of(const ws::World& world) { return world.system<ws::Input>(); }
} // namespace

void PanelTrio::fetch_panel_animators(std::initializer_list<const ws::GameObject*> play_panels) {
    GA = animator_of(Game);
    QU = animator_of(Quit);
    NE = animator_of(Next);
    other_panels_.clear();
    const ws::GameObject* any = Game ? Game : (Quit ? Quit : Next);
    if (!any) return;
    // The quit confirmation covers play: the scene's one pause holds it
    // while it is open. The "next" panel and end cards join it through
    // pause_while_open once their sport times what runs under them (a leave
    // by itself) on the frame clock.
    pause_while_open(Quit);
    for (const Menu* m : any->world().find_objects_of_type<Menu>(true)) {
        const ws::GameObject* panel = &m->game_object();
        if (panel == Game) continue;
        if (std::find(play_panels.begin(), play_panels.end(), panel) != play_panels.end()) continue;
        other_panels_.push_back(m);
    }
}

void PanelTrio::pause_while_open(const ws::GameObject* panel) {
    if (!panel) return;
    if (TimeScale* pause = TimeScale::of(panel->world())) pause->pause_while_open(panel);
}

void PanelTrio::hold_while_shown(const ws::GameObject* panel) {
    // The pointer is kept without ownership, so the panel must stay alive for as long as play_held
    // is called.
    if (panel) shown_panels_.push_back(panel);
}

bool PanelTrio::play_held(ws::World& world) const {
    if (world.time().time_scale <= 0.0f) return true;
    for (const Menu* m : other_panels_) {
        if (m->IsOpen()) return true;
    }
    for (const ws::GameObject* panel : shown_panels_) {
        if (panel->active_in_hierarchy()) return true;
    }
    const ws::Input* input = input_of(world);
    const bool touching = input && input->touch_count() > 0;
    if (const ws::EventSystem* events = touching ? ws::EventSystem::of(world) : nullptr) {
        // Climbs from the touched object to the root, because the finger may rest on a child of
        // the control, such as a button's label.
        for (const ws::Transform* t = events->touch_hovered() ? &events->touch_hovered()->transform() : nullptr; t;
             t = t->parent()) {
            // A display-only control (a power meter, a life bar) is no
            // button: play goes on under it.
            const ws::Selectable* control = t->game_object().get_component<ws::Selectable>();
            if (control && control->is_interactable()) return true;
        }
    }
    return false;
}

void PanelTrio::set_open(ws::Animator* animator, bool open) {
    if (!animator) return;
    const bool changed = animator->get_bool("IsOpen") != open;
    animator->set_bool("IsOpen", open);
    // A panel that covers play pauses it at once (the scene's pause looks
    // again after the frame's updates for panels opened any other way).
    if (changed) TimeScale::apply_in(animator->game_object().world());
}

bool PanelTrio::is_open(const ws::Animator* animator) { return animator && animator->get_bool("IsOpen"); }

void PanelTrio::re_game_menu_core() {
    set_open(QU, false);
    set_open(GA, true);
}

void PanelTrio::go_quit_menu_core() {
    set_open(QU, true);
    set_open(GA, false);
}

void PanelTrio::go_next_core(bool* goNext) {
    set_open(NE, false);
    set_open(GA, true);
    if (goNext) *goNext = false;
}

void PanelTrio::close_next_panel() { set_open(NE, false); }

bool PanelTrio::back_key_held(const ws::World& world) {
    const ws::Input* input = input_of(world);
    return input && input->back_key_live() && input->get_key(ws::KeyCode::Escape);
}

bool PanelTrio::back_key_pressed(const ws::World& world) {
    const ws::Input* input = input_of(world);
    return input && input->get_key_down(ws::KeyCode::Escape);
}
