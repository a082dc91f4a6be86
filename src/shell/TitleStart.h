#pragma once
// TitleStart: the title screen's keys. Return or Space does what the Start
// button does (UI_Manager.Main_Menu), so a player at the keyboard need not
// reach for the mouse. Only a fresh press counts: a key held over from the
// logo is not one.

#include "engine/core/behaviour.h"

class UI_Manager;

class TitleStart : public ws::Behaviour {
public:
    std::string_view type_name() const override { return "TitleStart"; }

    UI_Manager* manager = nullptr; // whose Main_Menu the keys call

    void update() override;
};
