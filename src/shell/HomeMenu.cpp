/*
 * Switches between two panels through their animators, which start looks up once, opening one and
 * closing the other.
 */
#include "src/shell/HomeMenu.h"

#include "engine/animation/animator.h"
#include "engine/core/game_object.h"
#include "src/kit/PanelTrio.h"

void HomeMenu::start() {
    GA = Game ? Game->get_component<ws::Animator>() : nullptr;
    QU = QuitMenu ? QuitMenu->get_component<ws::Animator>() : nullptr;
}

void HomeMenu::update() {
    // Runs on every frame the key is held, so a ReGameMenu call during the hold is reversed by the
    // next update.
    if (PanelTrio::back_key_held(world())) GoQuitMenu();
}

void HomeMenu::ReGameMenu() {
    PanelTrio::set_open(QU, false);
    PanelTrio::set_open(GA, true);
}

void HomeMenu::GoQuitMenu() {
    PanelTrio::set_open(QU, true);
    PanelTrio::set_open(GA, false);
}
