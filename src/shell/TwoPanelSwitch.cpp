/*
 * Drives both panels from a single choice, so one opens as the other closes. Null panels are
 * skipped, and a null controller leaves both as they are.
 */
#include "src/shell/TwoPanelSwitch.h"

#include "src/shell/GoNextSource.h"
#include "src/kit/Menu.h"

namespace {
void set_open(Menu* menu, bool open) {
    if (menu) menu->SetIsOpen(open);
}
} // namespace

void TwoPanelSwitch::show_menu(Menu* menu) {
    if (CurrentMenu[0]) {
        set_open(CurrentMenu[0], false);
        set_open(CurrentMenu[1], false);
    }
    // The new menu replaces the playing panel, so later mirror calls act on it.
    CurrentMenu[0] = menu;
    set_open(CurrentMenu[0], true);
    set_open(CurrentMenu[1], false);
}

void TwoPanelSwitch::mirror(const GoNextSource* controller) {
    if (!controller) return;
    const bool between_games = controller->go_next();
    set_open(CurrentMenu[0], !between_games);
    set_open(CurrentMenu[1], between_games);
}
