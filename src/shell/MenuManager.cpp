/*
 * Closes the current panel before opening the next; a null menu leaves none open.
 */
#include "src/shell/MenuManager.h"

#include "src/kit/Menu.h"

void MenuManager::start() { ShowMenu(CurrentMenu); }

void MenuManager::ShowMenu(Menu* menu) {
    if (CurrentMenu) CurrentMenu->SetIsOpen(false);
    CurrentMenu = menu;
    if (CurrentMenu) CurrentMenu->SetIsOpen(true);
}
