/*
 * Opens element 0 first, then follows BC; a null BC leaves both panels alone.
 */
#include "src/shell/MenuManager4.h"

#include "engine/core/world.h"
#include "src/shell/GoNextSource.h"

void MenuManager4::start() {
    ShowMenu(CurrentMenu[0]);
    BC = GoNextSource::find_on(world().find(kSourceName));
}

void MenuManager4::update() { mirror(BC); }
