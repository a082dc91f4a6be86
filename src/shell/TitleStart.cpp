/*
 * Ignores the keys while a scene load is pending, so another press cannot ask for the menu again.
 */
#include "src/shell/TitleStart.h"

#include "engine/core/world.h"
#include "engine/input/input.h"
#include "src/shell/UI_Manager.h"

void TitleStart::update() {
    const ws::Input* input = ws::Input::of(world());
    if (!manager || !input || world().scene_load_pending()) return;
    if (input->get_key_down(ws::KeyCode::Return) || input->get_key_down(ws::KeyCode::Space)) manager->Main_Menu();
}
