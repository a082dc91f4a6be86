#pragma once
// TwoPanelSwitch: the common part of MenuManager3 and MenuManager4. Element 0
// of CurrentMenu is the panel shown while playing, element 1 the panel shown
// between games. Every frame the pair mirrors the sport controller's goNext,
// so a ShowMenu choice lasts only until the next frame.

#include <array>

class GoNextSource;
class Menu;

class TwoPanelSwitch {
public:
    std::array<Menu*, 2> CurrentMenu{nullptr, nullptr};

    // Closes both (if element 0 is set), then opens `menu` as element 0 and
    // closes element 1.
    void show_menu(Menu* menu);
    // goNext true: element 1 open, element 0 closed; else the other way.
    void mirror(const GoNextSource* controller);
};
