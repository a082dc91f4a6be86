/*
 * Opens the playing panel at start; while TC is null, update changes nothing.
 */
#include "src/shell/MenuManager3.h"

#include "engine/core/world.h"
#include "src/shell/GoNextSource.h"

void MenuManager3::start() {
    ShowMenu(CurrentMenu[0]);
    TC = GoNextSource::find_on(world().find(kSourceName));
}

void MenuManager3::update() { mirror(TC); }
