/*
 * Switches menus by closing the current one before opening the next; null only closes.
 */
#include "src/core/MenuManager.h"

#include "src/core/Menu.h"

void MenuManager::start() { ShowMenu(CurrentMenu); }

void MenuManager::ShowMenu(Menu* menu) {
    if (CurrentMenu) CurrentMenu->SetIsOpen(false);
    CurrentMenu = menu;
    if (CurrentMenu) CurrentMenu->SetIsOpen(true);
}
