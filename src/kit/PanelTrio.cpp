#include "src/kit/PanelTrio.h"

#include "engine/animation/animator.h"
#include "engine/core/game_object.h"
#include "engine/core/world.h"
#include "engine/input/input.h"

namespace {
ws::Animator* animator_of(ws::GameObject* panel) { return panel ? panel->get_component<ws::Animator>() : nullptr; }

const ws::Input* input_of(const ws::World& world) { return world.system<ws::Input>(); }
} // namespace

void PanelTrio::fetch_panel_animators() {
    GA = animator_of(Game);
    QU = animator_of(Quit);
    NE = animator_of(Next);
}

void PanelTrio::set_open(ws::Animator* animator, bool open) {
    if (animator) animator->set_bool("IsOpen", open);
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
    return input && input->is_device() && input->get_key(ws::KeyCode::Escape);
}

bool PanelTrio::back_key_pressed(const ws::World& world) {
    const ws::Input* input = input_of(world);
    return input && input->get_key_down(ws::KeyCode::Escape);
}
