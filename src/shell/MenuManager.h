#pragma once
// MenuManager: shows one panel at a time. At scene start it shows its
// current panel (closing and reopening it, so it ends open).

#include "engine/core/behaviour.h"

class Menu;

class MenuManager : public ws::Behaviour {
public:
    std::string_view type_name() const override { return "MenuManager"; }

    Menu* CurrentMenu = nullptr;

    void start() override;
    void ShowMenu(Menu* menu);
};
